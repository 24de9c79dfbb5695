#include "art/SoundKit.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#include "art/AssetBacklog.h"
#include "art/AssetCatalogue.h"
#include "art/MusicLoops.h"
#include "art/SoundEffects.h"
#include "art/Synth.h"
#include "engine/BackgroundTask.h"
#include "engine/Log.h"

namespace art {

namespace {

// Ids from their own range, so a back end caching by id never confuses our clips with others.
uint64_t NextClipId() {
    static std::atomic<uint64_t> next{0x5A00000000000001ull};
    return next++;
}

// A baked sound's samples, streamed from the file a buffer at a time. Prepare checks the whole
// file once; a damaged one is synthesised again (and written back) and then played from memory.
// Music starts with PrepareInBackground: the check of a long file runs beside the game's start
// instead of in it, and the music is silent until the file is known good, never played broken.
class FileSamples : public engine::SampleSource {
public:
    FileSamples(std::string name, AssetFile::Entry entry, size_t frames, int channels,
                std::function<engine::AudioClipPtr()> remake)
        : name_(std::move(name)),
          entry_(std::move(entry)),
          frames_(frames),
          channels_(channels),
          remake_(std::move(remake)) {}
    ~FileSamples() override {
        checker_.Wait();
        if (fd_ >= 0) close(fd_);
    }

    size_t Frames() const override { return frames_; }

    void Prepare() const override {
        std::call_once(prepared_, [this] {
            if (AssetFile::VerifyPayload(entry_)) fd_ = open(entry_.path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd_ < 0) {
                engine::Log::Warning("sound: the baked sound \"" + name_ + "\" is damaged; making it again");
                engine::AudioClipPtr made = remake_();
                if (made) made_ = made->samples;
                made_.resize(frames_ * channels_);  // the length the clip was announced with
            }
            ready_.store(true, std::memory_order_release);
        });
    }

    void PrepareInBackground() const override {
        std::lock_guard lock(checkerMutex_);
        if (checking_.load() || ready_.load(std::memory_order_acquire)) return;
        checking_ = true;  // before the thread: a Read from now on never waits for the check
        // Without a thread the check is made here, before this returns.
        if (!checker_.Start([this] { Prepare(); })) checking_ = false;
    }

    bool Ready() const override { return ready_.load(std::memory_order_acquire); }

    size_t Read(size_t first, size_t count, int16_t* out) const override {
        if (first >= frames_) return 0;
        count = std::min(count, frames_ - first);
        const size_t frameBytes = sizeof(int16_t) * channels_;
        if (!ready_.load(std::memory_order_acquire)) {
            // Still being checked beside the game: silence meanwhile, without waiting for it.
            if (checking_.load()) {
                std::memset(out, 0, count * frameBytes);
                return count;
            }
            Prepare();
        }
        if (fd_ < 0) {
            std::memcpy(out, made_.data() + first * channels_, count * frameBytes);
            return count;
        }
        return AssetFile::ReadAt(fd_, entry_, first * frameBytes, out, count * frameBytes) ? count : 0;
    }

private:
    std::string name_;
    AssetFile::Entry entry_;
    size_t frames_;
    int channels_;
    std::function<engine::AudioClipPtr()> remake_;
    mutable std::once_flag prepared_;
    mutable std::atomic<bool> ready_{false};  // fd_ or made_ set, published by Prepare
    mutable std::atomic<bool> checking_{false};
    mutable std::mutex checkerMutex_;
    mutable engine::BackgroundTask checker_;
    mutable int fd_ = -1;
    mutable std::vector<int16_t> made_;
};

// The samples of a sound with no baked file: synthesised after the first frame, from the asset
// backlog, or at once when they are wanted first (Prepare). A music loop's length is known before
// it is made; an effect's once it is.
class RecipeSamples : public engine::SampleSource, public std::enable_shared_from_this<RecipeSamples> {
public:
    RecipeSamples(std::optional<size_t> frames, int channels, std::function<engine::AudioClipPtr()> make)
        : frames_(frames), channels_(channels), make_(std::move(make)) {}

    size_t Frames() const override {
        if (frames_) return *frames_;
        Prepare();
        return samples_.size() / channels_;
    }

    void Prepare() const override {
        std::call_once(made_, [this] {
            if (engine::AudioClipPtr clip = make_()) samples_ = std::move(clip->samples);
            if (frames_) samples_.resize(*frames_ * channels_);  // the length it was announced with
            ready_.store(true, std::memory_order_release);
        });
    }

    // Wanted soon (music about to play): first in the backlog, silent until made.
    void PrepareInBackground() const override {
        if (Ready()) return;
        AssetBacklog::Add(
            [weak = weak_from_this()] {
                if (auto self = weak.lock()) self->Prepare();
            },
            true);
    }

    bool Ready() const override { return ready_.load(std::memory_order_acquire); }

