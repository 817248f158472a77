/*
 * Turns clip names into files and lengths, and play requests on sources into timed starts and
 * stops on one of two outputs. Schedule stamps a start time on the source and lists it with the
 * engine's AudioSystem; a start without delay happens at once, a delayed one waits for Update at
 * the end of a frame. Update then ends clips and passes on volume changes. Ends are reckoned from
 * game time and clip length, not from the sound device, so both outputs keep the same timing.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/store/Content.h"
#include "engine/scene/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/time/Time.h"
#include "engine/scene/detail/FieldValue.h"

namespace engine {

namespace {

// Slack in seconds for time comparisons. Ten steps of 0.1 sum to slightly less than 1.0, and
// without the slack a clip due to end at 1.0 would run one update longer.
constexpr double kTimeEpsilon = 1e-6;
// Tried in this order, so a .wav wins over an .ogg of the same name. WavLength can measure only
// the .wav.
const char* const kExtensions[] = {".wav", ".ogg", ".mp3"};

// Seconds of sound in a PCM WAV file, or a negative value when it is not one.
double WavLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return -1;
    uint32_t byteRate = 0;
    // Walks the chunks until "data" turns up; the bound keeps a file of endless tiny chunks from
    // holding up the load.
    for (int guard = 0; guard < 64; ++guard) {
        char id[4];
        uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) return -1;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return -1;
            std::memcpy(&byteRate, fmt + 8, 4);
            // Skips what is left of the chunk after the 16 bytes read. Chunks are padded to an
            // even length, hence the extra byte for odd sizes: 18 skips 2, 19 skips 4.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(id, "data", 4) == 0) {
            // Bytes of sound over bytes per second: 88200 at 176400 gives 0.5. The rate is still 0
            // if no "fmt " chunk came first, which counts as unreadable.
            return byteRate ? static_cast<double>(size) / byteRate : -1;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return -1;
}

struct ClipIndex {
    // The transparent comparator lets LoadClip look up a string_view without building a string.
    std::map<std::string, float, std::less<>> declared;
};

const ClipIndex& Index() {
    // One index per content root, read on first use and then kept, so later edits to the JSON are
    // not picked up. The entry exists before the file is read, so a malformed file is reported
    // once and then counts as empty.
    static std::map<std::string, ClipIndex> byRoot;
    auto [it, added] = byRoot.try_emplace(Content::Root());
    if (added) {
        if (auto path = Content::Resolve("audio/clips.json"); path && std::filesystem::exists(*path)) {
            auto text = Content::ReadJsonText("audio/clips.json");
            auto doc = nlohmann::json::parse(text ? *text : "", nullptr, false);
            if (doc.is_discarded() || !doc.is_object()) {
                Log::Error("content: audio/clips.json must be {\"ClipName\": seconds, ...}");
            } else {
                for (auto e = doc.begin(); e != doc.end(); ++e) {
                    if (e->is_number() && e->get<double>() >= 0) it->second.declared[e.key()] = e->get<float>();
                    else Log::Error("content: audio/clips.json: length of \"" + e.key() + "\" is not a number of seconds");
                }
            }
        }
    }
    return it->second;
}

std::optional<std::string> ClipFile(std::string_view name) {
    // The name becomes part of a path, so it is checked before any file is looked for.
    if (name.empty() || !Content::IsSafeRelativePath(name)) return std::nullopt;
    for (const char* ext : kExtensions) {
        auto path = Content::Resolve("audio/" + std::string(name) + ext);
        if (path && std::filesystem::is_regular_file(*path)) return path;
    }
    return std::nullopt;
}

}  // namespace

// --- outputs ---

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts the clip; returns a voice id (or -1 when nothing sounds).
    virtual int Start(const AudioClip& clip, double at, float volume, bool loop, const AudioSource& source) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool Recording() const { return false; }
    // Kept in the base so that Recorded() works with either output; the mixer never adds to it. It
    // goes away with its output when the output is switched.
    std::vector<Audio::PlayRecord> record;
};

namespace {

class RecordingOutput : public AudioOutput {
public:
    int Start(const AudioClip& clip, double at, float volume, bool loop, const AudioSource& source) override {
        // Stores the scheduled time, not the time of the update that noticed it: a start due at
        // 1.25 and begun in a frame at 1.27 is recorded as 1.25.
        record.push_back({clip.name, at, volume, loop, source.object() ? source.object()->Path() : ""});
        return static_cast<int>(record.size());
    }
    void SetVolume(int, float) override {}
    void Stop(int) override {}
    bool Recording() const override { return true; }
};

class MixerOutput : public AudioOutput {
public:
    static std::unique_ptr<MixerOutput> Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("audio: no audio device (") + SDL_GetError() + "); sounds are recorded, not played");
            return nullptr;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::Warning(std::string("audio: cannot open the mixer (") + Mix_GetError() + "); sounds are recorded, not played");
            // Undoes the successful init above, since no MixerOutput will exist to do it in its
            // destructor.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_AllocateChannels(32);
        return std::unique_ptr<MixerOutput>(new MixerOutput());
    }
    ~MixerOutput() override {
        // Channels must fall silent before their chunks are freed, and the chunks must go before
        // the mixer closes.
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    int Start(const AudioClip& clip, double, float volume, bool loop, const AudioSource&) override {
        Mix_Chunk* chunk = Chunk(clip);
        if (!chunk) return -1;  // silence of the clip's length
        // The first -1 asks for any free channel; with all 32 busy the call returns -1 and the
        // clip goes unheard. The loop count is -1 for endless and 0 for a single pass.
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        // The channel is known only after the start, so its volume is set here. A volume of 0.5
        // becomes 64 of 128, and values outside 0 to 1 are clamped.
        if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        return channel;
    }
    void SetVolume(int voice, float volume) override {
        if (voice >= 0) Mix_Volume(voice, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    void Stop(int voice) override {
        // The test matters: SDL_mixer takes channel -1 to mean all channels, so a silent source
        // would otherwise stop every sound. SetVolume needs it for the same reason.
        if (voice >= 0) Mix_HaltChannel(voice);
    }

private:
    MixerOutput() = default;
    Mix_Chunk* Chunk(const AudioClip& clip) {
        auto it = chunks.find(clip.name);
        if (it != chunks.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        if (auto path = ClipFile(clip.name)) {
            chunk = Mix_LoadWAV(path->c_str());
            if (!chunk) Log::Warning("audio: cannot read " + *path + ": " + Mix_GetError());
        }
        // Failures are cached as null too, so a missing or unreadable file is tried once per
        // output.
        chunks[clip.name] = chunk;
        return chunk;
    }
    std::map<std::string, Mix_Chunk*> chunks;
};

}  // namespace

// Schedules starts, follows volumes and ends clips for one engine.
class AudioSystem : public System {
public:
    AudioSystem() : output(std::make_unique<RecordingOutput>()) {}
    ~AudioSystem() override {
        // Sources may outlive the system. With the flag cleared, their destructors do not call
        // back into it.
        for (AudioSource* s : active) s->bScheduled = false;
    }

    static AudioSystem& Get() { return Engine::Get().GetSystem<AudioSystem>(); }
    double Now() const { return Engine::Get().time; }

    void Add(AudioSource* s) {
        if (std::find(active.begin(), active.end(), s) == active.end()) active.push_back(s);
    }
    void Remove(AudioSource* s) { active.erase(std::remove(active.begin(), active.end(), s), active.end()); }

    void Begin(AudioSource& s) {
        s.bStarted = true;
        // Clip and volume are copied so that Update can tell when the source's fields change
        // during play.
        s.playingClip = s.clip;
        s.sentVolume = s.volume;
        s.voice = output->Start(s.clip, s.startAt, s.volume, s.loop, s);
    }
    // Leaves the source in the active list; callers remove it. That lets SetOutput call this while
    // looping over the list.
    void End(AudioSource& s) {
        if (s.bStarted) output->Stop(s.voice);
        s.bStarted = false;
        s.bScheduled = false;
        s.voice = -1;
    }

    void OnEndFrame() override { Update(); }
    void Update() {
        double now = Now();
        // Works on a copy because Remove changes the active list during the loop.
        std::vector<AudioSource*> list = active;
        for (AudioSource* s : list) {
            if (!s->bScheduled) {
                Remove(s);
                continue;
            }
            if (!s->bStarted) {
                // A source begun here goes on to the checks below, so a clip of length 0 starts
                // and ends in the same update.
                if (now + kTimeEpsilon >= s->startAt) Begin(*s);
                else continue;
            }
            // Clips compare by name. The new clip does not start by itself; it needs another Play.
            if (!(s->clip == s->playingClip)) {  // a new clip stops the old one
                End(*s);
                Remove(s);
                continue;
            }
            // Counted from the scheduled start: a 0.8 second clip due at 2.0 ends at the first
            // update from 2.8 on, even if it began a little late.
            if (!s->loop && now + kTimeEpsilon >= s->startAt + s->playingClip.length) {
                End(*s);
                Remove(s);
                continue;
            }
            if (s->volume != s->sentVolume) {
                s->sentVolume = s->volume;
                output->SetVolume(s->voice, s->volume);
            }
        }
    }

    void SetOutput(std::unique_ptr<AudioOutput> o) {
        // Voice ids mean something only to the output that gave them, so everything is ended on
        // the old one first. Delayed starts still waiting are dropped as well.
        for (AudioSource* s : active) End(*s);
        active.clear();
        output = std::move(o);
    }

    std::unique_ptr<AudioOutput> output;
    std::vector<AudioSource*> active;  // sources with a pending or sounding clip
};

// --- clips ---

AudioClip Audio::LoadClip(std::string_view name) {
    AudioClip clip;
    clip.name = std::string(name);
    if (name.empty()) return clip;
    auto file = ClipFile(name);
    clip.hasFile = file.has_value();
    const ClipIndex& index = Index();
    // A declared length wins over the file's own: with 0.8 declared, a 1.2 second WAV is cut off
    // at 0.8 unless it loops.
    if (auto it = index.declared.find(name); it != index.declared.end()) {
        clip.length = it->second;
    } else if (file) {
        double seconds = WavLength(*file);
        if (seconds >= 0) clip.length = static_cast<float>(seconds);
        else Log::Warning("audio: clip \"" + clip.name + "\" needs a length in audio/clips.json");
    } else {
        Log::Warning("audio: no clip \"" + clip.name + "\" (no file and no declared length)");
    }
    return clip;
}

bool ReadField(const FieldValue& v, AudioClip& out, LoadContext& ctx) {
    if (v.json.is_null()) {
        // Null clears the clip and counts as a valid value. A name that finds nothing is accepted
        // too, with length 0.
        out = {};
        return true;
    }
    if (!v.json.is_string()) {
        detail::ReportBadValue(ctx, "a clip name");
        return false;
    }
    out = Audio::LoadClip(v.json.get<std::string>());
    return true;
}

const std::vector<Audio::PlayRecord>& Audio::Recorded() { return AudioSystem::Get().output->record; }
void Audio::ClearRecorded() { AudioSystem::Get().output->record.clear(); }

bool Audio::UseMixerOutput() {
    // Opened before anything is switched, so on failure the current output and its sounding clips
    // carry on.
    auto mixer = MixerOutput::Open();
    if (!mixer) return false;
    AudioSystem::Get().SetOutput(std::move(mixer));
    return true;
}

void Audio::UseRecordingOutput() { AudioSystem::Get().SetOutput(std::make_unique<RecordingOutput>()); }
bool Audio::IsRecording() { return AudioSystem::Get().output->Recording(); }

// --- sources ---

ENGINE_COMPONENT(AudioSource);

AudioSource::~AudioSource() {
    if (bScheduled)
        if (Engine* e = Engine::Current()) {
            AudioSystem& sys = e->GetSystem<AudioSystem>();
            sys.End(*this);
            sys.Remove(this);
        }
}

void AudioSource::Describe(Fields& f) {
    f("clip", &AudioSource::clip);
    f("volume", &AudioSource::volume);
    f("loop", &AudioSource::loop);
}

void AudioSource::Schedule(double delaySeconds) {
    AudioSystem& sys = AudioSystem::Get();
    if (!object() || !object()->activeInHierarchy() || !enabled()) {
        Log::Warning("audio: cannot play a source that is switched off (" + (object() ? object()->Path() : "") + ")");
        return;
    }
    // A source has one voice at most, so playing again cuts off the running clip or replaces a
    // waiting start.
    sys.End(*this);
    if (clip.empty()) return;
    // Negative delays count as none.
    startAt = sys.Now() + std::max(0.0, delaySeconds);
    bScheduled = true;
    sys.Add(this);
    // Starts now instead of at the end of the frame, so a Stop later in the same frame still
    // leaves a record of the start.
    if (delaySeconds <= 0) sys.Begin(*this);
}

void AudioSource::Play() { Schedule(0); }
void AudioSource::PlayDelayed(float seconds) { Schedule(seconds); }
// 22050 samples make a delay of 0.5 seconds.
void AudioSource::PlayDelayedSamples(uint64_t samples) { Schedule(static_cast<double>(samples) / Audio::kSamplesPerSecond); }

void AudioSource::Stop() {
    if (!bScheduled) return;
    AudioSystem& sys = AudioSystem::Get();
    sys.End(*this);
    sys.Remove(this);
}

bool AudioSource::isPlaying() const {
    if (!bScheduled) return false;
    if (loop) return true;
    // Tests the clock itself, as Update may not have run yet: a 0.8 second clip started at 2.0
    // reports false from 2.8 on, even while still listed.
    return Engine::Get().time + kTimeEpsilon < startAt + (bStarted ? playingClip.length : clip.length) ||
           !bStarted;  // waiting out its delay
}

// Switching off also cancels a delayed start, and nothing here resumes it when the source is
// enabled again.
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
