#pragma once
// Keeps a scroll list at rest with one child in its centre. Put on the object
// whose children are the list's entries: after every drag of the list (or of
// its scroll bars), at start and when enabled again, it picks the child nearest
// to the list's centre, allowing for the drift still to come, turns one child
// on when a finished drag was long enough, and springs the list to that child.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"

namespace engine {
class Object;
class UIScrollView;
}  // namespace engine

class UICenterOnNearest : public engine::Component {
public:
    float springStrength = 8;       // per second, of the spring to the chosen child
    float nextPageThreshold = 0;    // virtual pixels of drag that turn one child; 0 or less: never
    engine::Event onFinished;       // raised when the spring has arrived
    engine::Event onCenter;         // raised after every recentre; centeredObject() is the child

    int centeredIndex = 0;          // the centred child among the active children, from 0
    int totalChildren = 0;          // active children counted by the last recentre

    engine::Object* centeredObject() const { return centered.get(); }

    void MoveLeft() { Recenter(-1, 0); }
    void MoveRight() { Recenter(1, 0); }
    void MoveUp() { Recenter(0, 1); }
    void MoveDown() { Recenter(0, -1); }

    // Picks and springs to the child nearest the list's centre, offset by (stepX, stepY) children.
    void Recenter(int stepX, int stepY);
    // Springs the list so that `child` sits at the centre of the list's panel (none: centres nothing).
    void CenterOn(engine::Object* child);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields& f);

private:
    bool FindList();
    void Register();
    void Unregister();
    engine::Ref<engine::UIScrollView> scrollView;
    engine::Ref<engine::Object> centered;
    bool bSearched = false;
    bool bRegistered = false;
};

// Springs its list so that this entry sits in the centre when told to.
class UICenterOnCommand : public engine::Component {
public:
    void OnCenter();

    static void Describe(engine::Fields& f);
};
