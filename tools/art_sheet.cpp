// Dumps every sprite as a PAM picture (and, with --sounds, every sound as a WAV) into a folder,
// timing each first draw, so the art can be looked at and listened to off the game.
// Build by hand: g++ -std=c++20 -O2 -I. tools/art_sheet.cpp build-art/libart.a build-art/libengine.a
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "art/ArtKit.h"
#include "art/SoundKit.h"

namespace {

void WritePam(const std::string& path, const engine::Sprite& s) {
    std::ofstream out(path, std::ios::binary);
    out << "P7\nWIDTH " << s.width << "\nHEIGHT " << s.height << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    out.write(reinterpret_cast<const char*>(s.pixels.data()), static_cast<std::streamsize>(s.pixels.size()));
}

void WriteWav(const std::string& path, const engine::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(clip.samples.size() * 2);
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(clip.channels));
    u32(static_cast<uint32_t>(clip.sampleRate));
    u32(static_cast<uint32_t>(clip.sampleRate * clip.channels * 2));
    u16(static_cast<uint16_t>(clip.channels * 2));
    u16(16);
    out << "data";
    u32(bytes);
    out.write(reinterpret_cast<const char*>(clip.samples.data()), bytes);
}

double Millis(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "/tmp/art";
    bool sounds = argc > 2 && std::strcmp(argv[2], "--sounds") == 0;
    double total = 0;
    for (const std::string& name : art::ArtKit::Names()) {
        auto start = std::chrono::steady_clock::now();
        engine::SpritePtr sprite = art::ArtKit::Make(name);  // drawn here, timed: not read from the store
        double ms = Millis(start);
        total += ms;
        std::printf("sprite %-24s %4dx%-4d ppu %6.1f  %7.2f ms\n", name.c_str(), sprite->width, sprite->height,
                    sprite->pixelsPerUnit, ms);
        WritePam(dir + "/" + name + ".pam", *sprite);
    }
    std::printf("sprites total %.1f ms\n", total);
    if (!sounds) return 0;
    total = 0;
    for (const std::string& name : art::SoundKit::Names()) {
        auto start = std::chrono::steady_clock::now();
        engine::AudioClipPtr clip = art::SoundKit::Make(name);
        double ms = Millis(start);
        total += ms;
        std::printf("sound  %-24s %6.2f s  %7.2f ms\n", name.c_str(), clip->Length(), ms);
        WriteWav(dir + "/" + name + ".wav", *clip);
    }
    std::printf("sounds total %.1f ms\n", total);
    return 0;
}
