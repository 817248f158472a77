/*
 * Turns numbers into display text, fills numbered items in patterns, reads numbers back from text,
 * and splits, trims and measures strings. FormatList scans a pattern and hands each argument to
 * ArgText, which parses the item's format into a NumberStyle, breaks the number into Digits
 * rounded to the style's decimals, and lets Layout assemble the result. Reading goes the other way
 * through ParseInteger and ParseFloating, which accept a text whole or return 0 with *ok set
 * false. The code point functions share SequenceLength and step over a malformed byte as one unit.
 * No state is kept between calls.
 */
#include "engine/store/Text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks allowed around numbers: space and \t..\r, as .NET's number parsing.
bool IsNumberBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimNumberBlanks(std::string_view s) {
    while (!s.empty() && IsNumberBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsNumberBlank(s.back())) s.remove_suffix(1);
    return s;
}

// ---- Numbers for display ----

// A number rounded for display: sign, integer digits without leading zeros
// ("" for zero) and exactly the decimals asked for.
struct Digits {
    // May be true for a zero: -0.0 carries a sign, and so does -0.04 after rounding to one
    // decimal. Layout decides whether the minus is shown.
    bool negative = false;
    std::string whole;
    std::string fraction;
};

// decimals must not be negative, since it is cast to size_t. For -5 with 2 decimals the result is
// negative, "5" and "00".
Digits IntegerDigits(long long value, int decimals) {
    Digits d;
    d.negative = value < 0;
    // Through unsigned so that LLONG_MIN has a magnitude.
    unsigned long long magnitude = d.negative ? 0ull - static_cast<unsigned long long>(value)
                                              : static_cast<unsigned long long>(value);
    if (magnitude != 0) d.whole = std::to_string(magnitude);
    d.fraction.assign(static_cast<size_t>(decimals), '0');
    return d;
}

// Like .NET's custom formats: 15 significant digits first, then half away
// from zero at the last shown decimal (so 0.15 shows as "0.2", 2.5 as "3").
Digits DoubleDigits(double value, int decimals) {
    // The value must be finite: infinity and NaN print without an 'e', and the slicing below
    // depends on finding one. ArgText filters them out first.
    constexpr int kSignificant = 15;
    Digits d;
    d.negative = std::signbit(value);
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                             kSignificant - 1);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));  // "d.dddddddddddddde+XX"
    std::string significant;
    significant.push_back(text[0]);
    size_t e = text.find('e');
    significant.append(text.substr(2, e - 2));
    int exponent = 0;
    std::string_view expText = text.substr(e + 1);
    // from_chars accepts a leading '-' but not a '+', so the plus has to go or the exponent would
    // stay 0.
    if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    // Digits of round(|value| * 10^decimals): the first `keep` significant ones.
    long long keep = static_cast<long long>(exponent) + 1 + decimals;
    // Traced for 0.15 with 1 decimal: the exponent is -1, so keep is 1 and scaled starts as "1".
    // The next digit is 5, which rounds it to "2"; padding makes "02", which splits into an empty
    // whole and the fraction "2". A negative keep means the value is below a tenth of the last
    // shown place, so it can't round up and scaled stays empty.
    std::string scaled;
    if (keep >= 0) {
        size_t fromSignificant = std::min<size_t>(static_cast<size_t>(keep), significant.size());
        scaled = significant.substr(0, fromSignificant);
        // Places past the 15 significant digits are filled with zeros, so 1e20 with no decimals is
        // fifteen digits from the number and six zeros.
        if (static_cast<size_t>(keep) > significant.size())
            scaled.append(static_cast<size_t>(keep) - significant.size(), '0');
        if (static_cast<size_t>(keep) < significant.size() && significant[static_cast<size_t>(keep)] >= '5') {
            // Carries through trailing nines. 9.99 with 1 decimal keeps "99", turns it into "00"
            // and gains a leading 1, giving "100", which splits into "10" and "0". With keep at 0,
            // as for 0.5 without decimals, scaled is empty and the inserted 1 is the whole result.
            size_t i = scaled.size();
            while (i > 0 && scaled[i - 1] == '9') scaled[--i] = '0';
            if (i == 0) scaled.insert(scaled.begin(), '1');
            else ++scaled[i - 1];
        }
    }
    // Guarantees at least one digit before the split, so the subtraction below can't wrap. 0.05
    // with 2 decimals arrives as "5" and becomes "005".
    if (scaled.size() <= static_cast<size_t>(decimals))
        scaled.insert(0, static_cast<size_t>(decimals) + 1 - scaled.size(), '0');
    size_t split = scaled.size() - static_cast<size_t>(decimals);
    d.fraction = scaled.substr(split);
    // If every digit is zero this is npos, which is never below split, so whole comes out empty as
    // Digits requires.
    size_t firstNonZero = scaled.find_first_not_of('0');
    d.whole = firstNonZero < split ? scaled.substr(firstNonZero, split - firstNonZero) : std::string();
    return d;
}

