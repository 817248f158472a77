#pragma once
// The colours of the item grades (ItemGrade), used to colour an item's name.
#include "engine/base/Math.h"

class ItemGradeColor {
public:
    static constexpr engine::Color Normal{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color Green{0.7f, 1.0f, 0.5f, 1.0f};
    static constexpr engine::Color Blue{0.45f, 0.9f, 1.0f, 1.0f};
    static constexpr engine::Color Yellow{1.0f, 1.0f, 0.4f, 1.0f};
};
