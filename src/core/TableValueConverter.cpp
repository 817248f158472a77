/*
 * Type texts are matched to a kind, which picks the conversion of the cell. The two general
 * parsers are the slow path behind the inline readers, taken when a cell is not a short plain
 * number.
 */
#include "core/TableValueConverter.h"

#include "engine/store/Text.h"

TableValueConverter::CellKind TableValueConverter::KindOf(std::string_view typeText) {
    if (typeText == "string") return CellKind::String;
    if (typeText == "int") return CellKind::Int;
    if (typeText == "float") return CellKind::Float;
    if (typeText.find('#') != std::string_view::npos) return CellKind::Int;
    return CellKind::None;
}

// A number cell that does not parse still gives a value, 0; nullopt speaks of the type text alone.
std::optional<TableValue> TableValueConverter::StringToType(std::string_view typeText, std::string_view cell) {
    switch (KindOf(typeText)) {
        case CellKind::String: return TableValue(std::string(cell));
        case CellKind::Int: return TableValue(StringToInt(cell));
        case CellKind::Float: return TableValue(StringToFloat(cell));
        case CellKind::None: break;
    }
    return std::nullopt;
}

int TableValueConverter::ParseIntGeneral(std::string_view text, bool& ok) {
    const int value = engine::ParseInt(text, &ok);
    // Runs after the parse, which reports through the same flag.
    ok = ok || text.empty();
    return value;
}

float TableValueConverter::ParseFloatGeneral(std::string_view text, bool& ok) {
    const float value = engine::ParseFloat(text, &ok);
    ok = ok || text.empty();
    return value;
}
