#pragma once
// Files under tests/fixtures/.
#include <string>

namespace test {
std::string FixturePath(const std::string& relative);
std::string ReadFixture(const std::string& relative);  // "" when missing
}  // namespace test
