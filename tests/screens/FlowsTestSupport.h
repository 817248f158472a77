#pragma once
// A scene booted as the game boots one, from a few lines: its loader (which
// brings the game manager with the tables and the save, and the UI root with
// the HUD and every screen of the root) and the game's sound player. Presses
// go through the buttons of the templates, so the bindings count too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "engine/audio/Audio.h"
#include "engine/base/Enum.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "screens/UIGameHUD.h"
#include "screens/UIYesNoButton.h"
#include "support/EngineTest.h"

namespace flowtest {

class FlowsTest : public test::EngineTest {
protected:
    // Boots `scene` (by its name) and runs its first frame; the scene's clock
    // then reads one frame.
    void Boot(SceneType scene, const std::string& extraObjects = "") {
        const std::string json = R"({"objects": [
            {"name": "GameLoader", "components": [{"type": "GameLoader", "FadeOut": false}]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 3.6}]},
            {"template": "Prefabs/System/KM_EffectSound", "name": "KM_EffectSound"})" +
                                 extraObjects + "]}";
        engine::LogCapture log;
        ASSERT_TRUE(LoadScene(json, engine::EnumName(scene)));
        Step();
        ASSERT_TRUE(log.Lines().empty()) << log.Lines().front();
        loader = GameLoader::instance;
        hud = UIGameHUD::instance;
        save = GameSaveData::instance;
        ASSERT_TRUE(loader && hud && save && UIYesNoButton::instance);
    }
    // Steps until the scene has run `seconds` since it loaded.
    void At(float seconds) {
        while (engine::Time::timeSinceLevelLoad() + 1e-4f < seconds) Step();
    }
    float Now() const { return engine::Time::timeSinceLevelLoad(); }

    engine::Object* Hud(const std::string& path) const { return hud->object()->Find(path); }
    // Clicks the button at `path` under the HUD, as a tap would.
    void Press(const std::string& path) {
        engine::Object* o = Hud(path);
        ASSERT_NE(o, nullptr) << path;
        auto* button = o->GetComponent<engine::UIButton>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }
    // The sound player's clips started since `mark` (an index into the record).
    static std::vector<std::string> EffectsSince(size_t mark) {
        std::vector<std::string> out;
        const auto& all = engine::Audio::Recorded();
        for (size_t i = mark; i < all.size(); ++i)
            if (all[i].source.rfind("KM_EffectSound", 0) == 0) out.push_back(all[i].clip);
        return out;
    }
    static size_t Mark() { return engine::Audio::Recorded().size(); }

    // The yes/no popup is up and asks text `textId`.
    bool Asking(int textId) const {
        UIYesNoButton* popup = UIYesNoButton::instance;
        if (!popup || !popup->panel || !popup->panel->object()->activeSelf()) return false;
        auto* label = engine::FindComponent<engine::UILabel>(popup->panel->object(), "label");
        return label && label->text == TableData::GetText(textId);
    }
    // Answers the popup's question with yes, once answers count.
    void Yes() {
        At(Now() + UIYesNoButton::kAnswerDelay + 0.05f);
        UIYesNoButton::instance->OnSelectYes();
    }
    // The scene a change was asked for, or None while no change runs.
    SceneType ChangingTo() const {
        return loader && loader->IsChangingScene() ? loader->currentSceneType : SceneType::None;
    }

    GameLoader* loader = nullptr;
    UIGameHUD* hud = nullptr;
    GameSaveData* save = nullptr;
};

}  // namespace flowtest
