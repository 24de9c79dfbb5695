// The browser's store: every value survives a reopen from the one text it keeps, a transaction
// writes once at its commit, and a damaged or partly foreign text never loses what can be read.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SettingsCases.h"
#include "platform/SnapshotSettingsStore.h"

namespace {

// What the page's localStorage item would hold, kept by the test so it outlives each store.
struct Shelf {
    // No value means nothing was ever stored, which opens as a new store. An empty string is
    // different: it counts as a damaged text and is set aside.
    std::optional<std::string> text;
    std::vector<std::string> setAside;
    // Counts successful writes only, since a refused one returns before the increment.
    int writes = 0;
    bool full = false;  // the browser's quota is used up: every write fails
};

class ShelfSlot final : public platform::StoreSlot {
public:
    // The slot only borrows the shelf, so each test declares its Shelf before the store that uses
    // it.
    explicit ShelfSlot(Shelf& shelf) : shelf_(shelf) {}
    std::optional<std::string> Read() const override { return shelf_.text; }
    bool Write(const std::string& text) override {
        if (shelf_.full) return false;
        ++shelf_.writes;
        shelf_.text = text;
        return true;
    }
    void SetAside(const std::string& text) override { shelf_.setAside.push_back(text); }

private:
    Shelf& shelf_;
};

// Each call builds a new store over the same shelf. Opening a second one while the first still
// lives therefore shows what has been written, not what the first holds in memory.
std::unique_ptr<platform::SnapshotSettingsStore> Open(Shelf& shelf) {
    return std::make_unique<platform::SnapshotSettingsStore>(std::make_unique<ShelfSlot>(shelf));
}

TEST(SnapshotSettingsStoreTest, EveryValueSurvivesAReopenExactly) {
    Shelf shelf;
    // The temporary store is destroyed at the end of this statement, so the next one can get the
    // values only from the shelf's text.
    WriteCases(*Open(shelf));
    const auto reopened = Open(shelf);
    ExpectCases(*reopened);
    EXPECT_TRUE(shelf.setAside.empty());
}

TEST(SnapshotSettingsStoreTest, EachChangeIsStoredWhenItsSetterReturnsAndARepeatIsNotWritten) {
    Shelf shelf;
    auto store = Open(shelf);
    store->SetInt("coins", 5);
    EXPECT_EQ(Open(shelf)->GetInt("coins", 0), 5);
    const int writes = shelf.writes;
    store->SetInt("coins", 5);
    EXPECT_EQ(shelf.writes, writes);
    store->DeleteKey("coins");
    EXPECT_FALSE(Open(shelf)->HasKey("coins"));
    store->SetString("name", "x");
    store->DeleteAll();
    EXPECT_FALSE(Open(shelf)->HasKey("name"));
}

TEST(SnapshotSettingsStoreTest, ATransactionWritesOnceWhenTheOutermostCommits) {
    Shelf shelf;
    auto store = Open(shelf);
    store->BeginTransaction();
    store->SetInt("coins", 10);
    store->BeginTransaction();
    store->SetString("design", "sunset");
    store->CommitTransaction();
    EXPECT_EQ(shelf.writes, 0) << "an inner commit wrote";
    // The second store sees no key because the change is still only in the first store's memory.
    EXPECT_FALSE(Open(shelf)->HasKey("coins"));
    store->CommitTransaction();
    EXPECT_EQ(shelf.writes, 1);
    const auto reopened = Open(shelf);
    EXPECT_EQ(reopened->GetInt("coins", 0), 10);
    EXPECT_EQ(reopened->GetString("design", ""), "sunset");
    store->CommitTransaction();  // one commit too many changes nothing
    EXPECT_EQ(shelf.writes, 1);
}

TEST(SnapshotSettingsStoreTest, AnOpenTransactionIsWrittenWhenTheStoreEnds) {
    Shelf shelf;
    {
        auto store = Open(shelf);
        // Left uncommitted on purpose: the end of this scope destroys the store, and that alone
        // must write the value.
        store->BeginTransaction();
        store->SetInt("best", 42);
    }
    EXPECT_EQ(Open(shelf)->GetInt("best", 0), 42);
}

TEST(SnapshotSettingsStoreTest, ATextThatIsNotASnapshotIsSetAsideAndTheGameStartsAfresh) {
    // In order: no JSON, an array at the top, another format number, no format number, values as
    // an array instead of an object, and an empty text.
    for (const std::string bad : {"not json", "[1,2]", "{\"format\":2,\"values\":{}}", "{\"values\":{}}",
                                  "{\"format\":1,\"values\":[]}", ""}) {
        SCOPED_TRACE(bad);
        Shelf shelf;
        shelf.text = bad;
        auto store = Open(shelf);
        EXPECT_FALSE(store->HasKey("coins"));
        ASSERT_EQ(shelf.setAside.size(), 1u);
        EXPECT_EQ(shelf.setAside[0], bad);
        store->SetInt("coins", 1);
        EXPECT_EQ(Open(shelf)->GetInt("coins", 0), 1);
    }
}

TEST(SnapshotSettingsStoreTest, AValueThatDoesNotReadBackReadsAsItsDefaultAndTheRestStay) {
    Shelf shelf;
    // Each value is a pair of type tag and number or text. 4294967296 is 2^32, too big for 32
    // bits, and -2147483649 is one below INT32_MIN. Floats are kept as their bit pattern:
    // 1056964608 is 0x3F000000, which is 0.5f.
    shelf.text = R"({"format":1,"values":{
        "coins":["i",12], "huge":["i",4294967296], "low":["i",-2147483649], "min":["i",-2147483648],
        "typo":["x",1], "short":["i"], "text_as_int":["i","12"], "float_bits_too_big":["f",4294967296],
        "negative_bits":["f",-1], "half":["f",1056964608], "word":["s","hi"], "number":7}})";
    auto store = Open(shelf);
    EXPECT_TRUE(shelf.setAside.empty());
    EXPECT_EQ(store->GetInt("coins", 0), 12);
    EXPECT_EQ(store->GetInt("min", 0), INT32_MIN);
    EXPECT_EQ(store->GetFloat("half", 0), 0.5f);
    EXPECT_EQ(store->GetString("word", ""), "hi");
    for (const char* key : {"huge", "low", "typo", "short", "text_as_int", "float_bits_too_big", "negative_bits", "number"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store->HasKey(key));
        // The default is not 0 because 4294967296 cut to 32 bits would be 0, and such a wrong read
        // would then pass.
        EXPECT_EQ(store->GetInt(key, -3), -3);
    }
}

TEST(SnapshotSettingsStoreTest, AFullStorageKeepsTheValuesInMemoryAndTheNextChangeStoresThemAll) {
    Shelf shelf;
    auto store = Open(shelf);
    // Set only after opening, so the first write to fail is that of the coins.
    shelf.full = true;
    store->SetInt("coins", 3);
    EXPECT_EQ(store->GetInt("coins", 0), 3);
    EXPECT_FALSE(shelf.text.has_value());
    EXPECT_FALSE(store->SaveProblem().empty());
    shelf.full = false;
    // Only this key changes, yet the coins must reach the shelf too, because a write carries the
    // whole state in memory.
    store->SetInt("best", 9);
    EXPECT_EQ(store->SaveProblem(), "");
    const auto reopened = Open(shelf);
    EXPECT_EQ(reopened->GetInt("coins", 0), 3);
    EXPECT_EQ(reopened->GetInt("best", 0), 9);
}

}  // namespace
