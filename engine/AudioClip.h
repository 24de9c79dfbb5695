// A sound the audio back ends can play: 16-bit PCM made by our own synthesiser.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 2;
    // Interleaved samples, channels per frame.
    std::vector<int16_t> samples;
    uint64_t id = 0;  // set by the asset registry; lets a back end cache its decoded form

    double Length() const {
        if (sampleRate <= 0 || channels <= 0) return 0;
        return static_cast<double>(samples.size() / channels) / sampleRate;
    }
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
