// The baked asset store: what the build bakes is what the recipes draw, a run reads it instead of
// drawing, and a missing, stale, cut-short or damaged file is made again and written back, never
// shown or played broken.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "art/AssetBacklog.h"
#include "art/AssetFile.h"
#include "art/AssetStore.h"
#include "art/SoundKit.h"
#include "tests/common/TempFolder.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;
using art::ArtKit;
using art::AssetFile;
using art::AssetStore;
using art::SoundKit;

// Points both kits at a fresh store for one test, and back at the build's afterwards.
class AssetStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = AssetStore::Directory();
        AssetStore::SetDirectory(folder_.path().string());
        Forget();
        engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override {
        engine::Log::SetSink({});
        AssetStore::SetDirectory(previous_);
        Forget();
    }
    static void Forget() {
        ArtKit::Forget();
        SoundKit::Forget();
    }
    static std::string SpriteFile(const std::string& name) { return AssetStore::PathFor("sprites", name); }
    static std::string SoundFile(const std::string& name) { return AssetStore::PathFor("sounds", name); }

    TempFolder folder_;
    std::string previous_;
    std::vector<std::string> log_;
};

std::string Bytes(const std::string& path) { return ReadFile(path); }
void Overwrite(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Ways a file in the store goes bad; each must lead to the recipe's own asset.
struct Damage {
    const char* what;
    std::function<void(const std::string& path)> apply;
};

const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages = {
        {"a flipped byte in the bulk",
         [](const std::string& p) {
             std::string b = Bytes(p);
             b[b.size() - 5] ^= 0x5A;
             Overwrite(p, b);
         }},
        {"a flipped byte in the header",
         [](const std::string& p) {
             std::string b = Bytes(p);
             b[20] ^= 0x01;
             Overwrite(p, b);
         }},
        {"cut short",
         [](const std::string& p) {
             std::string b = Bytes(p);
             Overwrite(p, b.substr(0, b.size() / 2));
         }},
        {"grown", [](const std::string& p) { Overwrite(p, Bytes(p) + "extra"); }},
        {"empty", [](const std::string& p) { Overwrite(p, ""); }},
        {"not an asset at all", [](const std::string& p) { Overwrite(p, std::string(4096, 'x')); }},
    };
    return damages;
}

TEST_F(AssetStoreTest, AMissingPictureIsDrawnBakedAndThenReadFromTheFile) {
    ASSERT_FALSE(fs::exists(SpriteFile("ball")));
    const engine::SpritePtr drawn = ArtKit::Get("ball");
    EXPECT_FALSE(drawn->pixels.empty());  // made here: held in memory
    ASSERT_TRUE(fs::exists(SpriteFile("ball")));

    Forget();
    const engine::SpritePtr read = ArtKit::Get("ball");
    EXPECT_TRUE(read->pixels.empty()) << "a baked picture is read when uploaded, not at start";
    ASSERT_NE(read->source, nullptr);
    const engine::SpritePtr made = ArtKit::Make("ball");
    EXPECT_EQ(read->width, made->width);
    EXPECT_EQ(read->height, made->height);
    EXPECT_EQ(read->pixelsPerUnit, made->pixelsPerUnit);
    EXPECT_EQ(read->pivot, made->pivot);
    EXPECT_TRUE(read->LoadPixels() == made->pixels);
    EXPECT_TRUE(log_.empty());
}

TEST_F(AssetStoreTest, SlicedPicturesKeepTheirBordersThroughTheFile) {
    ASSERT_TRUE(ArtKit::Bake("panel"));
    const engine::SpritePtr read = ArtKit::Get("panel"), made = ArtKit::Make("panel");
    ASSERT_TRUE(made->Sliced());
    EXPECT_EQ(read->borderLeft, made->borderLeft);
    EXPECT_EQ(read->borderBottom, made->borderBottom);
    EXPECT_EQ(read->borderRight, made->borderRight);
    EXPECT_EQ(read->borderTop, made->borderTop);
}

TEST_F(AssetStoreTest, ADamagedPictureIsDrawnAgainAndWrittenBack) {
    const engine::SpritePtr made = ArtKit::Make("icon_play");
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.what);
        ASSERT_TRUE(ArtKit::Bake("icon_play"));
        damage.apply(SpriteFile("icon_play"));
        Forget();
        const engine::SpritePtr got = ArtKit::Get("icon_play");
        EXPECT_EQ(got->width, made->width);
        EXPECT_EQ(got->height, made->height);
        EXPECT_TRUE(got->LoadPixels() == made->pixels);
        // Written back whole: the next run reads it from the file again.
        Forget();
        const engine::SpritePtr again = ArtKit::Get("icon_play");
        EXPECT_TRUE(again->pixels.empty());
        EXPECT_TRUE(again->LoadPixels() == made->pixels);
    }
}

