/*
 * Chooses which child of a scroll list should rest in the centre and springs the list's panel
 * there. Recenter does the choosing: it finds the scroll view through FindList, works out the
 * point to aim at, picks the nearest active child and hands it to CenterOn, which starts the
 * spring. Start, enabling, the Move methods, the scroll view's centerOnChild callback and a
 * finished scroll bar drag lead into Recenter. The last chosen child is kept in `centered`, so
 * that a later drag can tell whether it fell back on the same child. UICenterOnCommand is
 * independent of this and springs the panel to its own object on request.
 */
#include "screens/UICenterOnNearest.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEndlessList.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UIScrollView.h"

ENGINE_COMPONENT(UICenterOnNearest);
ENGINE_COMPONENT(UICenterOnCommand);

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kCommandSpring = 2000;  // arrives within a frame or two

Vec3 PanelCentre(engine::UIPanel* panel) {
    auto c = panel->worldCorners();
    // Corners 0 and 2 lie diagonally opposite each other, so their midpoint is the centre, in
    // world space.
    return (c[0] + c[2]) * 0.5f;
}

// Turns counter-clockwise for positive degrees: (1, 0) turned by 90 becomes (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {v.x * cs - v.y * sn, v.x * sn + v.y * cs};
}

// The touch's whole movement in virtual pixels of the UI that shows `o`.
Vec2 TouchMovement(engine::Object* o) {
    const auto& touch = engine::UICamera::currentTouch();
    engine::UICamera* cam = engine::UICamera::ForObject(o);
    if (!cam) return touch.totalDelta;
    Vec3 a = cam->ScreenToWorld(touch.pressPosition);
    Vec3 b = cam->ScreenToWorld(touch.pressPosition + touch.totalDelta);
    if (engine::UIRoot* root = engine::UIRoot::Find(o)) {
        // Subtracting two transformed points cancels the root's position and leaves only its
        // rotation and scale, which is what a movement needs.
        Vec3 d = root->object()->InverseTransformPoint(b) - root->object()->InverseTransformPoint(a);
        return {d.x, d.y};
    }
    return {b.x - a.x, b.y - a.y};
}

}  // namespace

void UICenterOnNearest::Describe(engine::Fields& f) {
    f("springStrength", &UICenterOnNearest::springStrength);
    f("nextPageThreshold", &UICenterOnNearest::nextPageThreshold);
    f("onFinished", &UICenterOnNearest::onFinished);
    f("onCenter", &UICenterOnNearest::onCenter);
    f.Method("MoveLeft", &UICenterOnNearest::MoveLeft);
    f.Method("MoveRight", &UICenterOnNearest::MoveRight);
    f.Method("MoveUp", &UICenterOnNearest::MoveUp);
    f.Method("MoveDown", &UICenterOnNearest::MoveDown);
}

void UICenterOnNearest::Start() { Recenter(0, 0); }

// On the first enabling scrollView is still empty, so Start does the first recentre. Later
// enablings must register again because OnDisable took the callback away.
void UICenterOnNearest::OnEnable() {
    if (!scrollView) return;  // the first recentre finds the list
    Register();
    Recenter(0, 0);
}

void UICenterOnNearest::OnDisable() { Unregister(); }

bool UICenterOnNearest::FindList() {
    if (scrollView) return true;
    // The search runs once. After a failure the component has disabled itself, and later calls
    // return here without a second warning.
    if (bSearched) return false;
    bSearched = true;
    engine::Object* parent = object()->parent();
    engine::UIScrollView* view = parent ? parent->GetComponentInParent<engine::UIScrollView>() : nullptr;
    if (!view) {
        engine::Log::Warning("UICenterOnNearest on '" + object()->Path() + "' has no scroll view above it");
        SetEnabled(false);
        return false;
    }
    scrollView = engine::Ref<engine::UIScrollView>(view);
    Register();
    // A finished drag of a scroll bar recentres too, while this component is enabled.
    engine::Ref<UICenterOnNearest> self(this);
    for (engine::UIScrollBar* bar : {view->horizontalScrollBar.get(), view->verticalScrollBar.get()}) {
        if (!bar) continue;
        // These handlers are added once, when the view is found, and Unregister leaves them
        // attached. That is why they test for an enabled component, while the centerOnChild
        // callback does not need to.
        bar->onDragFinished.Add([self] {
            if (self && self->isActiveAndEnabled()) self->Recenter(0, 0);
        });
    }
    return true;
}

