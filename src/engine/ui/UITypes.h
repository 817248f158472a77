#pragma once
// Small shared types of the widget kit: pivots, anchors, directions, and the
// macro that gives an enum declared inside namespace engine its name table.
#include <span>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Math.h"

// For an enum already declared in namespace engine: ENGINE_ENUM_TABLE(UIPivot, "TopLeft = 0, Top, ...").
// Use at global scope, right after the namespace closes.
#define ENGINE_ENUM_TABLE(Name, Text)                                                   \
    template <>                                                                         \
    struct engine::EnumTraits<engine::Name> {                                           \
        static std::span<const engine::EnumEntry> Entries() {                           \
            static const std::vector<engine::EnumEntry> entries = engine::ParseEnumDeclaration(Text); \
            return entries;                                                             \
        }                                                                               \
    }

namespace engine {

// Where a widget's position sits on its rectangle.
enum class UIPivot { TopLeft = 0, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The root edge or corner a widget keeps its distance from; None leaves it where content put it.
enum class UIAnchor { None = 0, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Pivot as fractions of the size: (0, 0) lower-left, (1, 1) upper-right.
inline Vec2 PivotOffset(UIPivot p) {
    int i = static_cast<int>(p);
    if (i < 0 || i > 8) return {0.5f, 0.5f};
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

}  // namespace engine

ENGINE_ENUM_TABLE(UIPivot, "TopLeft = 0, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight");
ENGINE_ENUM_TABLE(UIAnchor, "None = 0, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center");