TEST_F(AssetStoreTest, AFileOfAnotherBuildOrAnotherAssetIsNotUsed) {
    const engine::SpritePtr ring = ArtKit::Make("ring");
    ASSERT_TRUE(ArtKit::Bake("ring"));
    // Same picture, baked by another build of the art: stale.
    const std::string path = SpriteFile("ring");
    {
        Forget();
        const engine::SpritePtr read = ArtKit::Get("ring");
        ASSERT_TRUE(read->pixels.empty());
    }
    const std::string good = Bytes(path);
    ASSERT_TRUE(AssetFile::Write(path, 0x54525053, "ring", {}, ring->pixels.data(), ring->pixels.size(),
                                 AssetFile::BuildStamp() + 1));
    EXPECT_FALSE(AssetFile::Open(path, 0x54525053, "ring").has_value());
    Forget();
    EXPECT_TRUE(ArtKit::Get("ring")->LoadPixels() == ring->pixels);
    EXPECT_EQ(Bytes(path), good) << "the stale file is replaced by this build's";

    // Another picture's file under this name (copied by hand): refused by name.
    ASSERT_TRUE(ArtKit::Bake("ball"));
    fs::copy_file(SpriteFile("ball"), path, fs::copy_options::overwrite_existing);
    Forget();
    EXPECT_TRUE(ArtKit::Get("ring")->LoadPixels() == ring->pixels);
}

TEST_F(AssetStoreTest, AMissingSoundIsSynthesisedBakedAndThenStreamedFromTheFile) {
    const engine::AudioClipPtr made = SoundKit::Make("music_standard");
    const engine::AudioClipPtr first = SoundKit::Get("music_standard");
    EXPECT_FALSE(fs::exists(SoundFile("music_standard"))) << "made after the first frame, not when asked for";
    first->source->Prepare();
    EXPECT_TRUE(fs::exists(SoundFile("music_standard"))) << "and written back once made";
    Forget();
    const engine::AudioClipPtr read = SoundKit::Get("music_standard");
    EXPECT_TRUE(read->samples.empty()) << "a baked sound is streamed, never held whole";
    EXPECT_EQ(read->Frames(), made->Frames());
    EXPECT_DOUBLE_EQ(read->Length(), made->Length());
    EXPECT_NE(read->id, made->id);

    // Streamed a buffer at a time, from anywhere in the clip, it is the synthesised loop exactly.
    read->source->Prepare();
    const size_t frames = read->Frames(), chunk = 1000;
    for (size_t first : {size_t{0}, size_t{12345}, frames - 10}) {
        std::vector<int16_t> buffer(chunk * 2, 0);
        const size_t got = read->source->Read(first, chunk, buffer.data());
        ASSERT_EQ(got, std::min(chunk, frames - first)) << first;
        for (size_t i = 0; i < got * 2; ++i)
            ASSERT_EQ(buffer[i], made->samples[first * 2 + i]) << first << " " << i;
    }
    int16_t none[2];
    EXPECT_EQ(read->source->Read(frames, 1, none), 0u);
}

TEST_F(AssetStoreTest, ADamagedSoundIsSynthesisedAgainAndPlaysWhole) {
    const engine::AudioClipPtr made = SoundKit::Make("click");
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.what);
        ASSERT_TRUE(SoundKit::Bake("click"));
        damage.apply(SoundFile("click"));
        Forget();
        const engine::AudioClipPtr got = SoundKit::Get("click");
        EXPECT_EQ(got->Frames(), made->Frames());
        EXPECT_TRUE(got->LoadSamples() == made->samples);
        Forget();
        const engine::AudioClipPtr again = SoundKit::Get("click");
        EXPECT_TRUE(again->samples.empty()) << "written back whole";
        EXPECT_TRUE(again->LoadSamples() == made->samples);
    }
}

