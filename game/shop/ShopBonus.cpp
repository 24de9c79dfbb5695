/*
 * Runs one consumable's shop card: fills in its picture, price, description and stock, and sells
 * one unit at a time. Awake finds the card's parts by tag and reads the stock from the settings
 * store. Buy checks the balance, then takes the price and raises the stock through SetAmount,
 * which keeps the field, the store and the label in step. PlayEffect reports either outcome as
 * floating text.
 */
#include "game/shop/ShopBonus.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bonuses/GameBonus.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/services/Services.h"
#include "game/ui/AnimatedTextPlayer.h"
#include "game/ui/SoundManager.h"
#include "platform/SettingsStore.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr float MESSAGE_SIZE = 10;

}  // namespace

void ShopBonus::Awake() {
    shopImage = FindObjectWithTag(tags::shopImage);
    if (auto* image = shopImage ? shopImage->GetComponent<engine::Image>() : nullptr) image->sprite = shopSprite;
    shopPrice = FindObjectWithTag(tags::shopPrice);
    Ui::SetText(shopPrice, std::to_string(price));
    shopDescription = FindObjectWithTag(tags::shopDescription);
    Ui::SetText(shopDescription, description);
    const platform::SettingsStore* store = Services::Get().store;
    // Without a store the card shows a stock of 0.
    amount = store ? store->GetInt(GameBonus::AmountKey(type), 0) : 0;
    shopAmount = FindObjectWithTag(tags::shopAmount);
    Ui::SetText(shopAmount, std::to_string(amount));
}

engine::GameObject* ShopBonus::FindObjectWithTag(const std::string& tag) const {
    return GetChildObject(&gameObject(), tag);
}

// Order matters: with children A (childless), B (has children) and C (tagged), A is skipped and
// the scan moves into B, so C is never reached.
engine::GameObject* ShopBonus::GetChildObject(engine::GameObject* parent, const std::string& tag) {
    while (parent) {
        engine::GameObject* descend = nullptr;
        for (engine::Transform* child : parent->transform.children()) {
            engine::GameObject& c = child->gameObject();
            if (c.CompareTag(tag)) return &c;
            if (c.transform.childCount() > 0) {
                descend = &c;
                break;
            }
        }
        parent = descend;
    }
    return nullptr;
}

void ShopBonus::Buy() {
    GameManager* gm = Controller();
    PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    if (!prefs) return;
    // A balance equal to the price is enough.
    if (prefs->coins < price) {
        PlayEffect(NOT_ENOUGH);
        Sound().PlayErrorSound();
        return;
    }
    Sound().PlayBuySound();
    // Kept in a named local so that it lives until Buy returns, covering both SetCoins and
    // SetAmount.
    const auto purchase = prefs->OneCommit();  // the diamonds and the bonus together
    prefs->SetCoins(prefs->coins - price);
    gm->UpdateCoins();
    SetAmount(amount + 1);
    PlayEffect("+1");
}

void ShopBonus::SetAmount(int n) {
    amount = n;
    if (platform::SettingsStore* store = Services::Get().store) store->SetInt(GameBonus::AmountKey(type), n);
    Ui::SetText(shopAmount, std::to_string(n));
}

void ShopBonus::PlayEffect(const std::string& text) {
    AnimatedTextPlayer* atp = Manager<AnimatedTextPlayer>();
    if (!atp) return;
    // The leading plus picks the style: "+1" rises in white from the stock count, other text in
    // red from the card itself.
    if (!text.empty() && text[0] == '+') {
        if (shopAmount) atp->Play(text, shopAmount.get(), MESSAGE_SIZE, engine::Color(1, 1, 1, 1));
        return;
    }
    atp->Play(text, &gameObject(), MESSAGE_SIZE, engine::Color(1, 0, 0, 1));
}

}  // namespace game
