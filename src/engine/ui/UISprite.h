#pragma once
// Sprites and textures: widgets that draw a picture. A sprite names an atlas
// resource and a sprite in it; a texture names a picture directly. Pictures
// come from content/art/ by name (see Art.h), placeholders stand in for the
// missing ones.
#include <string>
#include <string_view>

#include "engine/ui/UIWidget.h"

namespace engine {

enum class UISpriteType { Simple = 0, Sliced, Filled };
enum class UIFillDirection { Horizontal = 0, Vertical };

class UISprite : public UIWidget {
public:
    std::string atlas;                 // atlas resource path, e.g. "Prefabs/UI/UI Atlas"
    std::string spriteName;            // picture name in the atlas (content/art/NAME.png)
    UISpriteType type = UISpriteType::Simple;  // content key "spriteType"
    UIFillDirection fillDirection = UIFillDirection::Horizontal;
    float fillAmount = 1.0f;           // 0..1, the part drawn by Filled sprites
    bool invert = false;               // Filled: fill from the right (or top) instead

    void SetFillAmount(float f) { fillAmount = Clamp01(f); }
    void MakePixelPerfect() override;  // width and height of the picture (unchanged without one)
    bool Draws() const override { return true; }

    static void Describe(Fields& f) {
        DescribeWidget<UISprite>(f);
        f("atlas", &UISprite::atlas);
        f("spriteName", &UISprite::spriteName);
        f("spriteType", &UISprite::type);  // "type" names the component in content
        f("fillDirection", &UISprite::fillDirection);
        f("fillAmount", &UISprite::fillAmount);
        f("invert", &UISprite::invert);
    }
};

class UITexture : public UIWidget {
public:
    std::string texture;               // picture name (content/art/NAME.png); "" draws nothing

    void MakePixelPerfect() override;
    bool Draws() const override { return true; }

    static void Describe(Fields& f) {
        DescribeWidget<UITexture>(f);
        f("texture", &UITexture::texture);
    }
};

// An atlas resource: a template (content/resources/PATH.json) whose root
// carries a UIAtlas. A reference atlas forwards to another by `replacement`.
class UIAtlas : public Component {
public:
    std::string replacement;           // resource path of the atlas this one stands for; "" for none

    // Whether the resource path holds an atlas.
    static bool Exists(std::string_view resourcePath);
    // The atlas at the end of the replacement chain ("" when the path holds no atlas).
    static std::string Resolve(std::string_view resourcePath);

    static void Describe(Fields& f) { f("replacement", &UIAtlas::replacement); }
};

}  // namespace engine

ENGINE_ENUM_TABLE(UISpriteType, "Simple = 0, Sliced, Filled");
ENGINE_ENUM_TABLE(UIFillDirection, "Horizontal = 0, Vertical");
