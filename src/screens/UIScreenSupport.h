#pragma once
// Small steps every list screen repeats: labels and sprites found by path
// under a row, the tap router switched with the screen, the scene clock of
// the debounces, and the rows kept under a list's grid.
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "engine/store/Text.h"
#include "engine/time/Time.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "world/InputReceiver.h"

namespace screens {

inline engine::UILabel* Label(const engine::Object* parent, std::string_view path) {
    return parent ? engine::FindComponent<engine::UILabel>(parent, path) : nullptr;
}
inline engine::UISprite* Sprite(const engine::Object* parent, std::string_view path) {
    return parent ? engine::FindComponent<engine::UISprite>(parent, path) : nullptr;
}
inline void SetText(const engine::Object* parent, std::string_view path, const std::string& text) {
    if (engine::UILabel* label = Label(parent, path)) label->text = text;
}
inline void SetShown(const engine::Object* parent, std::string_view path, bool shown) {
    if (engine::Object* o = parent ? parent->Find(path) : nullptr) o->SetActive(shown);
}

// World taps go off while a screen is open.
inline void EnableWorldTaps(bool on) {
    if (InputReceiver::instance) InputReceiver::instance->SetEnabled(on);
}

// Seconds since the scene loaded: the clock of every debounce stamp.
inline float SceneNow() { return engine::Time::timeSinceLevelLoad(); }

// Makes `row` the list's row number `index`: named "{0:00}", under the grid
// at local position zero and scale one.
inline void PlaceListRow(engine::Object* row, engine::UIGrid* grid, int index) {
    row->name = engine::Format("{0:00}", index);
    row->SetParent(grid->object(), false);
    row->localPosition = {0, 0, 0};
    row->localScale = {1, 1, 1};
}

}  // namespace screens
