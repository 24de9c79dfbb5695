// "ShopScene": the diamond shop, a scrolling list of cards under the diamond counter: the balls,
// the two bonuses, and the free diamonds.
#include <array>
#include <string>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectNames.h"
#include "game/shop/ShopBonus.h"
#include "game/shop/ShopBonusBall.h"
#include "game/shop/ShopBonusManager.h"
#include "scenes/ArenaBuilder.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"
#include "scenes/ShopCatalogue.h"
#include "scenes/ShopSceneAd.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::World;

// Stacks the shop's list from top to bottom with one running `y`, the top edge of the next row
// measured from the content's top, so it starts at 0 and goes negative. BuildShopScene() makes the
// shared screen and the scroll list first, then hands `y` to the card builders, which hang each
// card by its centre, name and tag its parts, and copy the catalogue's figures into the card's
// component. The list's height is summed separately from the same sizes, so a row added to the
// list must be added to that sum as well.
constexpr float CARD_HEIGHT = 220, CARD_GAP = 24, HEADING = 110;
constexpr std::array<const char*, 8> BALL_NAMES = {"Fire", "Ice", "Planet", "Eight ball", "Smiley", "Neon ring", "Gold", "Galaxy"};

// The label must carry a Text, since the result is used unchecked. Only the text moves, to the
// left edge of its rectangle: a label centred at 430 and 400 wide starts its text at 230.
void LeftAlign(GameObject& label) { label.GetComponent<engine::Text>()->alignment = engine::TextAnchor::MiddleLeft; }

// The card's buy button with the price on it.
GameObject& BuyButton(World& w, GameObject& card, std::function<void()> onClick = {}) {
    // On a card 940 wide this centre falls at 790, so the button runs from 670 to 910; the texts
    // on its left end by 650 to stay clear of it.
    return PriceButton(w, card, At(1, 0.5f, -150, 0, 240, 110), std::move(onClick));
}

void BuildBallItem(World& w, GameObject& content, int id, float y) {
    const shop::BallItem& data = shop::BALLS[static_cast<size_t>(id - 1)];
    GameObject& card = Node(w, content, "BALL_" + std::to_string(id), At(0.5f, 1, 0, y - CARD_HEIGHT / 2, 940, CARD_HEIGHT));
    Panel(w, card, "Background", Fill());
    // The ball with its trail streaming behind it, in the trail's own colour.
    const engine::Color trail = BallTrailColour(id);
    auto* tail = Image(w, card, "Trail", At(0, 0.5f, 70, -4, 170, 70), "glow", trail.WithAlpha(0.6f)).GetComponent<engine::Image>();
    tail->preserveAspect = false;
    tail->additive = true;
    Image(w, card, "Halo", At(0, 0.5f, 120, 0, 190, 190), "glow", trail.WithAlpha(0.3f)).GetComponent<engine::Image>()->additive = true;
    Image(w, card, "ShopImage", At(0, 0.5f, 120, 0, 130, 130), "").tag = game::tags::shopImage;
    LeftAlign(Label(w, card, "Name", At(0, 0.5f, 410, 36, 360, 64), BALL_NAMES[static_cast<size_t>(id - 1)], look::BODY + 4));
    GameObject& bonus = Label(w, card, "Multiplier", At(0, 0.5f, 410, -30, 360, 56), "+ 0%", look::SMALL, look::GOLD);
    bonus.tag = game::tags::scoreMultiplier;
    LeftAlign(bonus);
    // The price button, and at the card's edge the item's state: a white lock while it can be
    // bought, the check once owned (a tap switches it on or off), the lock of a locked one.
    PriceButton(w, card, At(1, 0.5f, -255, 0, 230, 110));
    GameObject& own = Image(w, card, "OwnState", At(1, 0.5f, -75, 0, 90, 90), "icon_check");
    own.tag = game::tags::ownState;
    own.GetComponent<engine::Image>()->raycastTarget = true;
    own.AddComponent<engine::Button>();
    GameObject& locked = Node(w, card, game::names::LockedImage, At(1, 0.5f, -75, 0, 90, 90));
    locked.tag = game::tags::lockedImage;
    Image(w, locked, "LockIcon", Fill(), "icon_lock", look::WHITE.WithAlpha(0.8f));
    // What unlocks the item: at the small labels' size and in full white, to read on the card.
    GameObject& hint = Label(w, card, "LockText", At(0, 0.5f, 410, -84, 420, 44), "Own the one above", look::SMALL);
    hint.tag = game::tags::shopLocked;
    LeftAlign(hint);

    auto& item = card.AddComponent<game::ShopBonusBall>();
    item.type = game::BonusType::BALL;
    item.price = data.price;
    item.multiplier = data.multiplier;
    item.shopSprite = Art("ball_" + std::to_string(id));
}