// How a number is laid out: "00" is {2, false, 0, 0}, "#,##0.0#" is {1, true, 1, 2}.
struct NumberStyle {
    int minWhole = 1;      // integer digits always shown (zero padded)
    bool grouping = false; // "," every three integer digits
    int minFraction = 0;   // decimals always shown
    int maxFraction = 0;   // decimals shown at most (rounded there)
};

// "N" / "Nn" and custom patterns made of 0, #, "," and one ".".
std::optional<NumberStyle> ParseNumberStyle(std::string_view format) {
    // nullopt means the format isn't supported; ArgText then logs a warning and falls back to the
    // plain text of the number.
    if (format.empty()) return std::nullopt;
    if (format[0] == 'N' || format[0] == 'n') {
        std::string_view precision = format.substr(1);
        // At most two digits, so the precision stays within 0 to 99 and from_chars can't overflow.
        if (precision.size() > 2 || !std::all_of(precision.begin(), precision.end(), IsDigit))
            return std::nullopt;
        int decimals = 2;  // "N" alone
        if (!precision.empty()) std::from_chars(precision.data(), precision.data() + precision.size(), decimals);
        return NumberStyle{1, true, decimals, decimals};
    }
    // Only the first point splits the format. A second one lands in fraction and is refused there.
    size_t point = format.find('.');
    std::string_view whole = format.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : format.substr(point + 1);
    if (whole.find_first_not_of("0#,") != std::string_view::npos) return std::nullopt;
    if (fraction.find_first_not_of("0#") != std::string_view::npos) return std::nullopt;
    size_t lastPlaceholder = whole.find_last_of("0#");
    if (lastPlaceholder == std::string_view::npos && fraction.empty()) return std::nullopt;
    // A comma after the last digit divides by 1000 in .NET; not supported.
    if (whole.find(',', lastPlaceholder == std::string_view::npos ? 0 : lastPlaceholder) != std::string_view::npos)
        return std::nullopt;

    NumberStyle style;
    style.grouping = whole.find(',') != std::string_view::npos;
    size_t firstZero = whole.find('0');
    // Counts every placeholder from the first 0 on, later # signs included: "#,##0" gives 1 and
    // "0,000" gives 4, so 7 shows as "0,007". With no 0 at all the minimum is 0, and a zero under
    // "#" shows as an empty string.
    style.minWhole = 0;
    if (firstZero != std::string_view::npos)
        for (size_t i = firstZero; i < whole.size(); ++i)
            if (whole[i] != ',') ++style.minWhole;
    // A # before the last 0 is still a required decimal: "0.0#" needs one decimal, "0.#0" needs
    // two.
    size_t lastZero = fraction.find_last_of('0');
    style.minFraction = lastZero == std::string_view::npos ? 0 : static_cast<int>(lastZero) + 1;
    style.maxFraction = static_cast<int>(fraction.size());
    return style;
}

// Takes its own copy of the digits because it edits them. Zero padding comes before grouping so
// that padded zeros get commas too. 1234.5 under "#,##0.0#" arrives as "1234" and "50", loses the
// optional zero and comes out as "1,234.5".
std::string Layout(Digits d, const NumberStyle& style) {
    while (static_cast<int>(d.fraction.size()) > style.minFraction && d.fraction.back() == '0')
        d.fraction.pop_back();
    if (static_cast<int>(d.whole.size()) < style.minWhole)
        d.whole.insert(0, static_cast<size_t>(style.minWhole) - d.whole.size(), '0');
    bool allZero = d.whole.find_first_not_of('0') == std::string::npos &&
                   d.fraction.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (d.negative && !allZero) out += '-';  // no "-0" once rounded to nothing
    if (style.grouping) {
        for (size_t i = 0; i < d.whole.size(); ++i) {
            // A comma goes in wherever the digits still to be written are a multiple of three: in
            // "1234" that is before the 2, with three left.
            if (i > 0 && (d.whole.size() - i) % 3 == 0) out += ',';
            out += d.whole[i];
        }
    } else {
        out += d.whole;
    }
    if (!d.fraction.empty()) {
        out += '.';
        out += d.fraction;
    }
    return out;
}