void UICenterOnNearest::Register() {
    engine::UIScrollView* view = scrollView.get();
    if (!view) return;
    engine::Ref<UICenterOnNearest> self(this);
    // This assignment replaces whatever callback the view held, so one view serves one centring
    // component at a time.
    view->centerOnChild = [self] {
        if (self) self->Recenter(0, 0);
    };
    bRegistered = true;
}

void UICenterOnNearest::Unregister() {
    // Without this guard, disabling a component that never registered could clear a callback it
    // did not set.
    if (!bRegistered) return;
    bRegistered = false;
    if (engine::UIScrollView* view = scrollView.get()) view->centerOnChild = nullptr;
}

void UICenterOnNearest::Recenter(int stepX, int stepY) {
    if (!FindList()) return;
    engine::UIScrollView* view = scrollView.get();
    engine::UIPanel* panel = view->panel();
    engine::Object* self = object();
    if (!panel || self->childCount() == 0) return;

    const Vec3 centre = PanelCentre(panel);
    // Allow for the drift still to come: the total of the decaying momentum.
    Vec3 drift;
    if (view->dampenStrength > 0) {
        // The calculation works on a copy, so the view's own momentum is left for the real
        // movement.
        Vec3 momentum = view->currentMomentum;
        drift = engine::UIMath::SpringDampen(momentum, view->dampenStrength, 60.0f);
    }
    // The content will still move by the drift, so the child that ends up in the centre now lies
    // that far behind it. With a drift of 100 to the right, the child to pick is the one 100 to
    // the left of the centre. Transforming the drift and the origin and subtracting them turns the
    // local movement into a world one.
    Vec3 pickingPoint = centre;
    if (engine::Object* panelParent = panel->object()->parent())
        pickingPoint -= panelParent->TransformPoint(drift) - panelParent->TransformPoint({});
    else
        pickingPoint -= drift;

    engine::UIGrid* grid = self->GetComponent<engine::UIGrid>();
    std::vector<engine::Object*> walk = grid ? grid->GetChildList() : self->children();

    if (stepX != 0 || stepY != 0) {
        Vec3 offset;
        if (grid) {
            // A step of one cell moves the aim, not the list: with a cell width of 200, MoveRight
            // looks for the child nearest to a point 200 further right.
            offset = {grid->cellWidth * stepX, grid->cellHeight * stepY, 0};
        } else if (self->childCount() >= 2) {
            // Without a grid the gap between the first two children stands for the spacing.
            // Children at x 0 and 300 with equal y give a horizontal step of 300 and a vertical
            // step of 0, so MoveUp and MoveDown do not shift the aim there.
            Vec3 a = self->GetChild(0)->localPosition, b = self->GetChild(1)->localPosition;
            offset = {std::fabs(b.x - a.x) * stepX, std::fabs(b.y - a.y) * stepY, 0};
        }
        // The object's own transform turns and scales the step into world units.
        pickingPoint += self->TransformPoint(offset) - self->TransformPoint({});
    }

    std::vector<engine::Object*> active;
    engine::Object* winner = nullptr;
    int winnerIndex = 0;
    float best = std::numeric_limits<float>::max();
    for (engine::Object* c : walk) {
        if (!c->activeInHierarchy()) continue;
        float d = (c->position() - pickingPoint).SqrLength();
        // The strict comparison lets the earlier child win a tie. The index is taken before the
        // push, so it counts active children only and matches the position in `active`.
        if (d < best) {
            best = d;
            winner = c;
            winnerIndex = static_cast<int>(active.size());
        }
        active.push_back(c);
    }
    totalChildren = static_cast<int>(active.size());
    centeredIndex = winnerIndex;

    // A long drag that did not reach the next child still turns one child.
    const auto& touch = engine::UICamera::currentTouch();
    // A non-empty `centered` equal to the winner means the winner exists, so `active` has at least
    // one entry and the index arithmetic below stays in range.
    if (nextPageThreshold > 0 && touch.pressed && centered && centered.get() == winner) {
        Vec2 moved = Rotate(TouchMovement(self), self->worldRotationZ());
        float measure = 0;
        switch (view->movement) {
            case engine::UIScrollMovement::Horizontal: measure = moved.x; break;
            case engine::UIScrollMovement::Vertical: measure = -moved.y; break;
            default: measure = moved.Length(); break;
        }
        const float threshold = std::fabs(nextPageThreshold);
        const bool endless = self->GetComponent<engine::UIEndlessList>() != nullptr;
        const int last = totalChildren - 1;
        int index = centeredIndex;
        // With a threshold of 50 and child 2 centred, a measure of 80 turns to child 1 and -80 to
        // child 3. At either end the index stays where it is, unless the object has an endless
        // list, which wraps it round to the other end.
        if (measure > threshold) index = centeredIndex > 0 ? centeredIndex - 1 : (endless ? last : 0);
        else if (measure < -threshold) index = centeredIndex < last ? centeredIndex + 1 : (endless ? 0 : last);
        centeredIndex = index;
        winner = active[index];
    }
    // When no child is active the winner is null, and CenterOn then clears `centered`.
    CenterOn(winner);
}

