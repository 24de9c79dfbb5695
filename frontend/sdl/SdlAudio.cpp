#include "frontend/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

#include "engine/BackgroundTask.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace frontend {

namespace {

constexpr int CHANNELS = AudioFeed::CHANNELS;

std::atomic<bool> gOpen{false};  // the game has one sound device: one SdlAudio at a time

// A device closing on a thread of its own. Never destroyed: a close may still be under way when
// the process exits, and the operating system ends it there.
struct Closing {
    std::mutex mutex;
    engine::BackgroundTask task;
    bool quitSubsystem = false;  // the closed device's hold on SDL's audio, let go of by the next Open
};
Closing& Background() {
    static auto* closing = new Closing;
    return *closing;
}

}  // namespace

void SdlAudio::FinishClosing() {
    Closing& c = Background();
    std::lock_guard lock(c.mutex);
    c.task.Wait();
    if (c.quitSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    c.quitSubsystem = false;
}

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (gOpen.exchange(true)) return fail("the audio device is already open");
    FinishClosing();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        gOpen = false;
        return fail(std::string("no audio device (") + SDL_GetError() + ")");
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    SDL_AudioSpec want{}, got{};
    want.freq = audio->rate_;
    want.format = AUDIO_S16SYS;
    want.channels = CHANNELS;
    want.samples = BUFFER_FRAMES;
    want.callback = &SdlAudio::Callback;
    want.userdata = audio->feed_.get();
    // No changes allowed: SDL converts to whatever the hardware takes, so the mixer always
    // writes 16-bit stereo at 44.1 HERTZ.
    audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (audio->device_ == 0) {
        const std::string why = std::string("the audio device would not open (") + SDL_GetError() + ")";
        audio.reset();
        return fail(why);
    }
    audio->bufferFrames_ = got.samples;
    const char* driver = SDL_GetCurrentAudioDriver();
    audio->closesInBackground_ = !driver || std::strcmp(driver, "disk") != 0;
    SDL_PauseAudioDevice(audio->device_, 0);
    return audio;
}

SdlAudio::SdlAudio() : feed_(std::make_shared<AudioFeed>()) {}