std::string NonFinite(double value) {
    // NaN must be tested first: it compares false with everything and would otherwise come out as
    // "Infinity".
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// .NET's default double text: shortest round trip; exponent form only below
// 1E-05 or from 1E+15 on (beyond the digits the number has).
std::string DoubleToText(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    char buf[64];
    // With no precision given, to_chars writes the fewest digits that read back as the same
    // double.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    size_t e = sci.find('e');
    std::string_view mantissa = sci.substr(0, e);
    int exponent = 0;
    std::string_view expText = sci.substr(e + 1);
    bool expNegative = expText[0] == '-';
    expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    if (expNegative) exponent = -exponent;
    int digitCount = static_cast<int>(std::count_if(mantissa.begin(), mantissa.end(), IsDigit));
    // A number with more than 15 digits stays in fixed form as long as its own digits reach the
    // units place. 1234567890123456 has exponent 15 and 16 digits, so it is written out; 1e15 has
    // a single digit and becomes "1E+15". At the small end 0.0001 is fixed and 0.00001 is "1E-05".
    if (exponent > -5 && exponent < std::max(15, digitCount)) {
        char fixed[64];
        auto fres = std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed);
        return std::string(fixed, fres.ptr);
    }
    std::string out(mantissa);
    out += expNegative ? "E-" : "E+";
    if (expText.size() < 2) out += '0';
    out += expText;
    return out;
}

// Visitor for one argument, chosen by the type it holds. It keeps views into the caller's pattern,
// so it must not outlive the FormatList call; pattern itself serves only the warning.
struct ArgText {
    const std::string_view format;
    const std::string_view pattern;

    std::string operator()(const std::string& s) const { return s; }  // formats don't apply to text

    // Integers never pass through double, so all their digits survive, where the double overload
    // keeps 15. Decimals the style asks for are zeros: 5 under "0.00" gives "5.00".
    std::string operator()(long long v) const {
        if (format.empty()) return std::to_string(v);
        if (auto style = ParseNumberStyle(format)) return Layout(IntegerDigits(v, style->maxFraction), *style);
        Unsupported();
        return std::to_string(v);
    }

    std::string operator()(double v) const {
        if (format.empty()) return DoubleToText(v);
        if (auto style = ParseNumberStyle(format)) {
            // Has to come before DoubleDigits, which needs a finite value. A supported format has
            // no effect on infinity or NaN.
            if (!std::isfinite(v)) return NonFinite(v);
            return Layout(DoubleDigits(v, style->maxFraction), *style);
        }
        Unsupported();
        return DoubleToText(v);
    }

    void Unsupported() const {
        Log::Warning("Format: unsupported number format \"" + std::string(format) + "\" in \"" +
                     std::string(pattern) + "\"");
    }
};

// The argument index of a format item: up to nine digits.
std::optional<size_t> ParseIndex(std::string_view text) {
    // Nine digits always fit size_t, even at 32 bits. Blanks, signs and an empty text are refused,
    // so "{}" and "{ 0}" stay in the output as written.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
    size_t index = 0;
    std::from_chars(text.data(), text.data() + text.size(), index);
    return index;
}

// Removes one leading sign; true when it was '-'.
bool TakeSign(std::string_view& text) {
    if (text.empty() || (text[0] != '+' && text[0] != '-')) return false;
    bool negative = text[0] == '-';
    text.remove_prefix(1);
    return negative;
}

template <class T>
T ParseInteger(std::string_view text, bool* ok) {
    // Set false up front so that each early return below reports failure. The value is 0 in those
    // cases, so a caller that must tell a real 0 from bad text has to pass ok.
    if (ok) *ok = false;
    text = TrimNumberBlanks(text);
    bool negative = TakeSign(text);
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return 0;
    // Accumulate the magnitude unsigned: the negative range is one larger.
    using U = std::make_unsigned_t<T>;
    const U limit = negative ? U(std::numeric_limits<T>::max()) + 1 : U(std::numeric_limits<T>::max());
    U magnitude = 0;
    for (char c : text) {
        U digit = static_cast<U>(c - '0');
        // Tests before multiplying, so magnitude never passes limit or wraps. For a positive int
        // with magnitude 214748364, a next digit of 7 is accepted, while 8 lowers the right side
        // to 214748363 and is refused.
        if (magnitude > (limit - digit) / 10) return 0;
        magnitude = magnitude * 10 + digit;
    }
    if (ok) *ok = true;
    // The lowest value has a magnitude that T can't hold, so one is taken off before the cast and
    // again after negating: 2147483648 goes through 2147483647 to -2147483648. Zero is separate
    // because magnitude - 1 would wrap.
    if (negative) return magnitude == 0 ? T(0) : static_cast<T>(-static_cast<T>(magnitude - 1) - 1);
    return static_cast<T>(magnitude);
}

