// The word under an event's announcement, so that each event reads at a glance for a player who
// has never met it: "SECOND BALL" for the ball that joins the play, "WALLS REVERSED" under the
// two-way arrow. Every kind has one; a kind with no picture or text of its own gets its word in
// the picture's place. A kind that acts at once (the second ball, the diamonds) still has its word
// read: the word stays at least `minSeconds` of game time, a lasting kind's until it ends.
#pragma once
#include <map>
#include <string>

#include "engine/Component.h"

namespace game {

class EventCaption : public engine::Component {
public:
    std::map<std::string, std::string> words;  // by the kind's name (GetName); set by the scene
    float minSeconds = 2;                      // game time a word stays at the least
    float underY = 0;                          // its height under a picture or text...
    float aloneY = 0;                          // ...and in their place, in canvas units

    // The event `kind` started: shows its word, under its picture or text when it has one.
    void Show(const std::string& kind, bool underAnnouncement);
    // The event ended: the word goes once it has been up for `minSeconds`.
    void Release();
    // Gone at once (the game was cut short, the menu came back).
    void Hide();
    bool Shown() const;

    void Update() override;

private:
    float shownFor = 0;
    bool released = false;
};

}  // namespace game
