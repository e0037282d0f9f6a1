// The audio engine's bookkeeping: effect ids, paused states, volumes and the trace of every call.
#include "engine/audio.h"

#include <algorithm>
#include <vector>

#include "engine/float_text.h"

namespace eng {

namespace {

// Shortest form that reads back the same float: 0.5, 1, 0.25.
std::string compact(float v) {
    return shortestText(v);
}

// Limits a volume to 0 to 1: -0.5 becomes 0 and 1.7 becomes 1.
float clampVolume(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace

Audio::Audio(AudioBackend& backend, std::function<std::string(const std::string&)> resolve,
             std::function<void(const std::string&)> trace)
    : backend_(backend), resolve_(std::move(resolve)), trace_(std::move(trace)) {}

// ---- music ---------------------------------------------------------------------------------

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    // The trace gets the name as the caller gave it, before it is resolved to a path.
    if (trace_) trace_("music play " + file + (loop ? " loop" : " once"));
    const std::string path = resolve_ ? resolve_(file) : file;
    backend_.playMusic(path, loop);
    // Set after the backend call, so an exception from resolving or playing leaves the old state
    // in place.
    music_ = MusicState::Playing;
    musicLoop_ = loop;
}

void Audio::pauseBackgroundMusic() {
    if (trace_) trace_("music pause");
    // Asks the method and not music_, which still says Playing after a one-time track has run out.
    // Such a track is not marked Paused, so a later resume does nothing.
    if (isBackgroundMusicPlaying()) {
        backend_.pauseMusic();
        music_ = MusicState::Paused;
    }
}

void Audio::resumeBackgroundMusic() {
    if (trace_) trace_("music resume");
    if (music_ == MusicState::Paused) {
        backend_.resumeMusic();
        music_ = MusicState::Playing;
    }
}

void Audio::stopBackgroundMusic() {
    if (trace_) trace_("music stop");
    // A one-time track that ended by itself still counts as Playing here, so the backend gets a
    // stop for it too.
    if (music_ != MusicState::Stopped) backend_.stopMusic();
    music_ = MusicState::Stopped;
}

bool Audio::isBackgroundMusicPlaying() const {
    if (music_ != MusicState::Playing) return false;
    // Looping music has no end of its own, so the backend is asked about one-time tracks alone.
    return musicLoop_ || !backend_.musicFinished();
}

void Audio::setBackgroundMusicVolume(float v) {
    // The trace shows the value asked for, not the limited one: 1.5 is traced as 1.5 but sets 1.
    if (trace_) trace_("music volume " + compact(v));
    musicVolume_ = clampVolume(v);
    backend_.setMusicVolume(musicVolume_);
}

// ---- effects -------------------------------------------------------------------------------

void Audio::forgetEnded() {
    // Nothing here is told when an effect ends, so the methods that act on effects call this first
    // and do not address a sound that is over.
    std::erase_if(effects_, [this](const auto& e) { return !backend_.effectAlive(e.first); });
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    forgetEnded();
    // Ids rise with each start, which lets sortedIds restore the starting order by sorting
    // numbers.
    const unsigned id = nextId_++;
    if (trace_) trace_("effect play " + file + " id=" + std::to_string(id) + (loop ? " loop" : " once"));
    const std::string path = resolve_ ? resolve_(file) : file;
    backend_.playEffect(id, path, loop, pitch, pan, gain);
    // Entered after the backend has started it; entered earlier, an exception would leave an
    // effect on record that never played.
    effects_[id] = Effect{false, loop};
    return id;
}

void Audio::pauseEffect(unsigned id) {
    if (trace_) trace_("effect pause " + std::to_string(id));
    forgetEnded();
    auto it = effects_.find(id);
    // An unknown, ended or already paused effect is passed over, so the backend does not hear the
    // same pause twice.
    if (it == effects_.end() || it->second.paused) return;
    backend_.pauseEffect(id);
    it->second.paused = true;
}

void Audio::resumeEffect(unsigned id) {
    if (trace_) trace_("effect resume " + std::to_string(id));
    forgetEnded();
    auto it = effects_.find(id);
    if (it == effects_.end() || !it->second.paused) return;
    backend_.resumeEffect(id);
    it->second.paused = false;
}

void Audio::stopEffect(unsigned id) {
    if (trace_) trace_("effect stop " + std::to_string(id));
    forgetEnded();
    auto it = effects_.find(id);
    if (it == effects_.end()) return;
    backend_.stopEffect(id);
    // With the entry gone, a second stop of this id is traced but does not reach the backend.
    effects_.erase(it);
}

namespace {
// The backend hears about effects in the order they were started, whatever the map's order.
std::vector<unsigned> sortedIds(const auto& effects) {
    std::vector<unsigned> ids;
    ids.reserve(effects.size());
    for (const auto& e : effects) ids.push_back(e.first);
    std::sort(ids.begin(), ids.end());
    return ids;
}
}  // namespace

void Audio::pauseAllEffects() {
    if (trace_) trace_("effect pause-all");
    forgetEnded();
    for (unsigned id : sortedIds(effects_)) {
        // The ids come from this same map, so the lookup finds an entry and does not create one.
        Effect& e = effects_[id];
        if (e.paused) continue;
        backend_.pauseEffect(id);
        e.paused = true;
    }
}

void Audio::resumeAllEffects() {
    if (trace_) trace_("effect resume-all");
    forgetEnded();
    for (unsigned id : sortedIds(effects_)) {
        Effect& e = effects_[id];
        if (!e.paused) continue;
        backend_.resumeEffect(id);
        e.paused = false;
    }
}

void Audio::resumeEffects(const std::vector<unsigned>& ids) {
    if (trace_) {
        std::string line = "effect resume";
        // Gives "effect resume 3,5,8"; an empty list leaves just the two words.
        for (size_t i = 0; i < ids.size(); ++i) line += (i ? "," : " ") + std::to_string(ids[i]);
        trace_(line);
    }
    forgetEnded();
    // Follows the caller's order, unlike resumeAllEffects. An id given twice is resumed once,
    // since after the first time it is no longer paused.
    for (unsigned id : ids) {
        auto it = effects_.find(id);
        if (it == effects_.end() || !it->second.paused) continue;
        backend_.resumeEffect(id);
        it->second.paused = false;
    }
}

void Audio::stopAllEffects() {
    if (trace_) trace_("effect stop-all");
    forgetEnded();
    // Paused effects are stopped as well; the map is cleared after the loop, in one go.
    for (unsigned id : sortedIds(effects_)) backend_.stopEffect(id);
    effects_.clear();
}

void Audio::setEffectsVolume(float v) {
    if (trace_) trace_("effect volume " + compact(v));
    effectsVolume_ = clampVolume(v);
    backend_.setEffectsVolume(effectsVolume_);
}

std::vector<unsigned> Audio::playingEffects() {
    forgetEnded();
    std::vector<unsigned> ids = sortedIds(effects_);
    // Paused ones are left out, so the result can be kept and handed to resumeEffects after a
    // pause of everything, without waking those paused before.
    std::erase_if(ids, [this](unsigned id) { return effects_[id].paused; });
    return ids;
}

bool Audio::effectPaused(unsigned id) const {
    // Being const, this does not drop ended effects first, so it answers from the last recorded
    // state.
    auto it = effects_.find(id);
    return it != effects_.end() && it->second.paused;
}

}  // namespace eng
