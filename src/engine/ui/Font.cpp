/*
 * Turns styled UTF-8 text into positioned lines of segments, each with one face and one colour.
 * Layout decodes the runs into glyphs, FaceFor picks a face for each code point, Advance supplies
 * the widths used for wrapping, and MakeLine joins neighbouring glyphs into segments and measures
 * them again as whole strings. Font handles and advances are cached in one process-wide State,
 * which is set up on first use and owns the opened fonts.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/base/Log.h"

namespace engine::Fonts {
namespace {

// A row of kFiles, found by its FontFace value, so rows and enum must keep the same order. `index`
// selects a face inside a collection file; the CJK rows run KR, JP, SC, TC, hence 1, 0, 2, 3.
struct FaceFile {
    const char* path;
    int index;
};

// Debian's fonts-dejavu-core and fonts-noto-cjk; the collection's faces are JP, KR, SC, TC.
constexpr std::array<FaceFile, static_cast<size_t>(FontFace::Count)> kFiles{{
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 3},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 1},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 3},
}};

struct State {
    bool initialised = false;
    bool ttfOk = false;
    // Set at start-up for files that do not exist, and later for a file that fails to open.
    std::array<bool, static_cast<size_t>(FontFace::Count)> missing{};
    // Keyed by face and pixel size; a null value records a failed open.
    std::map<std::pair<int, int>, TTF_Font*> handles;
    std::unordered_map<uint64_t, float> advances;  // (face, size, cp) -> advance in pixels
    // Fonts must be closed before TTF_Quit shuts the library down.
    ~State() {
        for (auto& [k, f] : handles)
            if (f) TTF_CloseFont(f);
        if (ttfOk) TTF_Quit();
    }
};

State& S() {
    static State s;
    if (!s.initialised) {
        s.initialised = true;
        s.ttfOk = TTF_Init() == 0;
        if (!s.ttfOk) Log::Error(std::string("fonts: the font library did not start: ") + TTF_GetError());
        // Every face is checked, but only the regular Latin and the first CJK face are reported.
        for (size_t i = 0; i < kFiles.size(); ++i) s.missing[i] = !std::filesystem::exists(kFiles[i].path);
        if (s.missing[0]) Log::Warning("fonts: DejaVu Sans is missing (install fonts-dejavu-core)");
        if (s.missing[2]) Log::Warning("fonts: Noto Sans CJK is missing (install fonts-noto-cjk)");
    }
    return s;
}

// Decodes one code point; bad bytes give U+FFFD and advance one byte.
char32_t Decode(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length. A stray continuation byte or an invalid lead gives
    // 0. The caller must ensure that i is inside the text.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte; each continuation byte then adds six. E2 82 AC goes
    // 0x2, 0x82, 0x20AC.
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is skipped, so the byte that broke the sequence is decoded on its
        // own: E2 41 gives U+FFFD and then 'A'.
        if ((cc >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += n;
    return cp;
}

// Counterpart of Decode. A bad input byte arrives here as U+FFFD and is written as three bytes, so
// a segment can be longer than its source.
void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) out += static_cast<char>(cp);
    else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsHangul(char32_t c) { return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F); }
bool IsKana(char32_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF); }
// The first range also covers kana, so FaceFor has to test for Hangul and kana before this.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || IsHangul(c) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}
// Where a line may break without a blank.
bool BreaksAnywhere(char32_t c) { return IsCjk(c); }

// Relies on the enum listing KR, JP, SC, TC in a row, for regular and bold alike. A font name with
// no region tag gets KR.
FontFace CjkFace(std::string_view font, bool bold) {
    int base = static_cast<int>(bold ? FontFace::CjkKRBold : FontFace::CjkKR);
    if (font.find("JP") != std::string_view::npos) return static_cast<FontFace>(base + 1);
    if (font.find("SC") != std::string_view::npos) return static_cast<FontFace>(base + 2);
    if (font.find("TC") != std::string_view::npos) return static_cast<FontFace>(base + 3);
    return static_cast<FontFace>(base);
}

// Glyph coverage does not depend on size, so one fixed size serves and keeps the number of open
// fonts down. A face that cannot be opened provides nothing.
bool Provides(FontFace face, char32_t cp) {
    TTF_Font* f = detail::Handle(face, 16);
    return f && TTF_GlyphIsProvided32(f, cp);
}

float Advance(FontFace face, int size, char32_t cp) {
    State& s = S();
    // The face sits in the top byte, the size in bits 32 to 47 and the code point in the low 32
    // bits. Face 1, size 16 and 'A' give 0x0100001000000041.
    uint64_t key = (static_cast<uint64_t>(face) << 56) | (static_cast<uint64_t>(size & 0xFFFF) << 32) | cp;
    auto it = s.advances.find(key);
    if (it != s.advances.end()) return it->second;
    float adv = size * 0.55f;  // no font: a rough width keeps layout going
    if (TTF_Font* f = detail::Handle(face, size)) {
        int minx, maxx, miny, maxy, a = 0;
        if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &a) == 0) adv = static_cast<float>(a);
    }
    // The estimate is cached as well when no metrics were available.
    s.advances.emplace(key, adv);
    return adv;
}

// Measures the whole string, so kerning counts and the result can differ slightly from the sum of
// the advances. That sum is the fallback when the face is unavailable.
float SegmentWidth(FontFace face, int size, const std::string& text) {
    if (TTF_Font* f = detail::Handle(face, size)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0) return static_cast<float>(w);
    }
    float w = 0;
    for (size_t i = 0; i < text.size();) w += Advance(face, size, Decode(text, i));
    return w;
}

// One decoded code point. A newline stays in the list as a marker with zero advance.
struct Glyph {
    char32_t cp;
    Color color;
    FontFace face;
    float advance;
};

// Builds a line from glyphs [from, to). An empty or all-blank range gives a line with no segments
// and width 0.
TextLine MakeLine(const std::vector<Glyph>& glyphs, size_t from, size_t to, int size) {
    TextLine line;
    // Trailing blanks of a wrapped line take no room.
    while (to > from && glyphs[to - 1].cp == ' ') --to;
    float x = 0;
    for (size_t i = from; i < to; ++i) {
        const Glyph& g = glyphs[i];
        // A change of face or colour starts a new segment. The previous one must be measured
        // first, because its right edge is where the new one begins.
        if (line.segments.empty() || line.segments.back().face != g.face || !(line.segments.back().color == g.color)) {
            if (!line.segments.empty()) {
                line.segments.back().width = SegmentWidth(line.segments.back().face, size, line.segments.back().text);
                x = line.segments.back().x + line.segments.back().width;
            }
            line.segments.push_back({"", g.color, g.face, x, 0});
        }
        Encode(g.cp, line.segments.back().text);
    }
    // The loop only measures a segment when another follows, so the last is closed here.
    if (!line.segments.empty()) {
        TextSegment& last = line.segments.back();
        last.width = SegmentWidth(last.face, size, last.text);
        line.width = last.x + last.width;
    }
    return line;
}

}  // namespace

bool Available() { return !S().missing[0] || !S().missing[2]; }

// Size 18 gives 22.5, rounded to 23.
float LineHeight(int size) { return std::round(size * 1.25f); }

// Hangul and kana have fixed faces whatever region the font name asks for; other CJK characters
// follow the name. The rest try Latin first, then CJK, and end at Latin even if neither has the
// glyph.
FontFace FaceFor(std::string_view font, char32_t cp) {
    bool bold = font.find("Bold") != std::string_view::npos;
    FontFace latin = bold ? FontFace::LatinBold : FontFace::Latin;
    FontFace cjk = CjkFace(font, bold);
    if (IsHangul(cp)) return bold ? FontFace::CjkKRBold : FontFace::CjkKR;
    if (IsKana(cp)) return bold ? FontFace::CjkJPBold : FontFace::CjkJP;
    if (IsCjk(cp)) return cjk;
    if (Provides(latin, cp)) return latin;
    if (Provides(cjk, cp)) return cjk;
    return latin;
}

// A maximum width of 0 turns wrapping off, so this is the width of the widest line between
// newlines, without trailing blanks.
float Measure(std::string_view font, int size, std::string_view utf8) {
    TextLayout l = Layout({TextRun{std::string(utf8), Color::White()}}, font, size, 0);
    return l.width;
}

TextLayout Layout(const std::vector<TextRun>& runs, std::string_view font, int size, float maxWidth) {
    TextLayout out;
    size = std::max(1, size);
    out.fontSize = size;
    out.lineHeight = LineHeight(size);
    std::vector<Glyph> glyphs;
    for (const TextRun& r : runs)
        for (size_t i = 0; i < r.text.size();) {
            char32_t cp = Decode(r.text, i);
            // Dropping CR makes CR LF count as one line break.
            if (cp == '\r') continue;
            if (cp == '\t') cp = ' ';
            FontFace face = cp == '\n' ? FontFace::Latin : FaceFor(font, cp);
            glyphs.push_back({cp, r.color, face, cp == '\n' ? 0.0f : Advance(face, size, cp)});
        }
    size_t lineStart = 0;
    float lineWidth = 0;
    size_t lastBreak = SIZE_MAX;  // index after which the line may break
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        // The newline belongs to neither line, so two in a row produce an empty line.
        if (g.cp == '\n') {
            out.lines.push_back(MakeLine(glyphs, lineStart, i, size));
            lineStart = i + 1;
            lineWidth = 0;
            lastBreak = SIZE_MAX;
            continue;
        }
        // The 0.01 absorbs rounding in the summed advances. Requiring i > lineStart puts at least
        // one glyph on each line, so a glyph wider than maxWidth cannot stall the loop. Blanks
        // never force a wrap, as MakeLine trims them at the end.
        if (maxWidth > 0 && lineWidth + g.advance > maxWidth + 0.01f && i > lineStart && g.cp != ' ') {
            // Cuts at the last allowed break, or in mid-word if there is none. With 10-pixel
            // glyphs and maxWidth 50, "aaa bbbb" overflows at the second b (i = 5) and is cut at
            // 4, giving "aaa" and "bbbb".
            size_t cut = (lastBreak != SIZE_MAX && lastBreak > lineStart) ? lastBreak : i;
            out.lines.push_back(MakeLine(glyphs, lineStart, cut, size));
            lineStart = cut;
            while (lineStart < glyphs.size() && glyphs[lineStart].cp == ' ') ++lineStart;  // no blank opens a line
            lineWidth = 0;
            // Glyphs between the cut and i move to the new line, so their widths are counted
            // again.
            for (size_t k = lineStart; k < i; ++k) lineWidth += glyphs[k].advance;
            lastBreak = SIZE_MAX;
            if (lineStart > i) {
                i = lineStart - 1;
                continue;
            }
        }
        lineWidth += g.advance;
        if (g.cp == ' ' || BreaksAnywhere(g.cp)) lastBreak = i + 1;
        // Together with the test above, this allows a break on both sides of a CJK character, even
        // next to a Latin word.
        if (i + 1 < glyphs.size() && BreaksAnywhere(glyphs[i + 1].cp)) lastBreak = i + 1;
    }
    // Empty text still gives one line, so the height is never 0. A final newline adds no extra
    // line.
    if (lineStart < glyphs.size() || out.lines.empty()) out.lines.push_back(MakeLine(glyphs, lineStart, glyphs.size(), size));
    for (const TextLine& l : out.lines) out.width = std::max(out.width, l.width);
    out.height = out.lines.size() * out.lineHeight;
    return out;
}

namespace detail {
// Returns null when the face cannot be used, and callers then fall back to estimates. The font
// stays owned by State, so callers must not close it.
_TTF_Font* Handle(FontFace face, int pixelSize) {
    State& s = S();
    size_t i = static_cast<size_t>(face);
    if (!s.ttfOk || i >= kFiles.size() || s.missing[i]) return nullptr;
    // Clamped before the key is made, so sizes 512 and 600 share one handle.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(static_cast<int>(i), pixelSize);
    auto it = s.handles.find(key);
    if (it != s.handles.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(kFiles[i].path, pixelSize, kFiles[i].index);
    if (!f) {
        Log::Warning(std::string("fonts: cannot open ") + kFiles[i].path + ": " + TTF_GetError());
        // One failed open disables the face at sizes not yet cached, so the warning is not
        // repeated for each new size.
        s.missing[i] = true;
    }
    s.handles.emplace(key, f);
    return f;
}
}  // namespace detail

}  // namespace engine::Fonts
