#include "core/TableValueConverter.h"

#include <algorithm>

#include "engine/store/Text.h"

TableValueConverter::CellKind TableValueConverter::KindOf(std::string_view typeText) {
    if (typeText == "string") return CellKind::String;
    if (typeText == "int") return CellKind::Int;
    if (typeText == "float") return CellKind::Float;
    if (typeText.find('#') != std::string_view::npos) return CellKind::Int;
    return CellKind::None;
}

std::optional<TableValue> TableValueConverter::StringToType(std::string_view typeText, std::string_view cell) {
    switch (KindOf(typeText)) {
        case CellKind::String: return TableValue(std::string(cell));
        case CellKind::Int: return TableValue(StringToInt(cell));
        case CellKind::Float: return TableValue(StringToFloat(cell));
        case CellKind::None: break;
    }
    return std::nullopt;
}

int TableValueConverter::ParseIntGeneral(std::string_view text) { return engine::ParseInt(text); }

float TableValueConverter::StringToFloat(std::string_view text) {
    // A plain whole number of up to seven digits is exact as a float.
    if (!text.empty() && text.size() <= 7 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return static_cast<float>(StringToInt(text));
    return engine::ParseFloat(text);
}
