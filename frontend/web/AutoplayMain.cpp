// The bot's games in WebAssembly under node, without a page: `node quorvane_autoplay.js GAMES
// SEED [SKILL]` prints the same one-line summary as `quorvane --headless --autoplay --games GAMES
// --seed SEED --skill SKILL` on the desktop, so the two builds can be held to the same game.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "frontend/headless/HeadlessRunner.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/services/Services.h"
#include "platform/AppSettings.h"
#include "platform/MemorySettingsStore.h"
#include "scenes/Boot.h"

namespace {

bool ReadNumber(const char* text, long min, long max, long* out) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (!*text || *end || n < min || n > max) return false;
    *out = n;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long games = 0, seed = 0, skill = 100;
    if (argc < 3 || argc > 4 || !ReadNumber(argv[1], 1, 100000, &games) || !ReadNumber(argv[2], 0, 0x7fffffffL, &seed) ||
        (argc == 4 && !ReadNumber(argv[3], 0, 100, &skill))) {
        std::fprintf(stderr, "usage: quorvane_autoplay GAMES SEED [SKILL 0-100]\n");
        return 2;
    }
    // Warnings go where the desktop's go; the summary alone is on standard output.
    engine::Log::SetSink([](engine::LogLevel, const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    // No network: as on the desktop without a time server, the timed rewards never come ready.
    platform::AppSettings settings;
    platform::MemorySettingsStore store;
    game::Services& s = game::Services::Get();
    s.store = &store;
    s.settings = &settings;

    engine::World world;
    world.random.Seed(static_cast<uint64_t>(seed));
    {
        platform::SettingsStore::Transaction start(&store);
        scenes::Boot(world);
    }
    game::AutoPlayer bot(world, static_cast<int>(games), static_cast<float>(skill) / 100.0f);
    constexpr long long STUCK_FRAMES = 60LL * 60 * 30;  // half an hour of play without a game ending
    while (!bot.Done()) {
        bot.BeforeFrame();
        world.Tick(frontend::HeadlessRunner::FRAME);
        if (bot.FramesSinceProgress() > STUCK_FRAMES) {
            std::fprintf(stderr, "quorvane_autoplay: the bot is stuck after %d games, waiting for %s\n", bot.summary().games,
                         bot.Waiting().c_str());
            return 1;
        }
    }
    std::printf("%s\n", bot.summary().Json().c_str());
    return 0;
}
