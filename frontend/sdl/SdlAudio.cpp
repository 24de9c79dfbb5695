#include "frontend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/Log.h"
#include "engine/Math.h"

namespace frontend {

namespace {

constexpr int kRate = 44100;
constexpr int kEffectChannels = 16;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for a tap to sound at once
constexpr int kStreamFrames = 2048;  // music read from its file per step of the mixing loop

std::atomic<bool> gOpen{false};  // SDL_mixer has one music hook: one SdlAudio at a time

int To128(float v) { return static_cast<int>(std::lround(engine::mathf::Clamp01(v) * MIX_MAX_VOLUME)); }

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
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
        const std::string why = std::string("the audio device would not open (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gOpen = false;
        return fail(why);
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kEffectChannels);
    std::unique_ptr<SdlAudio> audio(new SdlAudio(rate, format, channels));
    Mix_HookMusic(&SdlAudio::MixMusic, audio.get());
    return audio;
}

SdlAudio::SdlAudio(int rate, uint16_t format, int channels)
    : rate_(rate),
      format_(format),
      channels_(channels),
      frameBytes_(channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8)),
      channelVolume_(kEffectChannels, 1.0f),
      streamBuffer_(static_cast<size_t>(kStreamFrames) * channels) {}

SdlAudio::~SdlAudio() {
    Mix_HookMusic(nullptr, nullptr);  // returns once the audio thread is out of MixMusic
    Mix_HaltChannel(-1);
    for (auto& [key, c] : cache_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

std::shared_ptr<const SdlAudio::Pcm> SdlAudio::Convert(const engine::AudioClip& clip) const {
    std::vector<int16_t> loaded;
    if (clip.samples.empty()) loaded = clip.LoadSamples();
    const std::vector<int16_t>& samples = clip.samples.empty() ? loaded : clip.samples;
    if (clip.sampleRate <= 0 || clip.channels <= 0 || clip.channels > 8 || samples.empty()) {
        engine::Log::Warning("sound \"" + clip.name + "\" has no playable samples");
        return nullptr;
    }
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, format_,
                           static_cast<Uint8>(channels_), rate_);
    if (!stream) {
        engine::Log::Warning("sound \"" + clip.name + "\" cannot be converted (" + SDL_GetError() + ")");
        return nullptr;
    }
    const size_t whole = samples.size() / clip.channels * clip.channels;  // a torn last frame is dropped
    SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(whole * sizeof(int16_t)));
    SDL_AudioStreamFlush(stream);
    auto pcm = std::make_shared<Pcm>();
    pcm->bytes.resize(static_cast<size_t>(std::max(0, SDL_AudioStreamAvailable(stream))));
    const int got = SDL_AudioStreamGet(stream, pcm->bytes.data(), static_cast<int>(pcm->bytes.size()));
    SDL_FreeAudioStream(stream);
    pcm->bytes.resize(static_cast<size_t>(std::max(0, got)) / frameBytes_ * frameBytes_);
    pcm->frames = pcm->bytes.size() / frameBytes_;
    return pcm;
}

SdlAudio::Cached* SdlAudio::Find(const engine::AudioClipPtr& clip) {
    auto [it, added] = cache_.try_emplace(clip.get());
    Cached& c = it->second;
    if (!added && c.clip.lock() == clip) return c.pcm ? &c : nullptr;
    // New, or a stale slot whose clip's memory now holds another clip.
    if (c.chunk) {
        for (int ch = 0; ch < kEffectChannels; ++ch)
            if (Mix_GetChunk(ch) == c.chunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(c.chunk);
    }
    c = {clip, Convert(*clip), nullptr};
    if (!c.pcm) return nullptr;
    auto* bytes = const_cast<uint8_t*>(c.pcm->bytes.data());
    c.chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(c.pcm->bytes.size()));
    return &c;
}

void SdlAudio::DropStale() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        Cached& c = it->second;
        bool busy = false;
        for (int ch = 0; ch < kEffectChannels && c.chunk; ++ch)
            busy |= Mix_Playing(ch) && Mix_GetChunk(ch) == c.chunk;
        if (!c.clip.expired() || busy) {
            ++it;
            continue;
        }
        if (c.chunk) Mix_FreeChunk(c.chunk);
        it = cache_.erase(it);
    }
}

