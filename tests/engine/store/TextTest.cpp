/*
 * Checks the text helpers: number formatting with placeholders, parsing of integers and floats,
 * splitting, trimming, lower case and counting of code points. Nearly every test is a table of
 * inputs and expected results run through one loop, so a new case is one more row. Two rules run
 * through the tables: a parser that fails gives 0 and sets ok to false, and malformed patterns or
 * bytes are passed through or counted in a fixed way rather than rejected.
 */
#include "engine/store/Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/base/Log.h"

using engine::FormatArg;
using engine::FormatList;

namespace {

struct FormatCase {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;
};

// The trace puts the pattern into the failure message, since all rows share the one comparison
// below.
void ExpectFormats(const std::vector<FormatCase>& cases) {
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatList(c.pattern, c.args), c.expected);
    }
}

}  // namespace

// The 00 format sets a least number of digits and does not count the sign: 5 gives 05, -5 gives
// -05 and 123 stays whole. LLONG_MIN is included because its positive value does not fit in a long
// long, so its digits cannot be had by simply negating it.
TEST(TextFormat, PatternsTheGameWrites) {
    ExpectFormats({
        {"{0}", {7LL}, "7"},
        {"{0} +{1}", {std::string("Gold"), 25LL}, "Gold +25"},
        {"{0}/{1}", {3LL, 10LL}, "3/10"},
        {"{0}%", {45LL}, "45%"},
        {"{0:00}", {5LL}, "05"},
        {"{0:00}", {123LL}, "123"},
        {"{0:00}", {-5LL}, "-05"},
        {"{0:00} : {1:00}", {4LL, 9LL}, "04 : 09"},
        {"{0:N0}", {1234LL}, "1,234"},
        {"{0:N0}", {-1234567LL}, "-1,234,567"},
        {"{0:N0}", {999LL}, "999"},
        {"{0:#,##0}", {1234567LL}, "1,234,567"},
        {"{0:#,##0}", {0LL}, "0"},
        {"{0:0.0}", {5LL}, "5.0"},
        {"{1}{0}{1}", {std::string("a"), std::string("b")}, "bab"},
        {"{0:00}", {std::string("text")}, "text"},  // formats don't apply to text
        {"{0}", {LLONG_MIN}, "-9223372036854775808"},
        {"{0:N0}", {LLONG_MIN}, "-9,223,372,036,854,775,808"},
    });
}

// Rounding works on the decimal text of the number and not on its binary value: 1.005 is stored
// slightly below that, yet gives 1.01. A value that rounds to zero loses its minus sign. The 1e20
// row is beyond the range of long long, so the integer part cannot pass through one.
TEST(TextFormat, FloatsRoundHalfAwayFromZero) {
    ExpectFormats({
        {"{0:00}", {7.4}, "07"},
        {"{0:00}", {7.5}, "08"},
        {"{0:00}", {2.5}, "03"},     // not banker's rounding
        {"{0:00}", {-2.5}, "-03"},
        {"{0:00}", {-0.4}, "00"},    // no "-00"
        {"{0:0.0}", {0.15}, "0.2"},  // 0.1499999... still reads as 0.15
        {"{0:0.0}", {0.25}, "0.3"},
        {"{0:0.0}", {9.96}, "10.0"}, // carry into the integer part
        {"{0:0.0}", {-0.04}, "0.0"},
        {"{0:0.00}", {1.005}, "1.01"},
        {"{0:0.0}", {1234.56}, "1234.6"},
        {"{0:N0}", {1234.5}, "1,235"},
        {"{0:N2}", {1234.5}, "1,234.50"},
        {"{0:N}", {0.5}, "0.50"},
        {"{0:0.##}", {1.5}, "1.5"},
        {"{0:0.0#}", {2.0}, "2.0"},
        {"{0:#}", {0.0}, ""},
        {"{0:00}", {1e20}, "100000000000000000000"},
        {"{0:0.0}", {NAN}, "NaN"},
    });
}

// Prints the fewest digits that read back as the same double. The rows mark where exponents begin:
// 0.0001 is written out but 0.00001 becomes 1E-05, and 1e14 is written out but 1e15 becomes 1E+15.
// An exponent has at least two digits.
TEST(TextFormat, DefaultDoubleTextIsShortest) {
    ExpectFormats({
        {"{0}", {1.5}, "1.5"},
        {"{0}", {2.0}, "2"},
        {"{0}", {0.1}, "0.1"},
        {"{0}", {-0.25}, "-0.25"},
        {"{0}", {1.0 / 3.0}, "0.3333333333333333"},
        {"{0}", {123456789.0}, "123456789"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {1.5e300}, "1.5E+300"},
        {"{0}", {100000000000000.0}, "100000000000000"},
        {"{0}", {INFINITY}, "Infinity"},
        {"{0}", {-INFINITY}, "-Infinity"},
    });
}

