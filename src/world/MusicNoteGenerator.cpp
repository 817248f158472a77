/*
 * Spawns notes in an endless routine: wait, pick one of three kinds, place the note at the
 * spawner, roll for a big one and give it a single push. The kind selects both template and force,
 * so kind 1 means note02 pushed with {150, 200}.
 */
#include "world/MusicNoteGenerator.h"

#include "core/GameSaveData.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Random.h"
#include "world/FieldCatch.h"

ENGINE_COMPONENT(MusicNoteGenerator);

namespace {

constexpr float kBigNoteScale = 1.8f;
constexpr int kBigNoteMiddlePercent = 7;
constexpr int kBigNoteHighPercent = 15;
// The push each kind gets once, newtons over one physics step.
constexpr engine::Vec2 kNoteForce[3] = {{120, 180}, {150, 200}, {200, 200}};

}  // namespace

void MusicNoteGenerator::StartGenerate() { StartRoutine(IE_RandomGenerator()); }

engine::Routine MusicNoteGenerator::IE_RandomGenerator() {
    for (;;) {
        // The wait leads the loop so that each continue below passes through it again; a missing
        // save or template skips one note and does not end the spawning.
        co_await engine::Wait(engine::Random::Range(delayMin, delayMax));
        int kind = engine::Random::Range(0, 3);
        // The big-note odds come from the save's hunger: no save, no notes.
        if (!GameSaveData::instance) continue;
        const std::string& path = kind == 0 ? note01 : kind == 1 ? note02 : note03;
        engine::Object* note = path.empty() ? nullptr : engine::Instantiate(path);
        if (!note) continue;
        note->name = "Note";
        note->SetPosition(object()->position());
        engine::Rigidbody2D* body = note->GetComponent<engine::Rigidbody2D>();
        float torque;
        if (world::RollBigCatch(kBigNoteMiddlePercent, kBigNoteHighPercent)) {
            note->name = kBigNoteName;
            // Multiplies the template's own scale, so differently sized kinds keep their
            // proportions.
            note->localScale = note->localScale * kBigNoteScale;
            torque = static_cast<float>(engine::Random::Range(-30, 30));
        } else {
            torque = static_cast<float>(engine::Random::Range(-1, 1));
        }
        // A note without a body still appears, but gets no push or spin.
        if (body) {
            body->AddTorque(torque);
            body->AddForce(kNoteForce[kind]);
        }
    }
}
