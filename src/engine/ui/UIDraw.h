#pragma once
// The order widgets draw in, shared by the drawing and the hit test: panels in
// rising depth (ties: creation order), inside a panel widgets in rising depth
// (ties: creation order). Widgets without a panel come first.
#include <vector>

namespace engine {

class UIPanel;
class UIWidget;
class UICamera;

struct UIDrawItem {
    UIWidget* widget = nullptr;
    UIPanel* panel = nullptr;     // nullptr for widgets outside any panel
    UICamera* camera = nullptr;   // the UI camera that shows it (may be null)
};

// Active, enabled widgets in draw order (drawing ones and colliders alike).
std::vector<UIDrawItem> CollectWidgets();
// Puts anchored widgets at their edges and applies every UI root's scale.
void UpdateLayout();

}  // namespace engine
