/*
 * Scrolls by moving the panel's object and shifting its clip offset the opposite way, so the
 * content slides beneath a window that stays put. A drag moves it directly while a smoothed speed
 * is recorded; on release that speed becomes momentum, which Update decays until it settles or the
 * content leaves its bounds, where a SpringPanel takes over. Momentum and spring both write the
 * object's position, so beginning a spring clears the momentum and a press stops both. LateUpdate
 * reports the scroll position to the bars, which call SetDragAmount when they are dragged.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UIWidget.h"

namespace engine {

ENGINE_COMPONENT(UIScrollView);
ENGINE_COMPONENT(SpringPanel);
ENGINE_COMPONENT(UIDragScrollView);

namespace UIMath {
// Uses the exact integral of the decay, so the total travel doesn't depend on the frame rate.
// Velocity 900 at strength 9 over 0.1 s travels about 59.3 and leaves about 366. Strength 0 would
// divide by zero, so the movement is then plain velocity times time with no decay.
Vec3 SpringDampen(Vec3& velocity, float strength, float dt) {
    if (strength <= 0 || dt <= 0) {
        Vec3 moved = velocity * std::max(dt, 0.0f);
        return moved;
    }
    float decay = std::exp(-strength * dt);
    Vec3 moved = velocity * ((1 - decay) / strength);
    velocity = velocity * decay;
    return moved;
}
float SpringLerp(float strength, float dt) { return strength <= 0 ? 0.0f : 1.0f - std::exp(-strength * dt); }
}  // namespace UIMath

namespace {
// Moves a panel's object and keeps its clip region still on screen.
void MovePanel(Object* o, Vec3 offset) {
    o->localPosition += offset;
    if (UIPanel* p = o->GetComponent<UIPanel>()) {
        // The offset is in the parent's space but clipOffset is in the panel's own, hence the
        // division: at scale 2, a move of 10 takes 5 off clipOffset. An axis with zero scale is
        // left alone.
        Vec3 s = o->localScale;
        p->clipOffset -= Vec2{s.x != 0 ? offset.x / s.x : 0, s.y != 0 ? offset.y / s.y : 0};
    }
}
}  // namespace

// --- scroll view ---

UIPanel* UIScrollView::panel() const { return object()->GetComponent<UIPanel>(); }

void UIScrollView::Awake() {
    // A panel that is already there keeps its own clipping setting; only one added here has
    // clipping switched on.
    if (!panel()) object()->AddComponent<UIPanel>()->clipping = true;
}

Rect UIScrollView::ContentBounds() const {
    // The limits start inverted, so if no widget is counted minX stays above maxX and the result
    // is an empty rectangle.
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    Object* self = object();
    for (UIWidget* w : self->GetComponentsInChildren<UIWidget>()) {
        if (w->object() == self || !w->enabled()) continue;
        // All four corners are needed because a rotated child can have its extremes at any of
        // them.
        for (Vec3 c : w->worldCorners()) {
            Vec3 l = self->InverseTransformPoint(c);
            minX = std::min(minX, l.x);
            maxX = std::max(maxX, l.x);
            minY = std::min(minY, l.y);
            maxY = std::max(maxY, l.y);
        }
    }
    if (minX > maxX) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

void UIScrollView::MoveRelative(Vec3 offset) { MovePanel(object(), offset); }

// Finds the shift that closes a gap between content and clip region. Content larger than the
// region moves only when one of its edges has come inside: with a region from 0 to 300, content
// 500 wide starting at 20 gives -20. Content that fits is always aligned to the left or top. A
// locked axis stays at 0.
Vec3 UIScrollView::RestrictOffset() const {
    UIPanel* p = panel();
    if (!p) return {};
    Rect clip = p->localClipRect();
    Rect b = ContentBounds();
    if (b.width <= 0 && b.height <= 0) return {};
    Vec3 off;
    if (canMoveHorizontally()) {
        if (b.width > clip.width) {
            if (b.x > clip.x) off.x = clip.x - b.x;
            else if (b.x + b.width < clip.x + clip.width) off.x = clip.x + clip.width - (b.x + b.width);
        } else {
            off.x = clip.x - b.x;  // content that fits sits at the left edge
        }
    }
    if (canMoveVertically()) {
        float top = b.y + b.height, clipTop = clip.y + clip.height;
        if (b.height > clip.height) {
            if (top < clipTop) off.y = clipTop - top;
            else if (b.y > clip.y) off.y = clip.y - b.y;
        } else {
            off.y = clipTop - top;  // content that fits sits at the top
        }
    }
    return off;
}

bool UIScrollView::Fits() const {
    UIPanel* p = panel();
    if (!p) return true;
    Rect clip = p->localClipRect();
    Rect b = ContentBounds();
    bool fitsX = !canMoveHorizontally() || b.width <= clip.width;
    bool fitsY = !canMoveVertically() || b.height <= clip.height;
    return fitsX && fitsY;
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    Vec3 off = RestrictOffset();
    // The tolerance keeps rounding errors from starting a new spring for content that is already
    // in place.
    if (std::fabs(off.x) < 0.001f && std::fabs(off.y) < 0.001f) return false;
    currentMomentum = {};
    if (instant) {
        SpringPanel::Stop(object());
        MoveRelative(off);
    } else {
        SpringPanel::Begin(object(), object()->localPosition + off, 13);
    }
    return true;
}

void UIScrollView::ResetPosition() {
    UIPanel* p = panel();
    if (!p) return;
    SpringPanel::Stop(object());
    currentMomentum = {};
    Rect clip = p->localClipRect();
    Rect b = ContentBounds();
    Vec3 off;
    // Aligns even when no gap shows, unlike RestrictOffset, so a list scrolled halfway returns to
    // its start.
    if (canMoveHorizontally()) off.x = clip.x - b.x;
    if (canMoveVertically()) off.y = clip.y + clip.height - (b.y + b.height);
    MoveRelative(off);
}

void UIScrollView::OnPress(bool down) {
    bPressed = down;
    // A press catches a moving list: both drift and spring end at once, and the content stays
    // under the finger.
    if (down) {
        currentMomentum = {};
        dragVelocity = {};
        SpringPanel::Stop(object());
    }
}

void UIScrollView::OnDragStart() {
    // A refused start leaves bDragging false, so the OnDrag and OnDragEnd calls that follow do
    // nothing and no event is raised.
    if (disableDragIfFits && Fits()) return;
    bDragging = true;
    dragVelocity = {};
    onDragStarted.Invoke();
}

void UIScrollView::OnDrag(Vec2 delta) {
    if (!bDragging) return;
    Object* self = object();
    Object* parent = self->parent();
    Vec3 p = self->position();
    // localPosition lives in the parent's space, so the world movement is converted there;
    // subtracting the two points cancels the parent's translation.
    Vec3 local = parent ? parent->InverseTransformPoint(p + Vec3{delta.x, delta.y, 0}) - parent->InverseTransformPoint(p)
                        : Vec3{delta.x, delta.y, 0};
    local.z = 0;
    if (!canMoveHorizontally()) local.x = 0;
    if (!canMoveVertically()) local.y = 0;
    MoveRelative(local);
    float dt = Time::deltaTime();
    // Averaging with the previous speed keeps one jerky frame from deciding the release: from
    // rest, a steady 400 reads 200, then 300, then 350. A frame of zero length is skipped, as it
    // would divide by zero.
    if (dt > 0) dragVelocity = dragVelocity * 0.5f + (local / dt) * 0.5f;
}

void UIScrollView::OnDragEnd() {
    if (!bDragging) return;
    bDragging = false;
    // With the default 35, a release at 1000 keeps 350, which drifts about 39 in all at decay rate
    // 9. This must come before the bounds check below, which clears the momentum again if the
    // content is already outside.
    if (dragEffect != UIDragEffect::None) currentMomentum = dragVelocity * (momentumAmount / 100.0f);
    dragVelocity = {};
    if (centerOnChild) {
        centerOnChild();
    } else if (restrictWithinPanel && dragEffect == UIDragEffect::MomentumAndSpring) {
        RestrictWithinBounds(false);
    }
    onDragFinished.Invoke();
}

void UIScrollView::Update() {
    if (bDragging) return;
    if (currentMomentum.SqrLength() <= 0) return;
    Vec3 moved = UIMath::SpringDampen(currentMomentum, dampenStrength, Time::deltaTime());
    MoveRelative(moved);
    // Settling also triggers the bounds check for the plain Momentum effect, which may drift
    // outside until then.
    bool settled = currentMomentum.Length() < 1.0f;  // below a virtual pixel a second
    if (settled) currentMomentum = {};
    // Drifting out of the clip region ends the drift and springs back.
    if (restrictWithinPanel && (settled || dragEffect == UIDragEffect::MomentumAndSpring)) {
        if (RestrictOffset().SqrLength() > 0.000001f) RestrictWithinBounds(false);
    }
}

Vec2 UIScrollView::DragAmount() const {
    UIPanel* p = panel();
    if (!p) return {};
    Rect clip = p->localClipRect();
    Rect b = ContentBounds();
    Vec2 amount;
    // With a region from 0 to 300 and content 500 wide whose left edge is at -50, 50 of the 200
    // hidden pixels have passed, giving 0.25. The vertical axis measures from the top edges
    // instead.
    if (b.width > clip.width) amount.x = Clamp01((clip.x - b.x) / (b.width - clip.width));
    if (b.height > clip.height) amount.y = Clamp01((b.y + b.height - (clip.y + clip.height)) / (b.height - clip.height));
    return amount;
}

void UIScrollView::SetDragAmount(float x, float y) {
    UIPanel* p = panel();
    if (!p) return;
    Rect clip = p->localClipRect();
    Rect b = ContentBounds();
    Vec3 off;
    // The inverse of DragAmount: 0.25 in the same case puts the left edge back at -50. An axis
    // whose content fits doesn't move, whatever the amount.
    if (x >= 0 && b.width > clip.width) off.x = clip.x - Clamp01(x) * (b.width - clip.width) - b.x;
    if (y >= 0 && b.height > clip.height)
        off.y = clip.y + clip.height + Clamp01(y) * (b.height - clip.height) - (b.y + b.height);
    SpringPanel::Stop(object());
    currentMomentum = {};
    MoveRelative(off);
}

void UIScrollView::LateUpdate() {
    UIScrollBar* bars[] = {horizontalScrollBar.get(), verticalScrollBar.get()};
    if (!bars[0] && !bars[1]) return;
    UIPanel* p = panel();
    if (!p) return;
    Rect clip = p->localClipRect();
    Rect b = ContentBounds();
    Vec2 amount = DragAmount();
    for (int i = 0; i < 2; ++i) {
        UIScrollBar* bar = bars[i];
        if (!bar) continue;
        // Linked again each frame, so a bar assigned while running works without further set-up.
        bar->scrollView = Ref<UIScrollView>(this);
        // A bar being dragged is the source of the scroll position; writing to it here would work
        // against the finger.
        if (bar->isDragging()) continue;
        float content = i == 0 ? b.width : b.height, view = i == 0 ? clip.width : clip.height;
        bar->Show(i == 0 ? amount.x : amount.y, content > view ? view / content : 1.0f);
    }
}

// --- spring panel ---

SpringPanel* SpringPanel::Begin(Object* panelObject, Vec3 target, float strength) {
    if (!panelObject) return nullptr;
    // An object's spring is reused, so a second call redirects the running one instead of adding a
    // rival.
    SpringPanel* sp = panelObject->GetComponent<SpringPanel>();
    if (!sp) sp = panelObject->AddComponent<SpringPanel>();
    sp->target = target;
    sp->strength = strength;
    // Drops the callback of an earlier run so that it can't fire for the new target; a caller sets
    // its own on the returned spring.
    sp->onFinishedCall = nullptr;
    sp->SetEnabled(true);
    // The spring takes over from any drift.
    if (UIScrollView* sv = panelObject->GetComponent<UIScrollView>()) sv->currentMomentum = {};
    return sp;
}

void SpringPanel::Stop(Object* panelObject) {
    if (!panelObject) return;
    if (SpringPanel* sp = panelObject->GetComponent<SpringPanel>()) sp->SetEnabled(false);
}

void SpringPanel::Update() { Step(Time::deltaTime()); }

void SpringPanel::Step(float dt) {
    Object* o = object();
    Vec3 before = o->localPosition;
    // Each step covers a share of the remaining distance, about 19% at strength 13 and 60 frames a
    // second, so it would only creep towards the target without the snap below.
    Vec3 after = Vec3::Lerp(before, target, UIMath::SpringLerp(strength, dt));
    bool arrived = (after - target).Length() < 0.1f;
    if (arrived) after = target;
    MovePanel(o, after - before);
    if (arrived) {
        // Disabled before the handlers run, so one that calls Begin again leaves the spring
        // enabled.
        SetEnabled(false);
        // A handler may destroy this component, so the reference is tested before any member is
        // used again.
        Ref<SpringPanel> self(this);
        onFinished.Invoke();
        if (self && onFinishedCall) {
            // Called through a copy because the callback may itself call Begin, which clears
            // onFinishedCall while it would still be running.
            auto call = onFinishedCall;
            call();
        }
    }
}

// --- drag forwarding ---

void UIDragScrollView::Awake() {
    if (UIWidget* w = object()->GetComponent<UIWidget>()) w->collider = true;
}

UIScrollView* UIDragScrollView::Target() {
    // Searched on first use and then kept; while no view is found, each event searches again.
    if (!scrollView) scrollView = Ref<UIScrollView>(object()->GetComponentInParent<UIScrollView>());
    return scrollView.get();
}

void UIDragScrollView::OnPress(bool down) {
    if (UIScrollView* s = Target(); s && s->isActiveAndEnabled()) s->OnPress(down);
}
void UIDragScrollView::OnDragStart() {
    if (UIScrollView* s = Target(); s && s->isActiveAndEnabled()) s->OnDragStart();
}
void UIDragScrollView::OnDrag(Vec2 delta) {
    if (UIScrollView* s = Target(); s && s->isActiveAndEnabled()) s->OnDrag(delta);
}
void UIDragScrollView::OnDragEnd() {
    if (UIScrollView* s = Target(); s && s->isActiveAndEnabled()) s->OnDragEnd();
}

}  // namespace engine
