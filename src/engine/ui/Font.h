#pragma once
// Fonts for labels: DejaVu Sans for Latin and most scripts, Noto Sans CJK for
// Korean, Japanese and Chinese (both from the system's font folders). Each
// code point takes the first face that has it; a glyph no face has draws as
// the face's empty box, never a crash. Layout wraps and measures runs of text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Markup.h"
#include "engine/base/Math.h"

struct _TTF_Font;  // the font library's handle, for the renderer only

namespace engine {

// Faces the kit knows. Font names map to them: "" or "DejaVuSans" (automatic),
// "DejaVuSans-Bold", "NotoSansCJK-KR", "-JP", "-SC", "-TC" (and "...-Bold").
enum class FontFace { Latin = 0, LatinBold, CjkKR, CjkJP, CjkSC, CjkTC, CjkKRBold, CjkJPBold, CjkSCBold, CjkTCBold, Count };

// One piece of a laid-out line: one colour, one face.
struct TextSegment {
    std::string text;      // UTF-8
    Color color;
    FontFace face = FontFace::Latin;
    float x = 0;           // from the line's left end, virtual pixels
    float width = 0;       // virtual pixels
};

struct TextLine {
    std::vector<TextSegment> segments;
    float width = 0;       // virtual pixels
};

struct TextLayout {
    std::vector<TextLine> lines;
    int fontSize = 0;      // size used (lower than asked when shrunk), virtual pixels
    float lineHeight = 0;  // distance between two baselines, virtual pixels
    float width = 0;       // widest line
    float height = 0;      // lines times line height
};

namespace Fonts {

// False when no font file was found (texts then measure roughly and draw nothing).
bool Available();
// Distance between two baselines at a size, virtual pixels.
float LineHeight(int size);
// Width of plain text in one font at a size, virtual pixels.
float Measure(std::string_view font, int size, std::string_view utf8);
// Lays runs out in lines; `maxWidth` <= 0 means no wrapping. Lines break at
// "\n", at the last blank that fits, or between any two code points (CJK).
TextLayout Layout(const std::vector<TextRun>& runs, std::string_view font, int size, float maxWidth);

// The face a code point takes in a font.
FontFace FaceFor(std::string_view font, char32_t cp);

namespace detail {
// The opened face at a pixel size (nullptr when its file is missing); for the renderer.
_TTF_Font* Handle(FontFace face, int pixelSize);
}  // namespace detail

}  // namespace Fonts
}  // namespace engine
