/*
 * Splits marked-up label text into coloured runs in one pass from left to right. Each position is
 * tried as a colour tag, then as a pop tag, and otherwise gives one byte to the text being
 * gathered. A stack of colours holds the nesting, and its top colours that text. Strip goes
 * through the same parser, so both agree on what counts as a tag.
 */
#include "engine/ui/Markup.h"

namespace engine::Markup {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A colour tag "[rrggbb]" at `i`: fills `rgb` and returns true.
bool ColourTag(std::string_view s, size_t i, float rgb[3]) {
    if (i + 8 > s.size() || s[i] != '[' || s[i + 7] != ']') return false;
    for (int k = 0; k < 3; ++k) {
        int hi = Hex(s[i + 1 + 2 * k]), lo = Hex(s[i + 2 + 2 * k]);
        if (hi < 0 || lo < 0) return false;
        rgb[k] = (hi * 16 + lo) / 255.0f;
    }
    return true;
}

bool PopTag(std::string_view s, size_t i) { return i + 3 <= s.size() && s.substr(i, 3) == "[-]"; }

}  // namespace

std::vector<TextRun> Parse(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::string current;
    // Must run before each push or pop, because the gathered text takes the colour on top of the
    // stack at that moment.
    auto flush = [&] {
        if (current.empty()) return;
        if (!runs.empty() && runs.back().color == stack.back()) runs.back().text += current;
        else runs.push_back({current, stack.back()});
        current.clear();
    };
    for (size_t i = 0; i < text.size();) {
        float rgb[3];
        if (ColourTag(text, i, rgb)) {
            flush();
            stack.push_back({rgb[0], rgb[1], rgb[2], base.a});
            i += 8;
        } else if (PopTag(text, i)) {
            flush();
            if (stack.size() > 1) stack.pop_back();  // an unmatched "[-]" is still a tag, and does nothing
            i += 3;
        } else {
            // Bytes are copied unchanged, and a bracket's byte cannot occur inside a multi-byte
            // UTF-8 sequence, so code points stay whole.
            current += text[i];
            ++i;
        }
    }
    flush();
    return runs;
}

std::string Strip(std::string_view text) {
    std::string out;
    for (const TextRun& r : Parse(text, Color::White())) out += r.text;
    return out;
}

}  // namespace engine::Markup
