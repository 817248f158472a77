#pragma once
// The wheat gatherer: stands ready with a flail while notes float past. A tap
// while it is ready swings; a moment later the swing either hits the notes
// near the swing point (one wheat, a success effect, a line for a big note) or
// misses. Either outcome goes to the scene director's OnSwingWheat.
#include <string>

#include "engine/base/Handle.h"
#include "world/Actor_Base.h"

class Actor_WheatSwing : public Actor_Base {
public:
    float wheatDealy = 1;                      // seconds from the tap to the hit test
    engine::Ref<engine::Object> throwPosition; // the swing point
    std::string effectSuccess;                 // effect templates (resource paths): a hit,
    std::string effectSuccessBig;              // a hit with a big note among the notes,
    std::string effectFailed;                  // a miss,
    std::string effectNote;                    // and one on every note hit

    // A tap on the gatherer: swings when it stands in "Swing Ready", else
    // nothing. It does not make the gatherer the selected character.
    void OnSelected() override;
    // The hit test after `delay` seconds.
    engine::Routine IE_PopWheat(float delay);

    static void Describe(engine::Fields& f) {
        Actor_Base::Describe(f);
        f("wheatDealy", &Actor_WheatSwing::wheatDealy);
        f("throwPosition", &Actor_WheatSwing::throwPosition);
        f("effectSuccess", &Actor_WheatSwing::effectSuccess);
        f("effectSuccessBig", &Actor_WheatSwing::effectSuccessBig);
        f("effectFailed", &Actor_WheatSwing::effectFailed);
        f("effectNote", &Actor_WheatSwing::effectNote);
    }

protected:
    void InitComponent() override { Actor_Base::InitComponent(); }
};
