// Bakes every picture and sound of the game into an asset folder, so the game reads them instead
// of drawing and synthesising them on its way to the first frame. Run by the build:
//   quorvane_bake_assets FOLDER
// Files already baked by this build of the art are kept; files of assets that no longer exist
// are removed. Exits 1 when an asset could not be written.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "art/ArtKit.h"
#include "art/AssetStore.h"
#include "art/SoundKit.h"
#include "engine/BackgroundTask.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    art::AssetStore::SetDirectory(argv[1]);
    std::vector<std::function<bool()>> jobs;
    std::set<std::string> wanted;
    for (const std::string& name : art::ArtKit::Names()) {
        jobs.push_back([name] { return art::ArtKit::Bake(name); });
        wanted.insert(art::AssetStore::PathFor("sprites", name));
    }
    for (const std::string& name : art::SoundKit::Names()) {
        jobs.push_back([name] { return art::SoundKit::Bake(name); });
        wanted.insert(art::AssetStore::PathFor("sounds", name));
    }

    std::atomic<size_t> next{0};
    std::atomic<int> failed{0};
    const unsigned threads =
        engine::BackgroundTask::THREADS ? std::clamp(std::thread::hardware_concurrency(), 1u, 6u) : 1u;
    std::vector<engine::BackgroundTask> pool(threads);
    for (engine::BackgroundTask& t : pool)
        t.Start([&] {
            for (size_t i; (i = next++) < jobs.size();)
                if (!jobs[i]()) ++failed;
        });
    for (engine::BackgroundTask& t : pool) t.Wait();

    std::error_code ec;
    for (const char* folder : {"sprites", "sounds"}) {
        const fs::path dir = fs::path(argv[1]) / folder;
        for (const auto& file : fs::directory_iterator(dir, ec))
            if (!wanted.count(file.path().string())) fs::remove(file.path(), ec);
    }
    if (failed > 0) {
        std::fprintf(stderr, "quorvane_bake_assets: %d assets could not be written to %s\n", failed.load(),
                     argv[1]);
        return 1;
    }
    return 0;
}
