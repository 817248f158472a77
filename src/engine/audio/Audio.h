#pragma once
// Sound: clips by name from content/audio/ and the output they are played
// on. Headless runs (the default) record every start with its time instead of
// making sound; the window build switches to the SDL2_mixer output.
//
// content/audio/clips.json declares clip lengths in seconds ({"Door": 0.8});
// a clip whose file is missing plays as silence of that length.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FieldValue;
class LoadContext;

// A clip by name. Cheap to copy; an empty name is no clip.
struct AudioClip {
    std::string name;
    float length = 0;     // seconds
    bool hasFile = false; // false: plays as silence
    bool empty() const { return name.empty(); }
    bool operator==(const AudioClip& o) const { return name == o.name; }
};

// Content reads a clip by its name: "Door".
bool ReadField(const FieldValue& v, AudioClip& out, LoadContext& ctx);

namespace Audio {

constexpr double kSamplesPerSecond = 44100.0;  // rate of delays given in samples

// The clip of that name (length from clips.json, else from a WAV file's
// header); a name with neither file nor declared length gives a clip of
// length 0 (logged once).
AudioClip LoadClip(std::string_view name);

// One sound start as the recording output saw it.
struct PlayRecord {
    std::string clip;
    double time = 0;      // game seconds at which it started (a delay counted exactly)
    float volume = 1;
    bool loop = false;
    std::string source;   // path of the source's object
};
// Starts recorded so far in this run (recording output only).
const std::vector<PlayRecord>& Recorded();
void ClearRecorded();

// Switches this run's output to SDL2_mixer; without an audio device it keeps
// the recording output and says so in one log line. True when sound is live.
bool UseMixerOutput();
void UseRecordingOutput();
bool IsRecording();

}  // namespace Audio

}  // namespace engine
