#pragma once
// A world for tap tests: the game's layer table, a main camera that shows
// 100 screen pixels per world unit with the origin at the screen's centre, a
// tap router, and characters that write down what the router asks of them.
#include <string>
#include <vector>

#include "core/KM_EffectSound.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/store/Content.h"
#include "engine/base/Input.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "support/EngineTest.h"
#include "world/Actor_Base.h"
#include "world/InputReceiver.h"

namespace taptest {

// A character that records the router's calls as "Vezez:selected",
// "Vezez:pick Basket" and "Vezez:walk".
class ProbeActor : public Actor_Base {
public:
    std::vector<std::string>* log = nullptr;
    engine::Vec3 lastWalk;

    void OnSelected() override {
        Actor_Base::OnSelected();
        Write("selected");
    }
    void OrderPickUpObject(engine::Object* target) override { Write("pick " + (target ? target->name : "?")); }
    void OnInputMoveCharacter(engine::Vec3 point) override {
        lastWalk = point;
        Write("walk");
    }

private:
    void Write(const std::string& what) {
        if (log) log->push_back(object()->name + ":" + what);
    }
};

class TapWorld : public test::EngineTest {
protected:
    TapWorld() {
        engine::Content::SetRoot(HW_CONTENT_DIR);
        engine::Layers::LoadTable();
        engine::Object* cam = Make("Main Camera");
        cam->tag = "MainCamera";
        cam->localPosition = {0, 0, -10};
        cam->AddComponent<engine::Camera>()->orthographicSize = 3.6f;  // 720 px over 7.2 units
        router = Make("Input Receiver")->AddComponent<InputReceiver>();
        router->Initialize();
    }
    ~TapWorld() override { Actor_Base::curSelectedActor.reset(); }

    static engine::Vec2 ScreenOf(engine::Vec2 world) { return {640 + world.x * 100, 360 + world.y * 100}; }

    // A press and a release at a world point; the router acts on the release.
    void TapAt(engine::Vec2 world) {
        engine::Input::InjectTap(ScreenOf(world));
        Step(2);
    }

    // An object on `layer` with a box collider of `size` centred at (x, y, z).
    engine::Object* Box(const std::string& name, const char* layer, engine::Vec3 at, engine::Vec2 size = {2, 2},
                        engine::Object* parent = nullptr) {
        engine::Object* o = Make(name, parent);
        o->SetLayerByName(layer);
        o->localPosition = at;
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        return o;
    }

    ProbeActor* Character(const std::string& name, const char* layer, engine::Vec3 at, engine::Object* parent = nullptr) {
        auto* actor = Box(name, layer, at, {1, 2}, parent)->AddComponent<ProbeActor>();
        actor->log = &log;
        return actor;
    }

    // A sound-effect player with one child per sound; what it played is read with SoundsPlayed.
    KM_EffectSound* SoundPlayer(std::initializer_list<const char*> sounds) {
        engine::Object* o = Make("EffectSound");
        auto* player = o->AddComponent<KM_EffectSound>();
        for (const char* name : sounds)
            Make(name, o)->AddComponent<engine::AudioSource>()->clip = engine::AudioClip{name, 0.5f, false};
        engine::Audio::ClearRecorded();
        return player;
    }
    // The clips started since the last call.
    std::vector<std::string> SoundsPlayed() {
        std::vector<std::string> names;
        for (const engine::Audio::PlayRecord& r : engine::Audio::Recorded()) names.push_back(r.clip);
        engine::Audio::ClearRecorded();
        return names;
    }

    InputReceiver* router = nullptr;
    std::vector<std::string> log;
};

}  // namespace taptest
