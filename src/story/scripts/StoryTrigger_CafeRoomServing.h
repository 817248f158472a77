#pragma once
// The serving scene's story script: opens the food list and the gauges,
// seats the guest, shows a first-time guest's NPC card, and at the end of the
// service answers with the guest's reply, pays by the satisfaction reached
// and goes back to the hall.
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_CafeRoomServing : public StoryTrigger_Base {
public:
    // A service ended in this run and its way back to the hall began; the
    // hall reports it once and clears this. Never saved: a continued game
    // that was left in the serving scene has no service to report.
    static bool s_bServiceEnded;

    float rewardRatio = 0;  // satisfaction over its maximum at the last end
    int rewardEnergy = 0;   // forest energy that end pays

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;

    // The service ended with satisfaction / maximum = `ratio` (0 to 1).
    void OnServingEnd(float ratio);
    // After the reply: rewards, the service grade and the way back.
    void OnServingMessageEnd();

    const StoryCodeTable& Codes() const override;

    // Reply column and energy by ratio: 0 or less (or not a number) Nothing, below 0.3 Bad,
    // below 0.7 Normal, below 0.9 Good, else Best.
    enum class Reply { Nothing, Bad, Normal, Good, Best };
    struct Tier {
        Reply reply;
        int energy;
    };
    static Tier TierOf(float ratio);

private:
    engine::Routine IE_NewNpc();
};