// ---------------------------------------------------------------- music

int SdlAudio::MusicVolume128() const { return To128(music_.volume * listener_); }

bool SdlAudio::Streams(const engine::AudioClip& clip) const {
    return clip.sampleRate == rate_ && clip.channels == channels_ && format_ == AUDIO_S16SYS &&
           clip.Frames() > 0;
}

size_t SdlAudio::ReadMusic(size_t frames, const uint8_t*& out) {
    Music& m = music_;
    frames = std::min(frames, m.frames - m.frame);
    if (m.pcm) {
        out = m.pcm->bytes.data() + m.frame * static_cast<size_t>(frameBytes_);
        return frames;
    }
    const engine::AudioClip& clip = *m.clip;
    if (!clip.samples.empty()) {
        out = reinterpret_cast<const uint8_t*>(clip.samples.data() + m.frame * clip.channels);
        return frames;
    }
    frames = std::min(frames, static_cast<size_t>(kStreamFrames));
    out = reinterpret_cast<const uint8_t*>(streamBuffer_.data());
    return clip.source->Read(m.frame, frames, streamBuffer_.data());
}

void SdlAudio::MixMusic(void* self, uint8_t* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(self);
    std::lock_guard lock(audio->mutex_);
    // SDL_mixer calls this hook for every buffer it fills, whether music plays or not.
    audio->framesMixed_ += static_cast<uint64_t>(length / audio->frameBytes_);
    Music& m = audio->music_;
    if (!m.playing || (!m.pcm && !m.clip)) return;
    const int volume = audio->MusicVolume128();
    const size_t fb = static_cast<size_t>(audio->frameBytes_);
    size_t out = 0, want = static_cast<size_t>(length);
    while (out < want) {
        if (m.frame >= m.frames) {
            if (!m.loop || m.frames == 0) {
                m.playing = false;
                return;
            }
            m.frame = 0;
        }
        const uint8_t* from = nullptr;
        const size_t got = audio->ReadMusic((want - out) / fb, from);
        if (got == 0) {  // an unreadable file: silence rather than a stuck loop
            m.playing = false;
            return;
        }
        const size_t n = got * fb;
        // Muted music keeps its place: only the mixing is skipped.
        if (volume > 0)
            SDL_MixAudioFormat(stream + out, from, audio->format_, static_cast<Uint32>(n), volume);
        out += n;
        m.frame += got;
    }
}

void SdlAudio::PlayMusic(const engine::AudioClipPtr& clip, double position, bool loop, float volume) {
    std::shared_ptr<const Pcm> pcm;
    engine::AudioClipPtr streamed;
    size_t frames = 0;
    if (clip && Streams(*clip)) {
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
    std::swap(music_.clip,
              streamed);  // the clip let go of is freed here, after the lock, not on the audio thread
    music_.pcm = std::move(pcm);
    music_.frames = frames;
    music_.frame = frame;
    music_.loop = loop;
    music_.volume = volume;
    music_.playing = frames > 0 && (loop || frame < frames);
}

void SdlAudio::StopMusic() {
    engine::AudioClipPtr stopped;  // freed after the lock is let go
    std::lock_guard lock(mutex_);
    music_.playing = false;
    music_.pcm.reset();
    music_.frames = music_.frame = 0;
    stopped.swap(music_.clip);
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
    Cached* c = Find(clip);
    if (!c || !c->chunk) return;
    int ch = Mix_GroupAvailable(-1);
    if (ch < 0) ch = Mix_GroupOldest(-1);  // all busy: the oldest effect gives way
    if (ch < 0 || ch >= kEffectChannels) return;
    channelVolume_[ch] = engine::mathf::Clamp01(volume);
    Mix_Volume(ch, To128(channelVolume_[ch] * listener_));
    Mix_PlayChannel(ch, c->chunk, 0);
}

void SdlAudio::ApplyEffectVolumes() {
    for (int ch = 0; ch < kEffectChannels; ++ch) Mix_Volume(ch, To128(channelVolume_[ch] * listener_));
}

void SdlAudio::SetListenerVolume(float volume) {
    {
        std::lock_guard lock(mutex_);
        listener_ = engine::mathf::Clamp01(volume);
    }
    ApplyEffectVolumes();
}

}  // namespace frontend
