#pragma once
// Shared toolbox of the screens, the dialogue panel, the character overlay and
// the scene scripts: fades of panels and widgets, delayed calls and
// activations, atlas choice by a name marker and item-grade colours.
//
// Every IE_ operation returns a routine that has not run yet; the caller starts
// it on its own component (`StartRoutine(UIUtility::IE_ShowWidget(...))`),
// owns it and may keep the handle to stop it. The first step runs inside the
// start call, later steps once a frame. Show fades start from alpha 0 in the
// step that activates the object; hide fades start from 1 and deactivate the
// object at their end. A start delay of 0 does not wait; the delayed call and
// activation always wait at least until the next frame.
#include <functional>
#include <string>

#include "core/GameEnums.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"

namespace engine {
class Light;
class Object;
class Renderer;
class UIPanel;
class UIWidget;
class UILabel;
class UISprite;
}  // namespace engine

class UIUtility {
public:
    UIUtility() = delete;

    // Atlas resources chosen by the marker in a sprite name.
    static constexpr const char* kDefaultAtlas = "Prefabs/UI/UI Atlas";
    static constexpr const char* kItemAtlas = "Prefabs/UI/UI Item Atlas";            // "_i"
    static constexpr const char* kCharacterAtlas = "Prefabs/UI/UI Character Atlas";  // "_c"

    // Show or hide fade of a panel's alpha over `duration` seconds, after
    // `startDelay` seconds (none when 0 or less). With `useBlur` and a scene
    // camera the world behind blurs in while showing and clears while hiding.
    static engine::Routine IE_ShowPanel(bool bShow, engine::UIPanel* panel, bool useBlur, float startDelay,
                                        float duration);
    // The same for a widget's own alpha.
    static engine::Routine IE_ShowWidget(bool bShow, engine::UIWidget* widget, bool useBlur, float startDelay,
                                         float duration);

    // Show or hide fade of the alpha of one renderer's material colour
    // ("_Color"), its red, green and blue kept. With `bActive` a show first
    // activates the renderer's object and a hide deactivates it at its end;
    // without it the object's activity is left alone.
    static engine::Routine IE_AlphaRenderer(bool bShow, engine::Renderer* targetRender, float startDelay,
                                            float duration, bool bActive);
    // The same for every active renderer on `target` and below whose material
    // has "_Color", collected anew every step; `bActive` acts on `target`.
    static engine::Routine IE_RendererAll(bool bShow, engine::Object* target, float startDelay, float duration,
                                          bool bActive);

    // Ramps of an alpha from its value when the ramp begins to `targetAlpha`
    // over `duration` seconds. Note the orders: the widget ramp takes the
    // duration before its delay (seconds, none when 0 or less); the panel ramp
    // starts at once.
    static engine::Routine IE_WidgetAlpha(engine::UIWidget* widget, float targetAlpha, float duration, float delay);
    static engine::Routine IE_PanelAlpha(engine::UIPanel* panel, float targetAlpha, float duration);

    // Ramp of a light's colour to `changeColor` over `duration` seconds after
    // `startDelay` (none when 0 or less).
    static engine::Routine IE_LightBlend(engine::Light* targetLight, engine::Color changeColor, float startDelay,
                                         float duration);
    // Turns the light black at once and brings it back to its own colour over `duration` seconds.
    static engine::Routine IE_LightOn(engine::Light* targetLight, float duration);

    // Runs `targetEvent` (when set) after `delay` seconds; 0 runs it at the next frame.
    static engine::Routine IE_DelayedEvent(std::function<void()> targetEvent, float delay);
    // Activates `target` after `delay` seconds (0: the next frame) when it still exists.
    static engine::Routine IE_DelayedActivate(engine::Object* target, float delay);

    // Gives `sprite` the sprite `name` from the atlas its marker names: "_c"
    // the character atlas, "_i" the item atlas (both: the character atlas);
    // every marker found is removed from the name, and a name without one
    // stays on the default atlas. Nothing without a sprite; a missing atlas
    // resource leaves the sprite as it was.
    static void ApplyIconAndAtlas(engine::UISprite* sprite, const std::string& name);
    // The sprite name and atlas resource ApplyIconAndAtlas picks for `name`.
    struct IconChoice {
        std::string spriteName;
        std::string atlas;
    };
    static IconChoice ChooseIconAndAtlas(const std::string& name);

    // One frame of a flying effect: `from` moved toward `to` by at most
    // `maxStep` (never past it, so a long frame cannot make it circle its
    // target for ever), plus `wobble`.
    static engine::Vec3 FlightStep(engine::Vec3 from, engine::Vec3 to, float maxStep, engine::Vec3 wobble);

    // Colours the label by item grade; values outside the grades leave it as it was.
    static void ApplyItemGradeColor(engine::UILabel* label, ItemGrade grade);
};
