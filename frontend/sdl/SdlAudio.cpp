#include "frontend/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/Math.h"

namespace frontend {

namespace {

constexpr int kChannels = AudioMixer::kChannels;

std::atomic<bool> gOpen{false};  // the game has one sound device: one SdlAudio at a time

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (gOpen.exchange(true)) return fail("the audio device is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        gOpen = false;
        return fail(std::string("no audio device (") + SDL_GetError() + ")");
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    SDL_AudioSpec want{}, got{};
    want.freq = audio->rate_;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudio::Callback;
    want.userdata = audio.get();
    // No changes allowed: SDL converts to whatever the hardware takes, so the mixer always
    // writes 16-bit stereo at 44.1 kHz.
    audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (audio->device_ == 0) {
        const std::string why = std::string("the audio device would not open (") + SDL_GetError() + ")";
        audio.reset();
        return fail(why);
    }
    audio->bufferFrames_ = got.samples;
    SDL_PauseAudioDevice(audio->device_, 0);
    return audio;
}

SdlAudio::SdlAudio()
    : gathered_(static_cast<size_t>(kStreamFrames) * kChannels),
      ahead_(static_cast<size_t>(kStreamFrames) * kChannels) {}

SdlAudio::~SdlAudio() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // returns once the audio thread is gone
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

bool SdlAudio::InDeviceFormat(const engine::AudioClip& clip) const {
    return clip.sampleRate == rate_ && clip.channels == kChannels && clip.Frames() > 0;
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
    auto pcm = std::make_shared<Pcm>();
    if (clip.sampleRate == rate_ && clip.channels == kChannels) {
        pcm->samples.assign(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(whole));
        pcm->frames = whole / kChannels;
        return pcm;
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels),
                                                 clip.sampleRate, AUDIO_S16SYS, kChannels, rate_);
    if (!stream) {
        engine::Log::Warning("sound \"" + clip.name + "\" cannot be converted (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(whole * sizeof(int16_t)));
    SDL_AudioStreamFlush(stream);
    const size_t frameBytes = sizeof(int16_t) * kChannels;
    pcm->samples.resize(static_cast<size_t>(std::max(0, SDL_AudioStreamAvailable(stream))) / sizeof(int16_t));
    const int got = SDL_AudioStreamGet(stream, pcm->samples.data(),
                                       static_cast<int>(pcm->samples.size() * sizeof(int16_t)));
    SDL_FreeAudioStream(stream);
    pcm->frames = static_cast<size_t>(std::max(0, got)) / frameBytes;
    pcm->samples.resize(pcm->frames * kChannels);
    if (pcm->frames == 0) return nullptr;
    return pcm;
}

SdlAudio::Cached* SdlAudio::Find(const engine::AudioClipPtr& clip) {
    auto [it, added] = cache_.try_emplace(clip.get());
    Cached& c = it->second;
    if (!added && c.clip.lock() == clip) return c.pcm ? &c : nullptr;
    // New, or a stale slot whose clip's memory now holds another clip: its old samples are
    // silenced before they are let go of here, on this thread.
    if (c.pcm) {
        std::lock_guard lock(mutex_);
        mixer_.Stop(c.pcm->samples.data());
    }
    c = {clip, Convert(*clip)};
    return c.pcm ? &c : nullptr;
}

void SdlAudio::DropStale() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        Cached& c = it->second;
        bool busy = false;
        if (c.clip.expired() && c.pcm) {
            std::lock_guard lock(mutex_);
            busy = mixer_.Playing(c.pcm->samples.data());
        }
        if (!c.clip.expired() || busy) {
            ++it;
            continue;
        }
        it = cache_.erase(it);
    }
}

// ---------------------------------------------------------------- the audio thread

void SdlAudio::Callback(void* self, uint8_t* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(self);
    const size_t frames = static_cast<size_t>(std::max(0, length)) / (sizeof(int16_t) * kChannels);
    auto* out = reinterpret_cast<int16_t*>(stream);
    std::lock_guard lock(audio->mutex_);
    audio->framesMixed_ += frames;
    for (size_t done = 0; done < frames;) {
        const size_t n = std::min(frames - done, static_cast<size_t>(kStreamFrames));
        audio->Fill(out + done * kChannels, n);
        done += n;
    }
}

void SdlAudio::Fill(int16_t* out, size_t frames) {
    const float gain = engine::mathf::Clamp01(music_.volume * listener_);
    const bool music = GatherMusic(frames, gain);
    mixer_.Mix(out, frames, music ? gathered_.data() : nullptr, gain);
}

size_t SdlAudio::ReadMusic(size_t frames, const int16_t*& out) {
    Music& m = music_;
    frames = std::min(frames, m.frames - m.frame);
    if (m.pcm) {
        out = m.pcm->samples.data() + m.frame * kChannels;
        return frames;
    }
    const engine::AudioClip& clip = *m.clip;
    if (!clip.samples.empty()) {
        out = clip.samples.data() + m.frame * kChannels;
        return frames;
    }
    // Streamed: served from the last step read from the file, the next step read when it runs out.
    if (m.frame < aheadFirst_ || m.frame >= aheadFirst_ + aheadFrames_) {
        aheadFirst_ = m.frame;
        aheadFrames_ = clip.source->Read(
            m.frame, std::min(m.frames - m.frame, static_cast<size_t>(kStreamFrames)), ahead_.data());
        if (aheadFrames_ == 0) return 0;
    }
    out = ahead_.data() + (m.frame - aheadFirst_) * kChannels;
    return std::min(frames, aheadFirst_ + aheadFrames_ - m.frame);
}

bool SdlAudio::GatherMusic(size_t frames, float gain) {
    Music& m = music_;
    if (!m.playing || (!m.pcm && !m.clip)) return false;
    const bool audible = gain > 0;
    size_t got = 0;
    while (got < frames) {
        if (m.frame >= m.frames) {
            if (!m.loop || m.frames == 0) {
                m.playing = false;
                break;
            }
            m.frame = 0;
        }
        // Muted music keeps its place without being read: only the mixing is skipped.
        const int16_t* from = nullptr;
        const size_t n = audible ? ReadMusic(frames - got, from) : std::min(frames - got, m.frames - m.frame);
        if (n == 0) {  // an unreadable file: silence rather than a stuck loop
            m.playing = false;
            break;
        }
        if (audible) std::memcpy(gathered_.data() + got * kChannels, from, n * kChannels * sizeof(int16_t));
        got += n;
        m.frame += n;
    }
    if (!audible) return false;
    std::fill(gathered_.begin() + static_cast<std::ptrdiff_t>(got * kChannels),
              gathered_.begin() + static_cast<std::ptrdiff_t>(frames * kChannels), int16_t{0});
    return got > 0;
}

// ---------------------------------------------------------------- music

void SdlAudio::PlayMusic(const engine::AudioClipPtr& clip, double position, bool loop, float volume) {
    std::shared_ptr<const Pcm> pcm;
    engine::AudioClipPtr streamed;
    size_t frames = 0;
    if (clip && InDeviceFormat(*clip)) {
        if (clip->samples.empty()) clip->source->Prepare();  // checks the file here, not on the audio thread
        streamed = clip;
        frames = clip->Frames();
    } else if (Cached* c = clip ? Find(clip) : nullptr) {
        pcm = c->pcm;
        frames = pcm->frames;
    }
    size_t frame = 0;
    if (frames > 0 && std::isfinite(position) && position > 0) {
        double at = position * rate_;
        if (loop) at = std::fmod(at, static_cast<double>(frames));
        frame = static_cast<size_t>(std::min(at, static_cast<double>(frames)));
    }
    std::lock_guard lock(mutex_);
    // What was let go of is freed when this returns, after the lock, not on the audio thread.
    std::swap(music_.clip, streamed);
    std::swap(music_.pcm, pcm);
    music_.frames = frames;
    music_.frame = frame;
    music_.loop = loop;
    music_.volume = volume;
    music_.playing = frames > 0 && (loop || frame < frames);
    aheadFrames_ = 0;
}

void SdlAudio::StopMusic() {
    engine::AudioClipPtr clip;  // freed after the lock is let go
    std::shared_ptr<const Pcm> pcm;
    std::lock_guard lock(mutex_);
    music_.playing = false;
    music_.frames = music_.frame = 0;
    clip.swap(music_.clip);
    pcm.swap(music_.pcm);
    aheadFrames_ = 0;
}

bool SdlAudio::MusicPlaying() const {
    std::lock_guard lock(mutex_);
    return music_.playing;
}

double SdlAudio::MusicPosition() const {
    std::lock_guard lock(mutex_);
    if (!music_.playing || rate_ <= 0) return 0;
    return static_cast<double>(music_.frame) / rate_;
}

uint64_t SdlAudio::FramesMixed() const {
    std::lock_guard lock(mutex_);
    return framesMixed_;
}

void SdlAudio::SetMusicVolume(float volume) {
    std::lock_guard lock(mutex_);
    music_.volume = volume;
}

// ---------------------------------------------------------------- effects and the listener

void SdlAudio::PlayEffect(const engine::AudioClipPtr& clip, float volume) {
    if (!clip) return;
    if (++playsSinceSweep_ >= 64) {
        playsSinceSweep_ = 0;
        DropStale();
    }
    const Cached* c = Find(clip);
    if (!c) return;
    std::lock_guard lock(mutex_);
    mixer_.Play(c->pcm->samples.data(), c->pcm->frames, engine::mathf::Clamp01(volume));
}

void SdlAudio::SetListenerVolume(float volume) {
    std::lock_guard lock(mutex_);
    listener_ = engine::mathf::Clamp01(volume);
    mixer_.SetListenerVolume(listener_);
}

}  // namespace frontend
