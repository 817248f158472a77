// The content check: every scene of the game boots without a log line, and
// every name its story script and its components use by text is there:
// the script's declared needs (StoryTrigger_Base::Needs) and every
// component field tagged with what it names (engine::FieldTag::Names).
// A script's own codes are each sent once and must not log either.
//
// Later work extends the check by declaring names, not by writing tests
// here: a script lists them in its Needs(), a component tags its fields.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/BootTestSupport.h"
#include "core/GameLoader.h"
#include "core/KM_EffectSound.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Registry.h"
#include "engine/store/Text.h"
#include "story/StoryTrigger_Base.h"
#include "world/Actor_Base.h"
#include "world/SceneCurves.h"

namespace boot_test {
namespace {

// The game's scenes: the scene numbers of play and the past events.
std::vector<std::string> GameScenes() {
    std::vector<std::string> names;
    for (const engine::EnumEntry& e : engine::EnumEntries<SceneType>())
        if ((e.value >= 1 && e.value <= 52) || (e.value >= 101 && e.value <= 107)) names.emplace_back(e.name);
    return names;
}

// The scene's objects, inactive ones included, in hierarchy order.
void ForEachObject(const engine::Engine& e, const std::function<void(engine::Object*)>& fn) {
    std::function<void(engine::Object*)> walk = [&](engine::Object* o) {
        fn(o);
        for (engine::Object* c : o->children()) walk(c);
    };
    for (engine::Object* root : e.Roots()) walk(root);
}

std::string PathOf(const engine::Object* o) {
    std::string path = o->name;
    for (const engine::Object* p = o->parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

// The animator a state named on `o` plays on: the nearest one up the parent
// chain (an order sits under its character), else the first below.
const engine::Animator* AnimatorFor(const engine::Object* o) {
    for (const engine::Object* p = o; p; p = p->parent())
        if (const auto* a = p->GetComponent<engine::Animator>()) return a;
    return o->GetComponentInChildren<engine::Animator>(true);
}

// A script that declares one present and one missing name of each kind.
class NeedsScript : public StoryTrigger_Base {
public:
    const StoryNeeds& Needs() const override {
        static const StoryNeeds needs{
            {"Here", "Nowhere"},
            {CharacterType::Vezez, CharacterType::Zoredo},
            {"Main Camera", "Nobody"},
            {{CharacterType::Vezez, "Idle_Stop"},
             {CharacterType::Vezez, "Idle_Stp"},
             {CharacterType::Vezez, "Idle_Stop", "Textures/Sprite/Vezez/Sprite_Vezez_Ani"},
             {CharacterType::Vezez, "Idle_Stop", "Textures/Sprite/Nobody/Sprite_Nobody_Ani"}},
            {{CharacterType::Vezez, "Shadow"}, {CharacterType::Vezez, "Tail"}},
            {"Bushes", "Bushez"},
            {"CharJump", "CharJumpp"},
            {"Prefabs/System/CurveList", "Prefabs/System/Nothing"},
        };
        return needs;
    }
};
ENGINE_COMPONENT(NeedsScript);

class ContentCheck : public BootTest {
protected:
    ContentCheck() {
        engine::Layers::LoadTable();  // the game's layers, as the executable reads them
        InstallHUD();
    }

    // Boots `scene`; false (with the failure recorded) when it cannot.
    bool BootScene(const std::string& scene) {
        if (!engine.LoadSceneNow(scene)) {
            ADD_FAILURE() << "scene " << scene << " does not load";
            return false;
        }
        if (!GameLoader::instance) {
            ADD_FAILURE() << "scene " << scene << " has no loader";
            return false;
        }
        return true;
    }

    bool HasObject(const std::string& name) const {
        bool found = false;
        ForEachObject(engine, [&](engine::Object* o) { found = found || o->name == name; });
        return found;
    }
    static bool HasSound(const std::string& name) {
        // Scripts play sounds through the sound player, which plays its child of that name.
        if (KM_EffectSound::instance) return KM_EffectSound::instance->object()->Find(name) != nullptr;
        const engine::AudioClip clip = engine::Audio::LoadClip(name);
        return clip.hasFile || clip.length > 0;
    }
    static bool HasCurve(const std::string& name) { return world::GetCurve(name) != nullptr; }
    static bool HasTemplate(const std::string& path) { return engine::Prefabs::Exists(path); }
    static bool HasCharacterState(CharacterType type, const std::string& state) {
        Actor_Base* actor = GameLoader::instance ? GameLoader::instance->GetActorByType(type) : nullptr;
        const engine::Animator* animator = actor ? AnimatorFor(actor->object()) : nullptr;
        return animator && animator->HasState(state);
    }
    // A state of a controller the scene need not hold, read on a scratch animator.
    bool HasControllerState(const std::string& controller, const std::string& state) {
        engine::Object* scratch = Make("Controller check");
        auto* animator = scratch->AddComponent<engine::Animator>();
        const bool found = animator->SetController(controller) && animator->HasState(state);
        engine::Destroy(scratch);
        return found;
    }

    // Every name a tagged field of a component of the scene holds.
    void CheckTaggedFields(std::vector<std::string>& missing) {
        ForEachObject(engine, [&](engine::Object* o) {
            for (const auto& owned : o->components()) {
                const engine::Component* c = owned.get();
                const engine::ComponentType* type = engine::Registry::Get().FindByType(typeid(*c));
                if (!type) continue;
                for (const engine::FieldInfo& field : type->fields) {
                    if (field.names == engine::NameKind::None || !field.texts) continue;
                    for (const std::string& name : field.texts(c))
                        if (!NameExists(field.names, name, o))
                            missing.push_back(PathOf(o) + " " + type->name + "." + field.name + ": \"" + name + "\"");
                }
            }
        });
    }

    bool NameExists(engine::NameKind kind, const std::string& name, const engine::Object* owner) const {
        switch (kind) {
            case engine::NameKind::Sound: return HasSound(name);
            case engine::NameKind::State: {
                const engine::Animator* animator = AnimatorFor(owner);
                return animator && animator->HasState(name);
            }
            case engine::NameKind::Template: return HasTemplate(name);
            case engine::NameKind::Curve: return HasCurve(name);
            case engine::NameKind::Child: return owner->Find(name) != nullptr;
            case engine::NameKind::Object: return HasObject(name);
            case engine::NameKind::None: return true;
        }
        return true;
    }

    // Every name the scene's story script declares.
    void CheckScriptNeeds(const StoryTrigger_Base& script, std::vector<std::string>& missing) {
        const StoryNeeds& needs = script.Needs();
        auto miss = [&](const std::string& what, const std::string& name) {
            missing.push_back("script: " + what + " \"" + name + "\"");
        };
        for (const std::string& a : needs.anchors)
            if (!script.object()->Find(a)) miss("anchor", a);
        for (CharacterType c : needs.characters)
            if (!GameLoader::instance->GetActorByType(c)) miss("character", engine::EnumName(c));
        for (const std::string& o : needs.objects)
            if (!HasObject(o)) miss("object", o);
        for (const CharacterName& s : needs.states) {
            const bool found = s.controller.empty() ? HasCharacterState(s.character, s.name)
                                                    : HasControllerState(s.controller, s.name);
            if (!found) miss("state of " + engine::EnumName(s.character), s.name);
        }
        for (const CharacterName& s : needs.characterChildren) {
            Actor_Base* actor = GameLoader::instance->GetActorByType(s.character);
            if (!actor || !actor->object()->Find(s.name)) miss("child of " + engine::EnumName(s.character), s.name);
        }
        for (const std::string& s : needs.sounds)
            if (!HasSound(s)) miss("sound", s);
        for (const std::string& s : needs.curves)
            if (!HasCurve(s)) miss("curve", s);
        for (const std::string& s : needs.templates)
            if (!HasTemplate(s)) miss("template", s);
    }
};

TEST_F(ContentCheck, EveryGameSceneBootsCleanly) {
    int scenes = 0;
    for (const std::string& scene : GameScenes()) {
        SCOPED_TRACE(scene);
        engine::LogCapture log;
        if (!BootScene(scene)) continue;
        EXPECT_EQ(engine::EnumName(GameLoader::instance->currentSceneType), scene);
        EXPECT_NE(engine.Find("Main Camera"), nullptr);
        Step(3);
        EXPECT_NE(engine.Find("BgCamera"), nullptr);
        for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
        ++scenes;
    }
    EXPECT_EQ(scenes, 59);
}

TEST_F(ContentCheck, EveryNameAScenesScriptOrComponentsUseIsThere) {
    for (const std::string& scene : GameScenes()) {
        SCOPED_TRACE(scene);
        if (!BootScene(scene)) continue;
        Step();  // the script's start
        std::vector<std::string> missing;
        CheckTaggedFields(missing);
        if (StoryTrigger_Base::instance) CheckScriptNeeds(*StoryTrigger_Base::instance, missing);
        for (const std::string& m : missing) ADD_FAILURE() << "missing " << m;
    }
}

// The check itself: each kind of declared name is looked for where it belongs.
TEST_F(ContentCheck, AMissingNameOfEachKindIsReported) {
    ASSERT_TRUE(BootScene("ForestMushroom"));
    Step();
    auto* script = Make("Checked")->AddComponent<NeedsScript>();
    Make("Here", script->object());
    std::vector<std::string> missing;
    engine::LogCapture log;  // the missing files are logged too
    CheckScriptNeeds(*script, missing);
    EXPECT_EQ(missing, (std::vector<std::string>{
                           "script: anchor \"Nowhere\"", "script: character \"Zoredo\"",
                           "script: object \"Nobody\"", "script: state of Vezez \"Idle_Stp\"",
                           "script: state of Vezez \"Idle_Stop\"",
                           "script: child of Vezez \"Tail\"", "script: sound \"Bushez\"",
                           "script: curve \"CharJumpp\"", "script: template \"Prefabs/System/Nothing\""}));
}

TEST_F(ContentCheck, EveryOwnCodeOfAScenesScriptRunsWithoutALogLine) {
    for (const std::string& scene : GameScenes()) {
        SCOPED_TRACE(scene);
        if (!BootScene(scene)) continue;
        Step();
        StoryTrigger_Base* script = StoryTrigger_Base::instance;
        if (!script) continue;
        const StoryCodeTable codes = script->Codes();
        for (const StoryCode& code : codes) {
            SCOPED_TRACE(code.code);
            engine::LogCapture log;
            script->OnTriggerEvent(code.code, TriggerSource::Story);
            Step(3);
            for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
            if (StoryTrigger_Base::instance != script) break;  // the code left the scene
        }
    }
}

}  // namespace
}  // namespace boot_test
