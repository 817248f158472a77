/*
 * Builds the sorted widget list and brings the layout up to date. CollectWidgets finds a panel and
 * a UI camera for each enabled widget, sorts on a temporary key and returns the items without it.
 * UpdateLayout scales the roots before it anchors widgets. Neither function keeps state between
 * calls.
 */
#include "engine/ui/UIDraw.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Engine.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {

std::vector<UIDrawItem> CollectWidgets() {
    Engine& e = Engine::Get();
    std::vector<UIPanel*> panels = e.FindObjectsOfType<UIPanel>();
    std::unordered_map<UIPanel*, size_t> panelOrder;
    for (size_t i = 0; i < panels.size(); ++i) panelOrder[panels[i]] = i;

    struct Keyed {
        UIDrawItem item;
        int panelDepth;
        size_t panelIndex;
        int depth;
        size_t index;
    };
    std::vector<Keyed> keyed;
    std::unordered_map<const Object*, UICamera*> cameraOfRoot;
    size_t index = 0;
    for (UIWidget* w : e.FindObjectsOfType<UIWidget>()) {
        if (!w->enabled()) continue;
        UIPanel* p = w->panel();
        // A widget whose panel is disabled is not dropped: it counts as outside any panel and so
        // sorts first.
        if (p && !p->enabled()) p = nullptr;
        UIRoot* root = UIRoot::Find(w->object());
        UICamera* cam = nullptr;
        const Object* rootObj = root ? root->object() : nullptr;
        // One lookup serves a whole root. Widgets without a root share the null key, so the first
        // one's camera is used for them all.
        if (auto it = cameraOfRoot.find(rootObj); it != cameraOfRoot.end()) {
            cam = it->second;
        } else {
            cam = UICamera::ForObject(w->object());
            cameraOfRoot[rootObj] = cam;
        }
        bool inPanel = p && panelOrder.count(p);
        // Panel positions are stored plus one, so the first panel gets 1 and 0 is free to mean no
        // panel.
        keyed.push_back({{w, inPanel ? p : nullptr, cam}, inPanel ? p->depth : 0, inPanel ? panelOrder[p] + 1 : 0, w->depth,
                         index++});
    }
    // The running index settles the last tie; std::sort alone may reorder equal elements.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if ((a.panelIndex == 0) != (b.panelIndex == 0)) return a.panelIndex == 0;  // outside any panel first
        if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
        if (a.panelIndex != b.panelIndex) return a.panelIndex < b.panelIndex;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.index < b.index;
    });
    std::vector<UIDrawItem> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(k.item);
    return out;
}

void UpdateLayout() {
    Engine& e = Engine::Get();
    for (UIRoot* r : e.FindObjectsOfType<UIRoot>()) r->ApplyScale();
    for (UIWidget* w : e.FindObjectsOfType<UIWidget>())
        if (w->anchor != UIAnchor::None && w->enabled()) w->ApplyAnchor();
}

}  // namespace engine
