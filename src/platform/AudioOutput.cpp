/*
 * Holds the one sound device that requests go to, and implements the headless recorder that can
 * take its place. Get() falls back to a silent output when nothing is installed, so callers need
 * no null check. In the recorder, each request becomes an Event that Add() stamps with the clocks
 * and appends.
 */
#include "platform/AudioOutput.h"

#include "platform/AudioListener.h"
#include "platform/Time.h"

namespace {
// Sources may be destroyed during static teardown, after the slot; they then get silence.
struct OutputSlot {
    std::unique_ptr<IAudioOutput> output;
    bool alive = true;
    ~OutputSlot() {
        output.reset();
        alive = false;
    }
};
OutputSlot& Slot() {
    static OutputSlot slot;
    return slot;
}
SilentAudioOutput& Silence() {
    static SilentAudioOutput* silence = new SilentAudioOutput;  // never destroyed, see above
    return *silence;
}
}  // namespace

namespace AudioOutput {
void Set(std::unique_ptr<IAudioOutput> output) {
    OutputSlot& slot = Slot();
    // Free the old device before the new one opens.
    slot.output.reset();
    slot.output = std::move(output);
    // The listener sends only changes, so a device installed later must be told the current volume
    // here. At 1 nothing is sent, and a fresh recorder starts empty.
    if (slot.output && AudioListener::volume != 1.0f) slot.output->SetMasterVolume(AudioListener::volume);
}

IAudioOutput& Get() {
    OutputSlot& slot = Slot();
    return slot.alive && slot.output ? *slot.output : Silence();
}
}  // namespace AudioOutput

RecordingAudioOutput* InstallRecordingAudioOutput() {
    auto recorder = std::make_unique<RecordingAudioOutput>();
    // Taken before the move, which leaves recorder null. The pointer is good until the next
    // AudioOutput::Set destroys the recorder.
    RecordingAudioOutput* raw = recorder.get();
    AudioOutput::Set(std::move(recorder));
    return raw;
}

void RecordingAudioOutput::Add(Event e) {
    e.time = Time::unscaledTime;
    e.gameTime = Time::time;
    e.frame = Time::frameCount;
    // Only Play carries a name; the other requests are matched by id with a name remembered from
    // an earlier play, and stay unnamed if there is none.
    if (e.sourceName.empty())
        for (const auto& [id, name] : names_)
            if (id == e.sourceId) e.sourceName = name;
    // Dropped in halves, so that each request costs the same on average.
    if (events_.size() >= 2 * KEPT_EVENTS) {
        // At 8192 events the oldest 4096 go, so 4097 remain once the new one is added.
        events_.erase(events_.begin(), events_.begin() + std::ptrdiff_t(KEPT_EVENTS));
        forgotten_ += KEPT_EVENTS;
    }
    events_.push_back(std::move(e));
}

// A renamed source keeps its place in names_, so trimming drops those whose entries were added
// longest ago. At 512 names the first 256 go.
void RecordingAudioOutput::RememberName(uint64_t sourceId, const std::string& sourceName) {
    for (auto& [id, name] : names_)
        if (id == sourceId) {
            name = sourceName;
            return;
        }
    if (names_.size() >= 2 * KEPT_SOURCE_NAMES)
        names_.erase(names_.begin(), names_.begin() + std::ptrdiff_t(KEPT_SOURCE_NAMES));
    names_.emplace_back(sourceId, sourceName);
}

void RecordingAudioOutput::Play(const AudioPlayRequest& r) {
    // Done before Add, so that a later Stop or SetVolume for this id can be given the name.
    RememberName(r.sourceId, r.sourceName);
    Event e;
    e.kind = Kind::Play;
    e.sourceId = r.sourceId;
    e.sourceName = r.sourceName;
    e.clipName = r.clip ? r.clip->name() : "";
    e.oneShot = r.oneShot;
    e.loop = r.loop;
    e.muted = r.muted;
    e.volume = r.volume;
    Add(std::move(e));
}

void RecordingAudioOutput::Stop(uint64_t sourceId) {
    Event e;
    e.kind = Kind::Stop;
    e.sourceId = sourceId;
    Add(std::move(e));
}

void RecordingAudioOutput::SetMute(uint64_t sourceId, bool muted) {
    Event e;
    e.kind = Kind::Mute;
    e.sourceId = sourceId;
    e.muted = muted;
    Add(std::move(e));
}

void RecordingAudioOutput::SetVolume(uint64_t sourceId, float volume) {
    Event e;
    e.kind = Kind::Volume;
    e.sourceId = sourceId;
    e.volume = volume;
    Add(std::move(e));
}

void RecordingAudioOutput::SetMasterVolume(float volume) {
    Event e;
    e.kind = Kind::MasterVolume;
    e.volume = volume;
    Add(std::move(e));
}

// Returns copies, which stay valid when Add later trims events_. An empty name matches every clip.
std::vector<RecordingAudioOutput::Event> RecordingAudioOutput::plays(const std::string& clipName) const {
    std::vector<Event> out;
    for (const Event& e : events_)
        if (e.kind == Kind::Play && (clipName.empty() || e.clipName == clipName)) out.push_back(e);
    return out;
}
