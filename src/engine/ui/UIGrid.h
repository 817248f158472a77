#pragma once
// A grid lays its children out in cells, in child order (or by name), from
// the grid's origin rightwards and downwards. Lists reposition it after
// filling their rows.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UITypes.h"

namespace engine {

enum class UIGridArrangement { Horizontal = 0, Vertical };
enum class UIGridSorting { None = 0, Alphabetic };

class UIGrid : public Component {
public:
    UIGridArrangement arrangement = UIGridArrangement::Horizontal;  // fill rows first, or columns first
    float cellWidth = 200;     // virtual pixels
    float cellHeight = 200;    // virtual pixels
    int maxPerLine = 0;        // cells per row (per column when Vertical); 0: one line
    bool hideInactive = true;  // inactive children take no cell
    UIGridSorting sorting = UIGridSorting::None;
    bool repositionNow = false;// set to reposition at the end of this frame

    // The children that take cells, in cell order.
    std::vector<Object*> GetChildList() const;
    // Puts every child in its cell at once.
    void Reposition();

    void Start() override { Reposition(); }
    void LateUpdate() override {
        if (repositionNow) Reposition();
    }

    static void Describe(Fields& f) {
        f("arrangement", &UIGrid::arrangement);
        f("cellWidth", &UIGrid::cellWidth);
        f("cellHeight", &UIGrid::cellHeight);
        f("maxPerLine", &UIGrid::maxPerLine);
        f("hideInactive", &UIGrid::hideInactive);
        f("sorting", &UIGrid::sorting);
        f("repositionNow", &UIGrid::repositionNow);
    }
};

// A progress bar: its value fills the foreground sprite.
class UIProgressBar : public Component {
public:
    Ref<Object> foregroundWidget;   // a sprite (Filled: its fill amount; otherwise its width follows)
    int fullWidth = 0;              // width at value 1 for non-filled foregrounds; 0: the width at start

    float value() const { return barValue; }
    void SetValue(float v);         // clamped to 0..1, shown at once

    void Start() override;

    static void Describe(Fields& f) {
        f("foregroundWidget", &UIProgressBar::foregroundWidget);
        f("fullWidth", &UIProgressBar::fullWidth);
        f("value", &UIProgressBar::barValue);
    }

private:
    void Apply();
    float barValue = 1;
};

}  // namespace engine

ENGINE_ENUM_TABLE(UIGridArrangement, "Horizontal = 0, Vertical");
ENGINE_ENUM_TABLE(UIGridSorting, "None = 0, Alphabetic");
