#pragma once
// A play scene's user interface over the game's own tables, with the local
// advert stand-in installed, an advert manager, and a log of every caption
// the dialogue panel showed (strip and text, in order).
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UILabel.h"
#include "screens/ScreenTestSupport.h"
#include "services/GoogleAdsManager.h"
#include "services/platform/LocalAdverts.h"

namespace screentest {

// Looks at the three caption strips every frame and notes each caption shown.
class CaptionLog : public engine::Component {
public:
    engine::Ref<UIStory> story;
    std::vector<std::pair<int, std::string>> shown;  // strip (0 bottom, 1 middle, 2 top), text

    void Update() override {
        if (!story) return;
        for (int strip = 0; strip < 3; ++strip) {
            engine::Object* o = story->object()->Find(kStrips[strip]);
            const bool active = o && o->activeInHierarchy();
            auto* label = active ? engine::FindComponent<engine::UILabel>(o, "label") : nullptr;
            const std::string text = label ? label->text : "";
            if (active && (!wasActive[strip] || text != last[strip])) shown.emplace_back(strip, text);
            wasActive[strip] = active;
            last[strip] = text;
        }
    }

private:
    static constexpr const char* kStrips[3] = {"CaptionBottom", "CaptionMiddle", "CaptionTop"};
    bool wasActive[3] = {false, false, false};
    std::string last[3];
};

class GameTablesScreenTest : public ScreenTest {
protected:
    bool LoadTables() override { return tables.LoadAll(); }
    void SetUp() override {
        AdvertPlatform::SetCurrent(&adverts);
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        captionLog = Make("Captions")->AddComponent<CaptionLog>();
        captionLog->story = story;
    }
    void TearDown() override {
        ScreenTest::TearDown();
        AdvertPlatform::SetCurrent(nullptr);
    }
    GoogleAdsManager* MakeAdsManager() {
        ads = Make("GoogleAdsManager")->AddComponent<GoogleAdsManager>();
        Step();  // its start: the service is initialised
        Step();
        return ads;
    }
    // The captions shown since the test began, as (strip, text id) found by text.
    std::vector<std::pair<int, int>> Captions(std::initializer_list<int> known) const {
        std::vector<std::pair<int, int>> out;
        for (const auto& [strip, text] : captionLog->shown) {
            int id = -1;
            for (int k : known)
                if (TableData::GetText(k) == text) id = k;
            out.emplace_back(strip, id);
        }
        return out;
    }
    // A record as stored in the settings, or null when it was never written.
    nlohmann::json Stored(const std::string& key) const {
        auto text = settings->FindString(key);
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }

    LocalAdverts adverts;
    GoogleAdsManager* ads = nullptr;
    CaptionLog* captionLog = nullptr;
};

}  // namespace screentest
