/*
 * Carries one event from start to end. Run reports the event to the manager, calls the kind's
 * Execute and puts up its picture or text. Hit counts towards `time` and calls End when it is
 * reached; End also comes straight from Run for a kind that set no `time`, or from the manager's
 * EndEvent. Without a manager the kind still acts and is undone, only unannounced.
 */
#include "game/events/GameEvent.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/events/FlipImage.h"
#include "game/events/GameEventManager.h"
#include "game/events/GameEventTable.h"
#include "game/events/GrowText.h"
#include "game/shop/SpriteManager.h"
#include "game/ui/ParticleManager.h"

namespace game {

std::string GameEvent::GetName() const { return kind->name; }

std::string GameEvent::GetImageName() const { return kind->imageName; }

engine::Color GameEvent::GetTextColor() const { return kind->textColor; }

bool GameEvent::IsBeginnerEvent() const { return kind->beginner; }

void GameEvent::OnLoad() {
    hits = 0;
    time = NO_TIME;
    OnStart();
}

int GameEvent::GetTime(int from, int to) { return world().random.Range(from, to); }

void GameEvent::Hit() {
    ++hits;
    // With `time` 8 the eighth hit ends the event. NO_TIME has to be ruled out first, since any
    // count is above -1.
    if (time != NO_TIME && hits >= time) End();
}

void GameEvent::Run() {
    GameEventManager* manager = Manager<GameEventManager>();
    if (manager) manager->OnEventStarted(*this);
    Execute();

    const std::string image = GetImageName();
    const std::string text = GetText();
    // The picture name takes precedence: text is shown only when that name is empty, not when its
    // sprite is missing.
    if (!image.empty()) {
        // A picture the sprite manager does not know shows nothing; the event still runs.
        const SpriteManager* sprites = Manager<SpriteManager>();
        engine::SpritePtr sprite = sprites ? sprites->GetEventSprite(image) : nullptr;

        engine::Image* picture = manager ? manager->eventImage.get() : nullptr;
        if (sprite && picture) {
            picture->gameObject().SetActive(true);
            picture->sprite = sprite;
            if (auto* flip = picture->GetComponent<FlipImage>()) flip->Play();
        }
    } else if (!text.empty()) {
        if (engine::Text* label = manager ? manager->eventText.get() : nullptr) {
            label->gameObject().SetActive(true);
            label->text = text;
            label->color = GetTextColor();
            if (auto* grow = label->GetComponent<GrowText>()) grow->Play();
        }
    }
    // Execute is the place to set `time`; if it is still NO_TIME here, the kind has done its work
    // and is over.
    if (time == NO_TIME) End();
}

void GameEvent::End() {
    GameEventManager* manager = Manager<GameEventManager>();
    // The manager lets go first, so Finish runs with no current event and with the counts already
    // reset.
    if (manager) manager->OnEventEnded(*this);
    hits = 0;
    time = NO_TIME;
    if (auto* particles = Manager<ParticleManager>()) particles->StopLastParticle();
    Finish();
}

}  // namespace game
