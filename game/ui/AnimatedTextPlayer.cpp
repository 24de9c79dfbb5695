/*
 * Shows one short message over a UI element and lets it rise, reusing a single object kept in
 * atpObject. Both Play overloads go through Show, which fetches that object, gives it a new parent
 * and look, centres it and replaces the running rise with a new MoveText. The second overload then
 * adds the screen offset, which lasts because the rise only adds to the position.
 */
#include "game/ui/AnimatedTextPlayer.h"

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectNames.h"

namespace game {

namespace {

constexpr float FONT_FACTOR = 15;  // message units to canvas units, before the message's scale
constexpr float MESSAGE_SCALE = 0.3f;
constexpr int RISE_STEPS = 40;      // fixed steps of the rise
constexpr float RISE_PER_STEP = 2;  // canvas units a step
static_assert(RISE_STEPS * RISE_PER_STEP == AnimatedTextPlayer::RISE);
// The message's bold digits and signs are about this wide, in ems: enough to set the diamond
// beside a short number without measuring the drawn text.
constexpr float GLYPH_WIDTH = 0.62f;
constexpr float DIAMOND_SIZE = 1.05f;  // ems
constexpr float DIAMOND_GAP = 0.06f;   // ems

}  // namespace

// For example, size 2 gives 2 * 15 * 0.3 = 9 canvas units.
float AnimatedTextPlayer::DrawnSize(float fontSize) { return fontSize * FONT_FACTOR * MESSAGE_SCALE; }

engine::GameObject* AnimatedTextPlayer::Fetch() {
    if (engine::GameObject* text = atpObject.get()) {
        text->SetActive(true);
        return text;
    }
    atpObject = world().Instantiate(MESSAGE_TEXT);
    return atpObject.get();
}

// Works in units before MESSAGE_SCALE. With "+5" at size 2, em is 30, side 31.5, gap 1.8 and the
// text width 37.2, so the diamond's centre lies at -36.15 and the result is 16.65; Show scales
// that to a shift of about 5. The width counts bytes, so a character outside ASCII counts more
// than once.
float AnimatedTextPlayer::PlaceDiamond(engine::GameObject& message, const std::string& text, float fontSize,
                                       engine::Color color, bool shown) {
    engine::Transform* child = message.transform.Find(names::MessageDiamond);
    if (!child) return 0;
    // The object is reused, so a diamond left from the message before has to be switched off here.
    child->gameObject().SetActive(shown);
    if (!shown) return 0;
    const float em = fontSize * FONT_FACTOR;
    const float side = DIAMOND_SIZE * em, gap = DIAMOND_GAP * em;
    const float textWidth = GLYPH_WIDTH * em * static_cast<float>(text.size());
    if (auto* image = child->gameObject().GetComponent<engine::Image>()) image->color = color;
    if (auto* rect = child->gameObject().GetComponent<engine::RectTransform>()) {
        rect->sizeDelta = {side, side};
        rect->anchoredPosition = {-(textWidth + side) / 2 - gap, 0};
    }
    return (side + gap) / 2;
}

engine::GameObject* AnimatedTextPlayer::Show(const std::string& text, engine::GameObject* parent, float fontSize,
                                             engine::Color fontColor, bool diamond) {
    engine::GameObject* message = Fetch();
    if (!message) return nullptr;
    message->transform.SetParent(parent ? &parent->transform : nullptr, false);
    message->transform.SetAsLastSibling();  // drawn over its new siblings
    if (auto* label = message->GetComponent<engine::Text>()) {
        label->text = text;
        label->fontSize = fontSize * FONT_FACTOR;
        label->color = fontColor;
    }
    message->transform.localPosition.z = -10;
    message->transform.localScale = {MESSAGE_SCALE, MESSAGE_SCALE, 1};
    const float shift = PlaceDiamond(*message, text, fontSize, fontColor, diamond) * MESSAGE_SCALE;
    // Assigned, not added, so the height gained by an earlier rise is dropped.
    if (auto* rect = message->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {shift, 0};
    // Two rises on the same object would add up their steps, and the older one would hide the new
    // message early.
    current.Stop();
    current = StartCoroutine(MoveText(message));
    return message;
}

void AnimatedTextPlayer::Play(const std::string& text, engine::GameObject* parent, float fontSize,
                              engine::Color fontColor) {
    Show(text, parent, fontSize, fontColor, false);
}

void AnimatedTextPlayer::Play(const std::string& text, engine::Vec3 position, engine::GameObject* parent,
                              float fontSize, engine::Color fontColor, bool diamond) {
    engine::GameObject* message = Show(text, parent, fontSize, fontColor, diamond);
    if (!message || !parent) return;
    auto* rect = message->GetComponent<engine::RectTransform>();
    auto* parentRect = parent->GetComponent<engine::RectTransform>();
    if (!rect || !parentRect) return;
    // The text sits at the parent's centre; move it by the screen offset, in canvas units.
    auto* canvas = parent->GetComponentInParent<engine::Canvas>();
    // A missing canvas or a zero factor falls back to 1, so the division is defined. At factor 3,
    // a point 90 pixels right of the centre moves the text 30 units.
    const float scale = canvas && canvas->scaleFactor > 0 ? canvas->scaleFactor : 1.0f;
    const engine::Vec2 centre = parentRect->screenRect.center();
    rect->anchoredPosition += (position.xy() - centre) / scale;
}

// The object can be destroyed between steps, so the reference is resolved again after each wait.
// At the end it is hidden, not destroyed, which lets Fetch use it again.
engine::Routine AnimatedTextPlayer::MoveText(engine::Ref<engine::GameObject> textObject) {
    for (int i = 0; i < RISE_STEPS; ++i) {
        co_await engine::WaitForFixedUpdate();
        engine::GameObject* text = textObject.get();
        if (!text) co_return;
        if (auto* rect = text->GetComponent<engine::RectTransform>()) rect->anchoredPosition.y += RISE_PER_STEP;
        text->transform.localPosition.z = -10;
    }
    if (engine::GameObject* text = textObject.get()) text->SetActive(false);
}

}  // namespace game