// This does not search for the scroll view itself. Called before the first recentre has found one,
// it takes the branch that clears `centered`.
void UICenterOnNearest::CenterOn(engine::Object* child) {
    engine::UIScrollView* view = scrollView.get();
    engine::UIPanel* panel = view ? view->panel() : nullptr;
    if (panel && child) {
        centered = engine::Ref<engine::Object>(child);
        engine::Object* panelObject = panel->object();
        // Both points are measured in the panel's local space, and moving the panel by the
        // negative difference brings the child to the centre. A child at x 340 with the centre at
        // 40 gives an offset of 300, so a panel at 0 goes to -300. An axis the view cannot move
        // keeps its position.
        Vec3 offset = panelObject->InverseTransformPoint(child->position()) -
                      panelObject->InverseTransformPoint(PanelCentre(panel));
        Vec3 target = panelObject->localPosition;
        if (view->canMoveHorizontally()) target.x -= offset.x;
        if (view->canMoveVertically()) target.y -= offset.y;
        // Whole virtual pixels, halves to the even number.
        target = {std::nearbyint(target.x), std::nearbyint(target.y), std::nearbyint(target.z)};
        engine::SpringPanel* spring = engine::SpringPanel::Begin(panelObject, target, springStrength);
        engine::Ref<UICenterOnNearest> self(this);
        // The spring can outlive this component, so the callback checks its reference before
        // raising the event.
        spring->onFinishedCall = [self] {
            if (self) self->onFinished.Invoke();
        };
    } else {
        centered.reset();
    }
    // Raised as the spring starts, and also when nothing was centred, so listeners must accept a
    // null centeredObject().
    onCenter.Invoke();
}

void UICenterOnCommand::Describe(engine::Fields& f) { f.Method("OnCenter", &UICenterOnCommand::OnCenter); }

void UICenterOnCommand::OnCenter() {
    engine::UIPanel* panel = engine::UIPanel::Find(object());
    if (!panel || !panel->clipping) return;
    engine::UIScrollView* view = panel->object()->GetComponent<engine::UIScrollView>();
    if (!view) return;
    engine::Object* panelObject = panel->object();
    Vec3 p = panelObject->InverseTransformPoint(object()->position());
    Vec3 current = panelObject->localPosition;
    // The entry's position is measured from the panel's origin, not from the midpoint of its
    // corners as in CenterOn. An entry at x 300 sends the panel to x -300, while an axis that
    // cannot move keeps its current value.
    Vec3 target{view->canMoveHorizontally() ? -p.x : current.x, view->canMoveVertically() ? -p.y : current.y, -p.z};
    engine::SpringPanel::Begin(panelObject, target, kCommandSpring);
}
