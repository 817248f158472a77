#pragma once
// Turns a table cell (always text) into the value its column's type text names.
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// A converted cell: text, a 32-bit integer or a 32-bit real.
using TableValue = std::variant<std::string, int, float>;

class TableValueConverter {
public:
    // What a column's type text produces, tested in this order: exactly
    // "string", exactly "int", exactly "float", any other text holding "#"
    // (enumeration columns, held as the member's number), anything else none.
    enum class CellKind { None, String, Int, Float };
    static CellKind KindOf(std::string_view typeText);

    // The cell converted by the type text; nullopt when the type text names no kind.
    static std::optional<TableValue> StringToType(std::string_view typeText, std::string_view cell);

    // Decimal 32-bit integer (blanks around and a sign allowed); 0 when it does not parse.
    static int StringToInt(std::string_view text) {
        bool ok;
        return ReadInt(text, ok);
    }
    // Real in invariant form ("2.5", "-1", "3e2"); 0 when it does not parse.
    static float StringToFloat(std::string_view text) {
        bool ok;
        return ReadFloat(text, ok);
    }

    // As StringToInt and StringToFloat, and `ok` says whether the text parsed;
    // an empty cell is no value rather than a fault, so it counts as parsed.
    [[gnu::always_inline]] static int ReadInt(std::string_view text, bool& ok) {
        // Most cells are plain numbers of up to eight digits: those cannot
        // overflow. Up to three are read digit by digit, longer ones as one
        // word, with no branch on their length beyond that.
        const bool negative = !text.empty() && text[0] == '-';
        const unsigned char* digits = reinterpret_cast<const unsigned char*>(text.data()) + negative;
        const size_t count = text.size() - negative;
        if (count - 1 >= 8) return ParseIntGeneral(text, ok);  // none, or more than eight
        uint32_t value = 0;
        if (count < 4) {
            bool fault = false;
            for (size_t i = 0; i < count; ++i) {
                const uint32_t d = digits[i] - uint32_t{'0'};
                fault |= d > 9;
                value = value * 10 + d;
            }
            if (fault) return ParseIntGeneral(text, ok);  // a byte that is no digit
        } else {
            uint64_t word = Load(digits, count) << (8 * (8 - count));  // the last digit in the top byte
            word |= 0x3030303030303030u & ~(~uint64_t{0} << (8 * (8 - count)));  // leading '0's
            if (NonDigitBytes(word)) return ParseIntGeneral(text, ok);  // a byte that is no digit
            word -= 0x3030303030303030u;
            word = word * 10 + (word >> 8);  // pairs of digits
            word = (((word & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
                    (((word >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >> 32;
            value = static_cast<uint32_t>(word);
        }
        ok = true;
        const int result = static_cast<int>(value);
        return negative ? -result : result;
    }
    static float ReadFloat(std::string_view text, bool& ok) {
        // A plain decimal of up to seven digits ("12", "0.5", "-1.25") is an
        // exact float over an exact power of ten, so one division rounds it as
        // the general parse does.
        static constexpr float kTens[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
        const bool negative = !text.empty() && text[0] == '-';
        size_t i = negative;
        unsigned mantissa = 0;
        int digits = 0, decimals = -1;  // -1: no point yet
        for (; i < text.size() && digits <= 7; ++i) {
            const unsigned d = static_cast<unsigned char>(text[i]) - '0';
            if (d <= 9) {
                mantissa = mantissa * 10 + d;
                ++digits;
                if (decimals >= 0) ++decimals;
            } else if (text[i] == '.' && decimals < 0 && digits > 0) {
                decimals = 0;
            } else {
                break;
            }
        }
        if (i != text.size() || digits == 0 || digits > 7 || decimals == 0) return ParseFloatGeneral(text, ok);
        ok = true;
        float value = static_cast<float>(mantissa);
        if (decimals > 0) value /= kTens[decimals];
        return negative ? -value : value;
    }

    // A mask of the bytes of `word` that are no ASCII digit: nonzero in each
    // of them, zero in every digit before the first. A byte is a digit when
    // its high nibble, and that of itself plus 6, is 3; a carry into the next
    // byte only comes from a byte that is no digit, so it can mark a digit
    // after the first fault, never one before it.
    static constexpr uint64_t NonDigitBytes(uint64_t word) {
        return ((word & 0xF0F0F0F0F0F0F0F0u) ^ 0x3030303030303030u) |
               (((word + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) ^ 0x3030303030303030u);
    }

private:
    // The `count` (4 to 8) bytes at `text` as a little-endian word, read
    // without a loop and without touching a byte past them.
    [[gnu::always_inline]] static uint64_t Load(const unsigned char* text, size_t count) {
        static_assert(std::endian::native == std::endian::little, "words are read low byte first");
        uint32_t low, high;  // overlapping when count < 8: the shared bytes agree
        std::memcpy(&low, text, 4);
        std::memcpy(&high, text + count - 4, 4);
        return low | (uint64_t{high} << (8 * (count - 4)));
    }

    // The engine's number rules.
    static int ParseIntGeneral(std::string_view text, bool& ok);
    static float ParseFloatGeneral(std::string_view text, bool& ok);
};
