#pragma once
// The wheat scenes' note spawner: music notes of three kinds float up from
// the spawner one after another for as long as the scene runs. A well-fed
// party now and then gets a big note. The scene's story script starts it.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class MusicNoteGenerator : public engine::Component {
public:
    std::string note01;     // template of the first note kind (resource path)
    std::string note02;     // the second
    std::string note03;     // the third
    float delayMin = 5;     // seconds between two notes, at least...
    float delayMax = 15;    // ...and at most

    // The endless spawning routine; run on the spawner itself.
    engine::Routine IE_RandomGenerator();
    // Starts one more spawning routine (scene bindings).
    void StartGenerate();

    static void Describe(engine::Fields& f) {
        f("note01", &MusicNoteGenerator::note01);
        f("note02", &MusicNoteGenerator::note02);
        f("note03", &MusicNoteGenerator::note03);
        f("delayMin", &MusicNoteGenerator::delayMin);
        f("delayMax", &MusicNoteGenerator::delayMax);
        f.Method("StartGenerate", &MusicNoteGenerator::StartGenerate);
    }

    // Name of a big note; the swing and the smasher look for it.
    static constexpr const char* kBigNoteName = "BigNote";
};
