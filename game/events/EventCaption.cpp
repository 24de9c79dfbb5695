/*
 * Shows the word stored for an event kind and hides it once two conditions hold: the event has
 * released it and its minimum time is up. Release and Update both test this, so whichever
 * condition comes last ends it.
 */
#include "game/events/EventCaption.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/events/GrowText.h"

namespace game {

// A kind without a word also clears the one left by an earlier event.
void EventCaption::Show(const std::string& kind, bool underAnnouncement) {
    const auto word = words.find(kind);
    if (word == words.end() || word->second.empty()) {
        Hide();
        return;
    }
    if (auto* label = GetComponent<engine::Text>()) label->text = word->second;
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->anchoredPosition.y = underAnnouncement ? underY : aloneY;
    shownFor = 0;
    released = false;
    gameObject().SetActive(true);
    if (auto* grow = GetComponent<GrowText>()) grow->Play();
}

void EventCaption::Release() {
    released = true;
    // Released at 0.5 s of 2, the word stays until Update hides it.
    if (shownFor >= minSeconds) Hide();
}

void EventCaption::Hide() {
    released = false;
    gameObject().SetActive(false);
}

bool EventCaption::Shown() const { return gameObject().activeInHierarchy(); }

void EventCaption::Update() {
    // Game time: a paused game keeps the word up for as long as it stays paused.
    shownFor += world().time.deltaTime;
    if (released && shownFor >= minSeconds) Hide();
}

}  // namespace game