// Checked beside the game (music starts that way), a streamed sound is silent until its file is
// known good and then plays whole: of a damaged file only the sound made again is ever heard.
// Music is long enough for the first reads to come while its check still runs (a few ms).
TEST_F(AssetStoreTest, ASoundCheckedInTheBackgroundIsSilentOrWholeNeverBroken) {
    const engine::AudioClipPtr made = SoundKit::Make("music_standard");
    constexpr size_t CHUNK = 4096;
    // The last frames, where the damage below lands.
    const size_t from = made->Frames() - CHUNK;
    const std::vector<int16_t> end(made->samples.end() - CHUNK * made->channels, made->samples.end());
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "a flipped byte in the bulk" : "a whole file");
        ASSERT_TRUE(SoundKit::Bake("music_standard"));
        if (damaged) Damages().front().apply(SoundFile("music_standard"));
        Forget();
        const engine::AudioClipPtr clip = SoundKit::Get("music_standard");
        ASSERT_TRUE(clip->samples.empty() && clip->source) << "streamed from its file";
        std::vector<int16_t> buffer(CHUNK * clip->channels);
        clip->source->PrepareInBackground();
        for (int read = 0; read < 50; ++read) {
            ASSERT_EQ(clip->source->Read(from, CHUNK, buffer.data()), CHUNK);
            const bool quiet = std::all_of(buffer.begin(), buffer.end(), [](int16_t v) { return v == 0; });
            ASSERT_TRUE(quiet || buffer == end) << "read " << read;
        }
        clip->source->Prepare();  // waits for the check
        ASSERT_EQ(clip->source->Read(from, CHUNK, buffer.data()), CHUNK);
        EXPECT_TRUE(buffer == end);
    }
}

TEST_F(AssetStoreTest, WithoutAStoreEverythingIsMadeInMemory) {
    AssetStore::SetDirectory("");
    Forget();
    EXPECT_EQ(AssetStore::PathFor("sprites", "ball"), "");
    const engine::SpritePtr ball = ArtKit::Get("ball");
    EXPECT_TRUE(ball->pixels == ArtKit::Make("ball")->pixels);
    EXPECT_FALSE(ArtKit::Bake("ball"));
    EXPECT_TRUE(fs::is_empty(folder_.path()));
}

// With no file to read (the browser bakes none), a sound is handed out at once and synthesised
// after the first frame, a piece of the backlog at a time, or at once when it is wanted first.
TEST_F(AssetStoreTest, WithoutAFileASoundIsMadeAfterTheFirstFrameOrWhenFirstWanted) {
    AssetStore::SetDirectory("");
    Forget();
    art::AssetBacklog::Finish();
    const engine::AudioClipPtr music = SoundKit::Get("music_standard"), click = SoundKit::Get("click");
    for (const engine::AudioClipPtr& clip : {music, click}) {
        SCOPED_TRACE(clip->name);
        ASSERT_TRUE(clip->samples.empty() && clip->source);
        EXPECT_FALSE(clip->source->Ready()) << "nothing synthesised on the way to the first frame";
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_EQ(clip->channels, 2);
    }
    EXPECT_EQ(art::AssetBacklog::Pending(), 2u);
    const engine::AudioClipPtr madeMusic = SoundKit::Make("music_standard");
    EXPECT_EQ(music->Frames(), madeMusic->Frames()) << "a loop's length is known before it is made";
    EXPECT_DOUBLE_EQ(music->Length(), madeMusic->Length());
    EXPECT_FALSE(music->source->Ready());
    std::vector<int16_t> buffer(1000 * 2, 7);
    ASSERT_EQ(music->source->Read(5000, 1000, buffer.data()), 1000u);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](int16_t v) { return v == 0; })) << "silent meanwhile";

    // Wanted before its turn (an effect's first play): made there and then.
    EXPECT_TRUE(click->LoadSamples() == SoundKit::Make("click")->samples);
    EXPECT_TRUE(click->source->Ready());
    // One step runs at least one piece: the music, the first queued.
    EXPECT_EQ(art::AssetBacklog::Step(0), 1u);
    EXPECT_TRUE(music->source->Ready());
    EXPECT_TRUE(music->LoadSamples() == madeMusic->samples);
    EXPECT_EQ(art::AssetBacklog::Step(0), 0u) << "the click's turn, already made, costs nothing";
    EXPECT_TRUE(fs::is_empty(folder_.path()));
}

TEST_F(AssetStoreTest, MusicAboutToPlayIsMadeBeforeTheRestOfTheBacklog) {
    AssetStore::SetDirectory("");
    Forget();
    art::AssetBacklog::Finish();
    const std::vector<engine::AudioClipPtr> loops = {SoundKit::Get("music_fast"), SoundKit::Get("music_spooky"),
                                                     SoundKit::Get("music_hearts")};
    loops[2]->source->PrepareInBackground();  // as playing it does
    art::AssetBacklog::Step(0);
    EXPECT_TRUE(loops[2]->source->Ready());
    EXPECT_FALSE(loops[0]->source->Ready());
    EXPECT_FALSE(loops[1]->source->Ready());
    art::AssetBacklog::Finish();
    for (const engine::AudioClipPtr& loop : loops) EXPECT_TRUE(loop->source->Ready()) << loop->name;
    EXPECT_TRUE(loops[0]->LoadSamples() == SoundKit::Make("music_fast")->samples);
    EXPECT_EQ(art::AssetBacklog::Pending(), 0u);
}

