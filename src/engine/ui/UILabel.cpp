/*
 * Turns a label's text into laid-out lines and caches the result. Layout compares a key of its
 * inputs with the cached one and lays the text out again only on a difference, according to the
 * overflow mode. Runs and MakePixelPerfect bypass that cache.
 */
#include "engine/ui/UILabel.h"

#include <cmath>

#include "engine/store/Text.h"

namespace engine {

ENGINE_COMPONENT(UILabel);

std::vector<TextRun> UILabel::Runs() const {
    if (!supportEncoding) return text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text, color}};
    return Markup::Parse(text, color);
}

size_t UILabel::CodePointCount() const {
    // The engine:: prefix is needed because this method's own name hides the free function.
    return engine::CodePointCount(supportEncoding ? Markup::Strip(text) : text);
}

UITextAlignment UILabel::EffectiveAlignment() const {
    if (alignment != UITextAlignment::Automatic) return alignment;
    // Relies on pivot values running left, centre, right within each row: 4 gives column 1 and so
    // Center, 5 gives Right.
    int column = static_cast<int>(pivot) % 3;
    return column == 0 ? UITextAlignment::Left : column == 1 ? UITextAlignment::Center : UITextAlignment::Right;
}

const TextLayout& UILabel::Layout() {
    // Alpha stays out of the layout so that fades do not lay the text out again; the drawing applies it.
    Color opaque{color.r, color.g, color.b, 1};
    Key key{text, font, fontSize, width, height, spacingY, overflow, supportEncoding, opaque};
    if (key == cachedKey) return cached;
    std::vector<TextRun> runs;
    if (!supportEncoding) {
        if (!text.empty()) runs.push_back({text, opaque});
    } else {
        runs = Markup::Parse(text, opaque);
    }
    int size = std::max(1, fontSize);
    // Spacing is added to the line height after the layout, so the total must be recomputed: 3
    // lines of 30 with spacing 4 make 102.
    auto layoutAt = [&](int s, float maxWidth) {
        TextLayout l = Fonts::Layout(runs, font, s, maxWidth);
        l.lineHeight += spacingY;
        l.height = l.lines.size() * l.lineHeight;
        return l;
    };
    switch (overflow) {
        case UILabelOverflow::ShrinkContent: {
            // Smaller sizes until the wrapped text fits the height.
            cached = layoutAt(size, static_cast<float>(width));
            // Each step is a full new layout, one size smaller. The search ends at size 4 even if
            // the text is still too high, and a starting size of 4 or less is never reduced.
            for (int s = size - 1; s >= 4 && cached.height > height + 0.5f; --s) cached = layoutAt(s, static_cast<float>(width));
            break;
        }
        case UILabelOverflow::ClampContent: {
            cached = layoutAt(size, static_cast<float>(width));
            // Only whole lines count: height 100 with lines of 30 gives 3.35, so 3 lines stay. The
            // width is then measured again, as the widest line may be gone.
            size_t fit = cached.lineHeight > 0 ? static_cast<size_t>((height + 0.5f) / cached.lineHeight) : 0;
            if (cached.lines.size() > fit) cached.lines.resize(fit);
            cached.height = cached.lines.size() * cached.lineHeight;
            cached.width = 0;
            for (auto& l : cached.lines) cached.width = std::max(cached.width, l.width);
            break;
        }
        case UILabelOverflow::ResizeFreely:
            cached = layoutAt(size, 0);
            // Rounding up keeps the rectangle from being smaller than the text.
            width = static_cast<int>(std::ceil(cached.width));
            height = static_cast<int>(std::ceil(cached.height));
            break;
        case UILabelOverflow::ResizeHeight:
            cached = layoutAt(size, static_cast<float>(width));
            height = static_cast<int>(std::ceil(cached.height));
            break;
    }
    // The resizing modes may have changed the rectangle since the key was built. Storing the old
    // size would make the next call miss the cache.
    key.width = width;
    key.height = height;
    cachedKey = key;
    return cached;
}

void UILabel::MakePixelPerfect() {
    // Measures at the full font size, whatever the overflow mode.
    TextLayout l = Fonts::Layout(Runs(), font, fontSize, 0);
    width = static_cast<int>(std::ceil(l.width));
    height = static_cast<int>(std::ceil(l.lines.size() * (l.lineHeight + spacingY)));
}

}  // namespace engine
