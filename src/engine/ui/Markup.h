#pragma once
// Colour mark-up of label texts: "[rrggbb]" starts a colour, "[-]" goes back
// to the previous one. Anything else in brackets is plain text. Texts are
// UTF-8 and are never cut inside a code point.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// A piece of text in one colour.
struct TextRun {
    std::string text;   // UTF-8, mark-up removed
    Color color;        // the label's colour, or the mark-up's red, green and blue with the label's alpha
    bool operator==(const TextRun&) const = default;
};

namespace Markup {

// Splits `text` into runs; `base` is the colour outside any mark-up.
// Adjacent runs of one colour are merged; empty runs are dropped.
std::vector<TextRun> Parse(std::string_view text, Color base);

// The text without its mark-up.
std::string Strip(std::string_view text);

}  // namespace Markup
}  // namespace engine
