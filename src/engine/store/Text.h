#pragma once
// Text helpers with the game's fixed rules: .NET-style composite formats,
// parsing that gives 0 on bad text (invariant culture), splitting that keeps
// empty pieces, and lower-casing. All strings are UTF-8.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// One argument of a composite format.
using FormatArg = std::variant<long long, double, std::string>;

namespace detail {
// The double whose shortest text is the float's own (0.1f gives 0.1, not
// 0.10000000149011612), so floats print as floats do.
double WidenFloat(float f);

inline FormatArg ToFormatArg(const std::string& s) { return s; }
inline FormatArg ToFormatArg(std::string_view s) { return std::string(s); }
inline FormatArg ToFormatArg(const char* s) { return std::string(s ? s : ""); }
inline FormatArg ToFormatArg(double d) { return d; }
inline FormatArg ToFormatArg(float f) { return WidenFloat(f); }
inline FormatArg ToFormatArg(bool b) { return std::string(b ? "True" : "False"); }
template <class T>
    requires std::is_integral_v<T>
FormatArg ToFormatArg(T v) { return static_cast<long long>(v); }
}  // namespace detail

// Composite format: "{0}", "{1:00}" (zero padding), "{0:0.0}" (fixed decimals),
// "{0:N0}" (thousands separators), "{{" and "}}" as braces. An index with no
// argument is kept as written; floats print as .NET does by default (shortest).
std::string FormatList(std::string_view pattern, const std::vector<FormatArg>& args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatList(pattern, {detail::ToFormatArg(args)...});
}

// Integer parsing: optional blanks around, optional sign, decimal digits only.
// Anything else (or overflow) gives 0, and `ok` (when given) is false.
int ParseInt(std::string_view text, bool* ok = nullptr);
long long ParseLong(std::string_view text, bool* ok = nullptr);
// Float parsing in invariant culture ("1.5", "-2", "3e2"); bad text gives 0.
float ParseFloat(std::string_view text, bool* ok = nullptr);
double ParseDouble(std::string_view text, bool* ok = nullptr);

// Splits on any of the separator characters, keeping empty pieces
// ("a;;b" gives "a", "", "b"; "" gives one empty piece).
std::vector<std::string> Split(std::string_view text, std::string_view separators);

// ASCII lower-casing (member names of enums are ASCII).
std::string ToLower(std::string_view text);

// Leading and trailing blanks (space, tab, CR, LF) removed.
std::string Trim(std::string_view text);

// Number of Unicode code points in UTF-8 text (bad bytes count one each).
size_t CodePointCount(std::string_view text);
// The first `count` code points of UTF-8 text.
std::string CodePointPrefix(std::string_view text, size_t count);

}  // namespace engine