// A window's start reads the store's headers ahead on a thread of their own: each Open then gives
// what it would have read itself, damaged files refused as ever, and a file written since its
// header was read ahead is read afresh.
TEST_F(AssetStoreTest, HeadersReadAheadGiveWhatOpenWouldReadAndNothingStale) {
    constexpr uint32_t KIND = 0x54534554;  // "TEST"
    const std::vector<uint8_t> payload(3000, 7), shortMeta(12, 1), longMeta(1500, 2);
    auto write = [&](const std::string& name, const std::vector<uint8_t>& meta, uint8_t fill) {
        const std::vector<uint8_t> bytes(payload.size(), fill);
        EXPECT_TRUE(AssetFile::Write(SpriteFile(name), KIND, name, meta, bytes.data(), bytes.size()));
    };
    std::vector<std::string> names = {"short", "long", "rewritten"};
    write("short", shortMeta, 1);
    write("long", longMeta, 2);  // a description longer than the first read
    write("rewritten", shortMeta, 3);
    for (size_t i = 0; i < Damages().size(); ++i) {
        const std::string name = "damaged" + std::to_string(i);
        write(name, shortMeta, 4);
        Damages()[i].apply(SpriteFile(name));
        names.push_back(name);
    }
    std::vector<std::optional<AssetFile::Entry>> expected;
    for (const std::string& name : names) expected.push_back(AssetFile::Open(SpriteFile(name), KIND, name));
    AssetStore::ReadAhead();
    AssetFile::WaitForReadAhead();
    write("rewritten", longMeta, 5);  // after its header was read ahead
    expected[2] = AssetFile::Open(SpriteFile("rewritten"), KIND, "rewritten");
    AssetStore::ReadAhead();  // read ahead again, then written once more
    AssetFile::WaitForReadAhead();
    write("rewritten", shortMeta, 6);
    const std::optional<AssetFile::Entry> latest = AssetFile::Open(SpriteFile("rewritten"), KIND, "rewritten");
    ASSERT_TRUE(latest.has_value());
    EXPECT_EQ(latest->meta, shortMeta) << "a header read ahead of the last write";
    expected[2] = latest;
    AssetStore::ReadAhead();
    AssetFile::WaitForReadAhead();
    for (size_t i = 0; i < names.size(); ++i) {
        const std::optional<AssetFile::Entry> got = AssetFile::Open(SpriteFile(names[i]), KIND, names[i]);
        ASSERT_EQ(got.has_value(), expected[i].has_value()) << names[i];
        if (!got) continue;
        EXPECT_EQ(got->meta, expected[i]->meta) << names[i];
        EXPECT_EQ(got->payloadOffset, expected[i]->payloadOffset) << names[i];
        EXPECT_EQ(got->payloadSize, expected[i]->payloadSize) << names[i];
        EXPECT_EQ(got->payloadHash, expected[i]->payloadHash) << names[i];
        // A damaged one is refused here or when its bulk is read, as without reading ahead.
        std::vector<uint8_t> bytes;
        EXPECT_EQ(AssetFile::ReadPayload(*got, bytes), i < 3) << names[i];
    }
    EXPECT_TRUE(expected[0] && expected[1]) << "the whole files open";
    // Asked for under another kind or name, a header read ahead is refused as a fresh one is.
    AssetStore::ReadAhead();
    AssetFile::WaitForReadAhead();
    EXPECT_FALSE(AssetFile::Open(SpriteFile("short"), KIND + 1, "short"));
    EXPECT_FALSE(AssetFile::Open(SpriteFile("long"), KIND, "other"));
}

TEST(AssetStorePaths, AnyNameIsOnePlainFileInsideTheStore) {
    const std::string previous = AssetStore::Directory();
    AssetStore::SetDirectory("/store");
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"ball", "/store/sprites/ball.qva"},
        {"Backgrounds/Exclusive/Background_3", "/store/sprites/Backgrounds%2FExclusive%2FBackground_3.qva"},
        {"../../etc/passwd", "/store/sprites/%2E.%2F..%2Fetc%2Fpasswd.qva"},
        {".hidden", "/store/sprites/%2Ehidden.qva"},
        {"a b", "/store/sprites/a%20b.qva"},
    };
    for (const auto& c : cases) EXPECT_EQ(AssetStore::PathFor("sprites", c.name), c.file) << c.name;
    AssetStore::SetDirectory(previous);
}

}  // namespace