TEST(TextFormat, FloatArgumentsPrintAsFloats) {
    // Widened to double, 0.1f is about 0.10000000149. The float has to keep its own shortest text
    // for this to print as 0.1.
    EXPECT_EQ(engine::Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(engine::Format("{0}", 2.45f), "2.45");
    EXPECT_EQ(engine::Format("{0:0.0}", 2.45f), "2.5");
    EXPECT_EQ(engine::Format("{0} {1} {2}", 3, true, "x"), "3 True x");
}

// Doubled braces give one brace, and a placeholder that cannot be filled is copied with its
// format. In "{0{0}}" the first "{0" is never closed and stays, the inner {0} becomes 1 and the
// last brace stays, which gives {01}. The very long index must not wrap around to a valid one.
TEST(TextFormat, BadPatternsStayAsWritten) {
    ExpectFormats({
        {"{{0}}", {1LL}, "{0}"},
        {"{{{0}}}", {1LL}, "{1}"},
        {"{1}", {1LL}, "{1}"},                 // no such argument
        {"{0} and {2:00}", {1LL}, "1 and {2:00}"},
        {"{0", {1LL}, "{0"},                   // unterminated
        {"{0:00", {1LL}, "{0:00"},
        {"a{", {}, "a{"},
        {"}", {}, "}"},
        {"{}", {1LL}, "{}"},
        {"{x}", {1LL}, "{x}"},
        {"{-1}", {1LL}, "{-1}"},
        {"{0{0}}", {1LL}, "{01}"},
        {"{99999999999999999999}", {1LL}, "{99999999999999999999}"},
        {"", {}, ""},
    });
}

TEST(TextFormat, UnsupportedNumberFormatIsLoggedAndPrintsPlainly) {
    engine::LogCapture log;
    EXPECT_EQ(FormatList("{0:X4}", {255LL}), "255");
    // The percent format is not applied at all: 0.5 prints as 0.5, neither scaled to 50 nor given
    // a sign.
    EXPECT_EQ(FormatList("{0:0.0%}", {0.5}), "0.5");
    EXPECT_EQ(FormatList("{0:0,}", {1000LL}), "1000");
    EXPECT_TRUE(log.Contains("X4"));
    EXPECT_TRUE(log.Contains("0.0%"));
}

// Spaces around the number are allowed, but the rest must be digits with at most one sign directly
// before them. Leading zeros do not mean octal, so 007 is 7. One past either end of the 32-bit
// range fails with 0 and is not clamped.
TEST(TextParse, Integers) {
    struct Case {
        const char* text;
        long long value;
        bool ok;
    };
    const Case cases[] = {
        {"42", 42, true},
        {"  -17 ", -17, true},
        {"+8", 8, true},
        {"\t007\r\n", 7, true},
        {"-0", 0, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", -2147483648LL, true},
        {"2147483648", 0, false},   // int overflow
        {"-2147483649", 0, false},
        {"99999999999999999999", 0, false},
        {"", 0, false},
        {"   ", 0, false},
        {"+", 0, false},
        {"- 5", 0, false},
        {"--5", 0, false},
        {"1.5", 0, false},
        {"12abc", 0, false},
        {"1 2", 0, false},
        {"0x10", 0, false},
        {"1,000", 0, false},
        {"\xef\xbc\x91", 0, false},  // full-width digit one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected result, so a parser that forgets to set ok fails
        // the case.
        bool ok = !c.ok;
        EXPECT_EQ(engine::ParseInt(c.text, &ok), c.value);
        EXPECT_EQ(ok, c.ok);
    }
    EXPECT_EQ(engine::ParseInt("junk"), 0);  // ok is optional
}

TEST(TextParse, LongsUseTheFullRange) {
    bool ok = false;
    EXPECT_EQ(engine::ParseLong("9223372036854775807", &ok), LLONG_MAX);
    EXPECT_TRUE(ok);
    EXPECT_EQ(engine::ParseLong(" -9223372036854775808", &ok), LLONG_MIN);
    EXPECT_TRUE(ok);
    // One above LLONG_MAX gives 0 and false, so the result alone cannot be told from a real zero.
    // Callers who care have to look at ok.
    EXPECT_EQ(engine::ParseLong("9223372036854775808", &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(engine::ParseLong("636000000000000000", &ok), 636000000000000000LL);
    EXPECT_TRUE(ok);
}

// Digits may be missing on one side of the point but not on both, and an exponent mark needs
// digits after it. Names such as nan and inf, hexadecimal floats and values too large for a double
// are refused.
TEST(TextParse, Floats) {
    struct Case {
        const char* text;
        double value;
        bool ok;
    };
    const Case cases[] = {
        {"1.5", 1.5, true},
        {"-2", -2, true},
        {".5", 0.5, true},
        {"-.5", -0.5, true},
        {"+0.25", 0.25, true},
        {"3e2", 300, true},
        {"3E-1", 0.3, true},
        {"  7.25\t", 7.25, true},
        {"1.", 1, true},
        {"", 0, false},
        {".", 0, false},
        {"1,5", 0, false},  // never a comma decimal, whatever the locale
        {"1.5x", 0, false},
        {"1e", 0, false},
        {"--1", 0, false},
        {"+-1", 0, false},
        {"- 1", 0, false},
        {"nan", 0, false},
        {"inf", 0, false},
        {"-Infinity", 0, false},
        {"0x1p3", 0, false},
        {"1e999", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(engine::ParseDouble(c.text, &ok), c.value);
        EXPECT_EQ(ok, c.ok);
        // Set back before the second call, or the result of ParseDouble would stand in for that of
        // ParseFloat.
        ok = !c.ok;
        EXPECT_FLOAT_EQ(engine::ParseFloat(c.text, &ok), static_cast<float>(c.value));
        EXPECT_EQ(ok, c.ok);
    }
    bool ok = true;
    EXPECT_EQ(engine::ParseFloat("1e39", &ok), 0.0f);  // beyond float, fine as a double
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(engine::ParseDouble("1e39", &ok), 1e39);
    EXPECT_TRUE(ok);
}

TEST(TextSplit, KeepsEmptyPieces) {
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        // A set of single characters, each of which splits: ",;" cuts "a,b;c" in two places.
        const char* separators;
        V expected;
    };
    // Each separator found adds one piece, so "a;;b" gives three, the middle one empty, and a
    // separator at the end adds an empty last piece. Callers can rely on positions. Text of
    // several bytes per character comes through whole.
    const Case cases[] = {
        {"a;;b", ";", V{"a", "", "b"}},
        {"", ";", V{""}},
        {";", ";", V{"", ""}},
        {"a,b;c", ",;", V{"a", "b", "c"}},
        {"a;b;", ";", V{"a", "b", ""}},
        {"abc", "", V{"abc"}},
        {"\xed\x95\x9c;\xea\xb8\x80", ";", V{"\xed\x95\x9c", "\xea\xb8\x80"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::Split(c.text, c.separators), c.expected);
    }
}

TEST(TextCase, LowerAndTrim) {
    EXPECT_EQ(engine::ToLower("HeavyRain_2"), "heavyrain_2");
    EXPECT_EQ(engine::ToLower("\xc3\x89t\xc3\xa9"), "\xc3\x89t\xc3\xa9");  // non-ASCII untouched
    // Only the ends are trimmed; the space between a and b stays.
    EXPECT_EQ(engine::Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(engine::Trim(" \n "), "");
    EXPECT_EQ(engine::Trim(""), "");
}

// Text is counted in Unicode code points, and a byte that is not part of a valid sequence counts
// as one of its own. Both functions therefore accept broken text and agree on where each unit
// ends.
TEST(TextCodePoints, CountAndPrefix) {
    struct Case {
        const char* text;
        size_t count;
        size_t prefixOf2Bytes;  // bytes in the first two code points
    };
    // Some literals are split in two, as in "\xc3\xb1" "a", because a hex escape would otherwise
    // take the following a or b as another digit. In the emoji row the first two code points are 1
    // + 4 = 5 bytes.
    const Case cases[] = {
        {"", 0, 0},
        {"ab", 2, 2},
        {"\xed\x95\x9c\xea\xb8\x80\xec\x9d\x98", 3, 6},   // Korean, 3 bytes each
        {"\xe6\x97\xa5\xe6\x9c\xac", 2, 6},               // Japanese
        {"a\xf0\x9f\x98\x80" "b", 3, 5},                   // four-byte emoji
        {"\xc3\xb1" "a", 2, 3},                            // Spanish n with tilde
        {"\xff\xfe" "a", 3, 2},                            // bad bytes count one each
        {"\xe6\x97", 2, 2},                                // cut sequence: two bad bytes
        {"\x80\x80\x80", 3, 2},                            // stray continuation bytes
        {"\xc0\xaf", 2, 2},                                // overlong slash
        {"\xed\xa0\x80", 3, 2},                            // encoded surrogate
        {"\xf4\x90\x80\x80", 4, 2},                        // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        // Prints bytes that are not valid text as escapes, so the broken cases can be read in the
        // failure message.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(engine::CodePointCount(c.text), c.count);
        EXPECT_EQ(engine::CodePointPrefix(c.text, 2), std::string(c.text).substr(0, c.prefixOf2Bytes));
    }
    const std::string korean = "\xed\x95\x9c\xea\xb8\x80";
    EXPECT_EQ(engine::CodePointPrefix(korean, 0), "");
    EXPECT_EQ(engine::CodePointPrefix(korean, 1), "\xed\x95\x9c");
    // Asking for more code points than there are gives the whole text.
    EXPECT_EQ(engine::CodePointPrefix(korean, 10), korean);
}
