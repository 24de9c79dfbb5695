// What every settings store promises its callers, checked on the SQLite file and the memory store.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/platform/SettingsCases.h"
#include "tests/common/TempFolder.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SqliteSettingsStore.h"

namespace {

using platform::SettingsStore;

// Each test below runs once per StoreKind, so both stores are held to the same behaviour through
// the SettingsStore interface alone. A kind's open function builds the store in the folder it is
// given, which the memory store ignores. The fixture calls it for each test, so a test starts with
// an empty store and sees nothing another one wrote. A further store joins by adding a StoreKind
// to the list at the end.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const TempFolder&)> open;
};

class SettingsStoreTest : public testing::TestWithParam<StoreKind> {
protected:
    // Must stay above store: members are built in this order and destroyed in reverse, so the
    // folder exists before the store opens its file and outlasts the store.
    TempFolder dir;
    std::unique_ptr<SettingsStore> store = GetParam().open(dir);
};

TEST_P(SettingsStoreTest, EmptyStoreGivesTheCallersDefaults) {
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins", -1), -1);
    EXPECT_EQ(store->GetFloat("ballmultiplier_1", 0.25f), 0.25f);
    EXPECT_EQ(store->GetString("wheel_lastTime", "0"), "0");
}

TEST_P(SettingsStoreTest, EveryValueReadsBackExactlyAndOtherTypesGiveDefaults) {
    WriteCases(*store);
    ExpectCases(*store);
}

// A key holds one value of one type: after "text" is replaced by 3, GetString gives its default
// again. The sets of 4 and then 5 cover replacement within a type.
TEST_P(SettingsStoreTest, ASetReplacesAValueOfAnyType) {
    store->SetString("k", "text");
    store->SetInt("k", 3);
    EXPECT_EQ(store->GetInt("k", 0), 3);
    EXPECT_EQ(store->GetString("k", "def"), "def");
    store->SetFloat("k", 1.5f);
    EXPECT_EQ(store->GetFloat("k", 0), 1.5f);
    EXPECT_EQ(store->GetInt("k", -2), -2);
    store->SetInt("k", 4);
    store->SetInt("k", 5);
    EXPECT_EQ(store->GetInt("k", 0), 5);
}

TEST_P(SettingsStoreTest, DeleteKeyForgetsOnlyThatKey) {
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->DeleteKey("a");
    // Deleting a key that was never set must do nothing.
    store->DeleteKey("never set");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", -1), -1);
    EXPECT_EQ(store->GetString("b", ""), "two");
}

TEST_P(SettingsStoreTest, DeleteAllReturnsEveryKeyToItsDefault) {
    WriteCases(*store);
    store->DeleteAll();
    for (const auto& c : SettingCases()) EXPECT_FALSE(store->HasKey(c.key)) << c.key;
    EXPECT_EQ(store->GetInt("int_max", 8), 8);
    store->SetInt("coins", 10);  // and the store goes on working
    EXPECT_EQ(store->GetInt("coins", 0), 10);
}

// The last argument names each run after its kind; GoogleTest needs these names unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreTest,
    testing::Values(StoreKind{"Sqlite",
                              [](const TempFolder& dir) -> std::unique_ptr<SettingsStore> {
                                  return std::make_unique<platform::SqliteSettingsStore>(dir / "store.db");
                              }},
                    StoreKind{"Memory",
                              [](const TempFolder&) -> std::unique_ptr<SettingsStore> {
                                  return std::make_unique<platform::MemorySettingsStore>();
                              }}),
    [](const testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

}  // namespace
