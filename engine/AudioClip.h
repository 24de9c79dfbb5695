// A sound the audio back ends can play: 16-bit PCM made by our own synthesiser.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Where a clip's samples are read from when the clip does not hold them (a sound baked into a
// file): music streams from it a buffer at a time instead of sitting whole in memory.
class SampleSource {
public:
    virtual ~SampleSource() = default;
    // Whole frames the source holds.
    virtual size_t Frames() const = 0;
    // Checks (and if need be remakes) the samples; call it off the audio thread before streaming.
    virtual void Prepare() const {}
    // Starts that check on a thread of the source's own and returns at once (Prepare then waits
    // for it); until it is done, Read gives silence. A source with nothing to check is ready.
    virtual void PrepareInBackground() const { Prepare(); }
    // Whether Read gives the samples themselves (false: silence while they are checked or made).
    virtual bool Ready() const { return true; }
    // Copies up to `count` frames from frame `first` into `out` (interleaved); returns the frames
    // copied. Safe to call from the audio thread once Prepare or PrepareInBackground has run.
    virtual size_t Read(size_t first, size_t count, int16_t* out) const = 0;
};

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 2;
    // Interleaved samples, channels per frame; empty when `source` holds them instead.
    std::vector<int16_t> samples;
    std::shared_ptr<const SampleSource> source;
    uint64_t id = 0;  // set by the asset registry; lets a back end cache its decoded form

    size_t Frames() const {
        if (channels <= 0) return 0;
        return samples.empty() && source ? source->Frames() : samples.size() / channels;
    }
    double Length() const {
        if (sampleRate <= 0 || channels <= 0) return 0;
        return static_cast<double>(Frames()) / sampleRate;
    }
    // Every sample, held or read whole from the source (a copy either way).
    std::vector<int16_t> LoadSamples() const {
        if (!samples.empty() || !source || channels <= 0) return samples;
        source->Prepare();
        std::vector<int16_t> out(source->Frames() * channels);
        out.resize(source->Read(0, source->Frames(), out.data()) * channels);
        return out;
    }
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
