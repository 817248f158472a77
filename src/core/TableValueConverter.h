#pragma once
// Turns a table cell (always text) into the value its column's type text names.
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
        // Most cells are short plain numbers; they cannot overflow and skip the general parse.
        const bool negative = !text.empty() && text[0] == '-';
        const size_t digits = text.size() - negative;
        if (digits == 0 || digits > 9) return ParseIntGeneral(text);
        int value = 0;
        for (size_t i = negative; i < text.size(); ++i) {
            const unsigned d = static_cast<unsigned char>(text[i]) - '0';
            if (d > 9) return ParseIntGeneral(text);
            value = value * 10 + static_cast<int>(d);
        }
        return negative ? -value : value;
    }
    // Real in invariant form ("2.5", "-1", "3e2"); 0 when it does not parse.
    static float StringToFloat(std::string_view text);

private:
    static int ParseIntGeneral(std::string_view text);  // the engine's integer rule
};