    size_t Read(size_t first, size_t count, int16_t* out) const override {
        const size_t frameBytes = sizeof(int16_t) * channels_;
        if (!Ready()) {
            // Not made yet: silence meanwhile. Never made here: this may be the audio thread.
            if (!frames_ || first >= *frames_) return 0;
            count = std::min(count, *frames_ - first);
            std::memset(out, 0, count * frameBytes);
            return count;
        }
        const size_t frames = samples_.size() / channels_;
        if (first >= frames) return 0;
        count = std::min(count, frames - first);
        std::memcpy(out, samples_.data() + first * channels_, count * frameBytes);
        return count;
    }

private:
    const std::optional<size_t> frames_;
    const int channels_;
    const std::function<engine::AudioClipPtr()> make_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_{false};  // samples_ made, published by Prepare
    mutable std::vector<int16_t> samples_;
};

struct ClipKind {
    static constexpr uint32_t KIND = 0x444E4F53;  // "SOND"
    static constexpr const char* FOLDER = "sounds";

    static void Name(engine::AudioClip& c, std::string name) {
        c.name = std::move(name);
        c.id = NextClipId();
    }

    static std::pair<const void*, uint64_t> Encode(const engine::AudioClip& c, std::vector<uint8_t>& meta) {
        PutMeta(meta, int32_t{c.sampleRate});
        PutMeta(meta, int32_t{c.channels});
        const size_t whole = c.channels > 0 ? c.samples.size() / c.channels * c.channels : 0;
        return {c.samples.data(), whole * sizeof(int16_t)};
    }

    static engine::AudioClipPtr Decode(const std::string& name, const AssetFile::Entry& entry,
                                       std::function<engine::AudioClipPtr()> remake) {
        int32_t rate = 0, channels = 0;
        size_t at = 0;
        if (!TakeMeta(entry.meta, at, rate) || !TakeMeta(entry.meta, at, channels)) return nullptr;
        if (rate <= 0 || channels <= 0 || channels > 8) return nullptr;
        const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels);
        if (entry.payloadSize % frameBytes != 0) return nullptr;
        auto clip = std::make_shared<engine::AudioClip>();
        clip->sampleRate = rate;
        clip->channels = channels;
        Name(*clip, name);
        clip->source = std::make_shared<FileSamples>(name, entry, entry.payloadSize / frameBytes, channels,
                                                     std::move(remake));
        return clip;
    }

    // Every sound of ours is 44.1 HERTZ stereo: the shell is whole before its samples are made.
    static engine::AudioClipPtr Later(const std::string& name, std::function<engine::AudioClipPtr()> make) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->sampleRate = Synth::SAMPLE_RATE;
        clip->channels = 2;
        Name(*clip, name);
        std::optional<size_t> frames;
        if (std::optional<LoopInfo> loop = SoundKit::Loop(name)) frames = loop->Frames(Synth::SAMPLE_RATE);
        auto source = std::make_shared<RecipeSamples>(frames, clip->channels, std::move(make));
        AssetBacklog::Add([weak = std::weak_ptr<const RecipeSamples>(source)] {
            if (auto samples = weak.lock()) samples->Prepare();
        });
        clip->source = std::move(source);
        return clip;
    }

    // A short silent clip, so a typo is heard as nothing rather than a crash.
    static engine::AudioClipPtr Placeholder(const std::string& name) {
        engine::Log::Warning("sound: no clip named \"" + name + "\"; playing silence");
        engine::AudioClipPtr clip = Synth::ForSeconds(0.05).ToClip(name, 0);
        clip->id = NextClipId();
        return clip;
    }
};

using Catalogue = AssetCatalogue<engine::AudioClip, ClipKind>;

struct Sounds {
    Catalogue catalogue;
    std::map<std::string, std::optional<LoopInfo>, std::less<>> loops;
};

Sounds& TheSounds() {
    static Sounds sounds = [] {
        SoundRecipes list;
        SoundEffects::AddRecipes(list);
        MusicLoops::AddRecipes(list);
        Catalogue::Recipes recipes;
        std::map<std::string, std::optional<LoopInfo>, std::less<>> loops;
        for (SoundRecipe& recipe : list) {
            loops.emplace(recipe.name, recipe.loop);
            recipes.emplace(std::move(recipe.name), std::move(recipe.make));
        }
        return Sounds{Catalogue(std::move(recipes)), std::move(loops)};
    }();
    return sounds;
}

}  // namespace

engine::AudioClipPtr SoundKit::Make(std::string_view name) { return TheSounds().catalogue.Make(name); }
engine::AudioClipPtr SoundKit::Get(std::string_view name) { return TheSounds().catalogue.Get(name); }
bool SoundKit::Bake(std::string_view name) { return TheSounds().catalogue.Bake(name); }
void SoundKit::Forget() { TheSounds().catalogue.Forget(); }
bool SoundKit::Has(std::string_view name) { return TheSounds().catalogue.Has(name); }
std::vector<std::string> SoundKit::Names() { return TheSounds().catalogue.Names(); }

std::optional<LoopInfo> SoundKit::Loop(std::string_view name) {
    auto found = TheSounds().loops.find(name);
    if (found == TheSounds().loops.end()) return std::nullopt;
    return found->second;
}

}  // namespace art
