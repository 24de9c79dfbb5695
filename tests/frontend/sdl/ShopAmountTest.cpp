// The bonus cards of the shop in a real window: the number after "Owned:" is drawn where it
// stands, at the phone's shape and at wide windows alike (a label can hold its number and still
// draw nothing a player sees).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include <unistd.h>

#include "RealGameWindow.h"
#include "SdlTestWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/SceneManager.h"

namespace {

class ShopAmount : public ::testing::TestWithParam<std::pair<int, int>>, protected sdltest::RealGameWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(Open(GetParam().first, GetParam().second));
        game::Manager<game::SceneManager>()->SwitchToShopScene();
        Frames(30);
        game::Controller()->ScrollToObject(world.Find("Amount"));
        Frames(90);  // the list glides to the cards
    }
    // Sets every card's number and takes a picture.
    sdltest::Picture ShotWith(const std::string& amount) {
        for (engine::GameObject* o : world.FindGameObjectsWithTag("shopAmount")) o->GetComponent<engine::Text>()->text = amount;
        Frames(2);
        // The parameterised test's name holds a '/', so the file is named after the window.
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("qv_shop_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam().first) + "_" +
                                   amount + ".png"))
                                     .string();
        EXPECT_TRUE(app->SaveScreenshot(path));
        return sdltest::Picture(path);
    }
};

TEST_P(ShopAmount, TheNumberOwnedIsDrawnInItsPlaceOnEachCard) {
    const sdltest::Picture without = ShotWith("");
    for (const char* amount : {"0", "7", "12"}) {
        SCOPED_TRACE(amount);
        const sdltest::Picture with = ShotWith(amount);
        for (engine::GameObject* o : world.FindGameObjectsWithTag("shopAmount")) {
            const engine::Rect r = o->GetComponent<engine::RectTransform>()->screenRect;
            ASSERT_GT(r.y, 0) << "the card is on screen";
            // Pixels of the number's box (picture rows from the top) that the number lights up.
            int lit = 0;
            const int top = world.screen.height - static_cast<int>(r.yMax());
            for (int y = top; y < top + static_cast<int>(r.height); ++y)
                for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
                    lit += with.At(x, y).Brightness() > without.At(x, y).Brightness() + 120;
            EXPECT_GT(lit, 6) << "the number on " << o->transform.parent()->gameObject().name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ShopAmount,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}, std::pair{1600, 900}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