SdlAudio::~SdlAudio() {
    // The device may play on a little while it closes: silence, and nothing of ours it could read.
    feed_->Silence();
    if (device_ != 0 && closesInBackground_) {
        CloseInBackground();
    } else {
        if (device_ != 0) SDL_CloseAudioDevice(device_);  // returns once the audio thread is gone
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    gOpen = false;
}

void SdlAudio::CloseInBackground() {
    Closing& c = Background();
    std::lock_guard lock(c.mutex);
    // The feed goes with the device: the audio thread may still fill a buffer until it is gone.
    // Without a thread to close it on, it is closed here, and SDL's audio let go of as after a
    // close in the caller.
    if (!c.task.Start([device = device_, feed = feed_] { SDL_CloseAudioDevice(device); })) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    c.quitSubsystem = true;
}

void SdlAudio::Callback(void* feed, uint8_t* stream, int length) {
    const size_t frames = static_cast<size_t>(std::max(0, length)) / (sizeof(int16_t) * CHANNELS);
    static_cast<AudioFeed*>(feed)->Fill(reinterpret_cast<int16_t*>(stream), frames);
}

bool SdlAudio::InDeviceFormat(const engine::AudioClip& clip) const {
    return clip.sampleRate == rate_ && clip.channels == CHANNELS && clip.Frames() > 0;
}

std::shared_ptr<const SdlAudio::Pcm> SdlAudio::Convert(const engine::AudioClip& clip) const {
    std::vector<int16_t> loaded;
    if (clip.samples.empty()) loaded = clip.LoadSamples();
    const std::vector<int16_t>& samples = clip.samples.empty() ? loaded : clip.samples;
    if (clip.sampleRate <= 0 || clip.channels <= 0 || clip.channels > 8 || samples.empty()) {
        engine::Log::Warning("sound \"" + clip.name + "\" has no playable samples");
        return nullptr;
    }
    const size_t whole = samples.size() / clip.channels * clip.channels;  // a torn last frame is dropped
    if (clip.sampleRate == rate_ && clip.channels == CHANNELS)
        return std::make_shared<const Pcm>(samples.begin(),
                                           samples.begin() + static_cast<std::ptrdiff_t>(whole));
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels),
                                                 clip.sampleRate, AUDIO_S16SYS, CHANNELS, rate_);
    if (!stream) {
        engine::Log::Warning("sound \"" + clip.name + "\" cannot be converted (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(whole * sizeof(int16_t)));
    SDL_AudioStreamFlush(stream);
    auto pcm = std::make_shared<Pcm>(static_cast<size_t>(std::max(0, SDL_AudioStreamAvailable(stream))) /
                                     sizeof(int16_t));
    const int got = SDL_AudioStreamGet(stream, pcm->data(), static_cast<int>(pcm->size() * sizeof(int16_t)));
    SDL_FreeAudioStream(stream);
    pcm->resize(static_cast<size_t>(std::max(0, got)) / (sizeof(int16_t) * CHANNELS) * CHANNELS);
    if (pcm->empty()) return nullptr;
    return pcm;
}

SdlAudio::Cached* SdlAudio::Find(const engine::AudioClipPtr& clip) {
    auto [it, added] = cache_.try_emplace(clip.get());
    Cached& c = it->second;
    if (!added && c.clip.lock() == clip) return c.pcm ? &c : nullptr;
    // New, or a stale slot whose clip's memory now holds another clip: its old samples are
    // silenced before they are let go of here, on this thread.
    if (c.pcm) feed_->StopEffect(c.pcm->data());
    c = {clip, Convert(*clip)};
    return c.pcm ? &c : nullptr;
}

void SdlAudio::DropStale() {
    std::erase_if(cache_, [&](const auto& entry) {
        const Cached& c = entry.second;
        return c.clip.expired() && !(c.pcm && feed_->EffectPlaying(c.pcm->data()));
    });
}

// ---------------------------------------------------------------- music

void SdlAudio::PlayMusic(const engine::AudioClipPtr& clip, double position, bool loop, float volume) {
    AudioFeed::Music music;
    if (clip && InDeviceFormat(*clip)) {
        music.frames = clip->Frames();
        if (!clip->samples.empty()) {
            music.samples = clip->samples.data();
        } else {
            clip->source->PrepareInBackground();  // checked beside the game, never on the audio thread
            music.source = clip->source.get();
        }
        music.keep = clip;
    } else if (const Cached* c = clip ? Find(clip) : nullptr) {
        music.samples = c->pcm->data();
        music.frames = c->pcm->size() / CHANNELS;
        music.keep = c->pcm;
    }
    size_t frame = 0;
    if (music.frames > 0 && std::isfinite(position) && position > 0) {
        double at = position * rate_;
        if (loop) at = std::fmod(at, static_cast<double>(music.frames));
        frame = static_cast<size_t>(std::min(at, static_cast<double>(music.frames)));
    }
    feed_->PlayMusic(std::move(music), frame, loop, volume);
}

void SdlAudio::StopMusic() { feed_->StopMusic(); }

bool SdlAudio::MusicPlaying() const { return feed_->MusicPlaying(); }

double SdlAudio::MusicPosition() const { return static_cast<double>(feed_->MusicFrame()) / rate_; }

void SdlAudio::SetMusicVolume(float volume) { feed_->SetMusicVolume(volume); }

// ---------------------------------------------------------------- effects and the listener

void SdlAudio::PlayEffect(const engine::AudioClipPtr& clip, float volume) {
    if (!clip) return;
    if (++playsSinceSweep_ >= 64) {
        playsSinceSweep_ = 0;
        DropStale();
    }
    if (const Cached* c = Find(clip)) feed_->PlayEffect(c->pcm->data(), c->pcm->size() / CHANNELS, volume);
}

void SdlAudio::SetListenerVolume(float volume) {
    listener_ = engine::mathf::Clamp01(volume);
    feed_->SetListenerVolume(listener_);
}

}  // namespace frontend
