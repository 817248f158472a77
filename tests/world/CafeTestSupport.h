#pragma once
// The cafe's scenes loaded from the game's content, with the helpers the cafe
// tests share: stepping until something holds, pressing a button by path,
// item counts, the characters of a type, and a clean slate for the cafe's
// statics that outlive a scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/GameSaveData.h"
#include "core/KM_GameManager.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "screens/UICafe.h"
#include "support/EngineTest.h"
#include "world/Actor_Base.h"

namespace cafetest {

class CafeSceneTest : public test::EngineTest {
protected:
    ~CafeSceneTest() override {
        UICafe::curCharacterType = CharacterType::None;
        UICafe::bInvitedCustomer = false;
        UICafe::lastRewardGrade = ServiceGrade::Bad;
        KM_GameData::s_bFoundNPCFavor = false;
    }

    // Loads the scene and runs its first frame; the save manager is `save`.
    void Enter(const std::string& scene) {
        ASSERT_TRUE(engine.LoadSceneNow(scene)) << scene;
        Step();
        save = GameSaveData::instance;
        ASSERT_NE(save, nullptr);
    }
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (!done()) {
            if (engine::Time::timeAsDouble() > end) return false;
            Step();
        }
        return true;
    }
    // Presses the button on the object at `path` under `root`, as a tap would.
    static void Click(engine::Object* root, const std::string& path) {
        engine::Object* o = root ? root->Find(path) : nullptr;
        ASSERT_NE(o, nullptr) << path;
        auto* button = o->GetComponent<engine::UIButton>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }
    int Count(int item) const { return save->GetItemCount(item); }
    // Characters of that type on active objects (copies included).
    static int CopiesOf(CharacterType type) {
        int n = 0;
        for (Actor_Base* a : engine::Engine::Get().FindObjectsOfType<Actor_Base>())
            if (a->characterType == type) ++n;
        return n;
    }
    static Actor_Base* FirstOf(CharacterType type) {
        for (Actor_Base* a : engine::Engine::Get().FindObjectsOfType<Actor_Base>())
            if (a->characterType == type) return a;
        return nullptr;
    }

    GameSaveData* save = nullptr;
};

}  // namespace cafetest
