/*
 * Builds paths below the fixtures folder set by the build and reads whole files in binary, so line
 * endings stay unchanged.
 */
#include "support/Fixtures.h"

#include <fstream>
#include <sstream>

namespace test {

std::string FixturePath(const std::string& relative) { return std::string(HW_FIXTURES_DIR) + "/" + relative; }

std::string ReadFixture(const std::string& relative) {
    std::ifstream in(FixturePath(relative), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace test