template <class T>
T ParseFloating(std::string_view text, bool* ok) {
    if (ok) *ok = false;
    text = TrimNumberBlanks(text);
    bool negative = TakeSign(text);
    // Digits or a point must follow: no second sign, "inf", "nan" or blanks.
    if (text.empty() || !(IsDigit(text[0]) || text[0] == '.')) return 0;
    T value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole text must be used up and the value must be in range: "1.5x", "1,000" and "1e999"
    // all fail, while "1e5" is accepted.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return 0;
    if (ok) *ok = true;
    return negative ? -value : value;
}

// Length of the valid UTF-8 sequence at `i`, or 0 for a bad byte.
size_t SequenceLength(std::string_view s, size_t i) {
    // i must be below s.size(). Bytes are compared as unsigned because plain char may be signed,
    // which would make lead bytes negative.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // C0 and C1 are left out because they could only encode ASCII in overlong form. They end in
    // the final else with stray continuation bytes and F5 and above.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;       // overlong
        if (lead == 0xED) high = 0x9F;      // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;       // overlong
        if (lead == 0xF4) high = 0x8F;      // beyond U+10FFFF
    } else {
        return 0;
    }
    // Must precede the reads below: a sequence cut off by the end of the text counts as bad
    // instead of being read past the end.
    if (i + length > s.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

}  // namespace

namespace detail {

// Goes through the float's shortest text so that 0.1f becomes the double 0.1. A plain cast gives
// 0.10000000149..., and those extra digits would show up in DoubleToText.
double WidenFloat(float f) {
    if (!std::isfinite(f)) return static_cast<double>(f);
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    std::from_chars(buf, res.ptr, d);
    return d;
}

}  // namespace detail

// One pass over the pattern; inserted text is not scanned again, so braces inside an argument are
// harmless to the layout. "{0:N0} of {1}" with 1234 and 5 gives "1,234 of 5".
std::string FormatList(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '}') {
            // "}}" is one brace; a lone one is kept as written.
            out += '}';
            i += (i + 1 < pattern.size() && pattern[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // Searching for either brace makes a new '{' end the current item: in "{a{0}" the first
        // brace is plain text and {0} is still filled in.
        size_t close = pattern.find_first_of("{}", i + 1);
        if (close == std::string_view::npos || pattern[close] != '}') {
            out += '{';  // unterminated: the brace stays, the rest reads as text
            ++i;
            continue;
        }
        std::string_view body = pattern.substr(i + 1, close - i - 1);
        size_t colon = body.find(':');
        std::optional<size_t> index = ParseIndex(body.substr(0, colon));
        if (!index) {
            // Only the brace is copied, and scanning resumes right after it, so "{name}" comes out
            // unchanged through the ordinary text and lone '}' branches.
            out += '{';
            ++i;
            continue;
        }
        if (*index >= args.size()) {
            // An index without an argument leaves the item visible as written, format included.
            out += pattern.substr(i, close - i + 1);
        } else {
            std::string_view format = colon == std::string_view::npos ? std::string_view{} : body.substr(colon + 1);
            out += std::visit(ArgText{format, pattern}, args[*index]);
        }
        i = close + 1;
    }
    return out;
}

int ParseInt(std::string_view text, bool* ok) { return ParseInteger<int>(text, ok); }
long long ParseLong(std::string_view text, bool* ok) { return ParseInteger<long long>(text, ok); }
// Parsed directly as float, so range is judged for float: "1e300" fails here but succeeds in
// ParseDouble.
float ParseFloat(std::string_view text, bool* ok) { return ParseFloating<float>(text, ok); }
double ParseDouble(std::string_view text, bool* ok) { return ParseFloating<double>(text, ok); }

// Each character of separators splits on its own, and empty pieces are kept: "a,,b" on "," gives
// "a", "" and "b". The result always has at least one piece, even for empty text; with no
// separators that piece is the whole text.
std::vector<std::string> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t at = separators.empty() ? std::string_view::npos : text.find_first_of(separators, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Changes ASCII letters only. Bytes of multi-byte UTF-8 characters are outside A to Z, so they and
// the length stay the same.
std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string Trim(std::string_view text) {
    // A narrower set than IsNumberBlank: vertical tab and form feed are kept here.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    // The minimum step of 1 keeps the loop moving past a bad byte, which counts as one code point.
    // A base letter and a combining accent count as two.
    for (size_t i = 0; i < text.size(); ++count) i += std::max<size_t>(1, SequenceLength(text, i));
    return count;
}

std::string CodePointPrefix(std::string_view text, size_t count) {
    size_t i = 0;
    // Steps exactly as CodePointCount does, so a valid sequence is never cut in half, and a count
    // at or above the total returns the whole text.
    for (size_t n = 0; n < count && i < text.size(); ++n) i += std::max<size_t>(1, SequenceLength(text, i));
    return std::string(text.substr(0, i));
}

}  // namespace engine