// A consumable bonus card, laid out so that every tagged part comes before any part with
// children of its own: the card's narrow lookup stops at the first such part.
void BuildBonusItem(World& w, GameObject& content, const std::string& name, game::BonusType type,
                    const shop::BonusItem& data, const std::string& sprite, float y) {
    GameObject& card = Node(w, content, name, At(0.5f, 1, 0, y - CARD_HEIGHT / 2, 940, CARD_HEIGHT));
    card.tag = game::tags::shopItem;
    Panel(w, card, "Background", Fill());
    Image(w, card, "ShopImage", At(0, 0.5f, 110, 0, 110, 110), "").tag = game::tags::shopImage;
    GameObject& text = Label(w, card, "Description", At(0, 0.5f, 430, 30, 440, 110), "", look::SMALL - 2, look::WHITE, false);
    text.tag = game::tags::shopDescription;
    LeftAlign(text);
    LeftAlign(Label(w, card, "AmountCaption", At(0, 0.5f, 270, -56, 120, 50), "Owned:", look::SMALL - 4, look::WHITE, false));
    // The number centred on a fixed box just after its caption, in the numbers' tabular style.
    GameObject& amount = Label(w, card, game::names::Amount, At(0, 0.5f, 375, -56, 100, 50), "0", look::SMALL, look::AQUA);
    amount.tag = game::tags::shopAmount;
    auto& bonus = card.AddComponent<game::ShopBonus>();
    bonus.type = type;
    bonus.price = data.price;
    bonus.description = data.description;
    bonus.shopSprite = Art(sprite);
    engine::Ref<game::ShopBonus> ref(bonus);
    BuyButton(w, card, [ref] { if (ref) ref->Buy(); });
}

}  // namespace

void BuildShopScene(World& w) {
    BuildCamera(w);
    BuildBackdrop(w, 1);
    GameObject& area = BuildSecondaryScreen(w, "SHOP", false);  // the controller binds the exit
    const float height = HEADING + 8 * (CARD_HEIGHT + CARD_GAP) + HEADING + 2 * (CARD_HEIGHT + CARD_GAP) + 420;
    GameObject& content = BuildScrollList(w, area, height);
    float y = 0;
    Label(w, content, "BallsTitle", At(0.5f, 1, 0, y - 55, 900, 80), "Balls", look::BODY + 8);
    y -= HEADING;
    for (int id = 1; id <= static_cast<int>(shop::BALLS.size()); ++id, y -= CARD_HEIGHT + CARD_GAP)
        BuildBallItem(w, content, id, y);
    Label(w, content, "BonusesTitle", At(0.5f, 1, 0, y - 55, 900, 80), "Bonuses", look::BODY + 8);
    y -= HEADING;
    BuildBonusItem(w, content, "ShopItemExtraLife", game::BonusType::EXTRA_LIFE, shop::EXTRA_LIFE, "icon_heart", y);
    y -= CARD_HEIGHT + CARD_GAP;
    BuildBonusItem(w, content, "ShopItemWatcher", game::BonusType::WATCHER, shop::WATCHER, "icon_eye", y);
    y -= CARD_HEIGHT + CARD_GAP;
    BuildShopAdItem(w, content, y);  // the free diamonds close the list
    content.AddComponent<game::ShopBonusManager>();
    BuildConfetti(w);
    BuildFadeCanvas(w);
    BuildSaveWarning(w);
}

}  // namespace scenes
