#pragma once
// A label: text drawn in the label's colour, with "[rrggbb]" ... "[-]" colour
// mark-up, wrapped to the widget's width. Text is UTF-8 and is counted and
// cut by code point.
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Markup.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// What a label does with text that does not fit its rectangle.
enum class UILabelOverflow { ShrinkContent = 0, ClampContent, ResizeFreely, ResizeHeight };
// Horizontal placement of lines; Automatic follows the pivot.
enum class UITextAlignment { Automatic = 0, Left, Center, Right };

class UILabel : public UIWidget {
public:
    std::string text;                                      // UTF-8, may hold mark-up
    std::string font;                                      // font name (see Font.h); "" picks per script
    int fontSize = 24;                                     // virtual pixels
    UITextAlignment alignment = UITextAlignment::Automatic;
    UILabelOverflow overflow = UILabelOverflow::ShrinkContent;
    bool supportEncoding = true;                           // read colour mark-up
    int spacingY = 0;                                      // extra virtual pixels between lines

    // The text split into coloured runs (the label's colour outside mark-up).
    std::vector<TextRun> Runs() const;
    // Code points of the text without mark-up.
    size_t CodePointCount() const;
    // The lines as drawn (segment colours opaque: the drawing applies the final alpha); recomputed when the text, font, size or rectangle changed.
    // Resizing overflows set the widget's width or height here.
    const TextLayout& Layout();
    // Horizontal alignment once Automatic is resolved from the pivot.
    UITextAlignment EffectiveAlignment() const;

    void MakePixelPerfect() override;
    bool Draws() const override { return true; }

    static void Describe(Fields& f) {
        DescribeWidget<UILabel>(f);
        f("text", &UILabel::text);
        f("font", &UILabel::font);
        f("fontSize", &UILabel::fontSize);
        f("alignment", &UILabel::alignment);
        f("overflow", &UILabel::overflow);
        f("supportEncoding", &UILabel::supportEncoding);
        f("spacingY", &UILabel::spacingY);
    }

private:
    struct Key {
        std::string text, font;
        int fontSize = -1, width = -1, height = -1, spacingY = 0;
        UILabelOverflow overflow{};
        bool encoding = true;
        Color color;
        bool operator==(const Key&) const = default;
    };
    Key cachedKey;
    TextLayout cached;
};

}  // namespace engine

ENGINE_ENUM_TABLE(UILabelOverflow, "ShrinkContent = 0, ClampContent, ResizeFreely, ResizeHeight");
ENGINE_ENUM_TABLE(UITextAlignment, "Automatic = 0, Left, Center, Right");
