// Base of the ten in-game events the ball can pick up from an event box. Each kind is a component
// of the central object; the scheduler runs one at a time. A kind names its row of the event
// table (GameEventTable.h), which gives its name, picture, text colour and beginner flag. A lasting kind sets its life `time`, in
// counted wall hits, in `Execute`; a kind that leaves `time` at -1 acts once and ends at once.
//
// Life of an event: Run (marks it running, Execute, shows its announcement) -> Hit per counted
// wall hit -> End on the hit that reaches `time`, or when the game cuts it short (last ball lost,
// back to the menu, restart) -> Finish, which undoes what Execute did.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class GameEventManager;
class GameManager;
struct GameEventKind;

class GameEvent : public engine::Component {
public:
    static constexpr int NO_TIME = -1;

    int hits = 0;        // counted wall hits since the event started
    int time = NO_TIME;  // life in counted wall hits; NO_TIME: acts once

    // ---- what a kind is: one per kind ----
    // Binds the kind's scene objects; each time the scheduler gathers the events.
    virtual void OnStart() {}
    // The kind's name, from its row.
    virtual std::string GetName() const;
    // Name of the announcement picture, from the row; empty: none.
    virtual std::string GetImageName() const;
    // Announcement text; empty (every kind but one): none. Read after Execute.
    virtual std::string GetText() const { return {}; }
    virtual engine::Color GetTextColor() const;

    // Whether the kind may occur during the player's beginner games, from its row.
    virtual bool IsBeginnerEvent() const;
    // Applies the effect; a lasting kind sets `time` here.
    virtual void Execute() = 0;
    // Undoes the effect.
    virtual void Finish() = 0;

    // ---- the life cycle, the same for every kind ----
    // Resets the counts and binds the scene objects.
    void OnLoad();
    // A uniform random whole number in [from, to].
    int GetTime(int from, int to);
    // Counts one wall hit; ends the event on the hit that reaches its life.
    void Hit();
    // Starts the event: it becomes the running one, acts, and is announced.
    void Run();
    // Ends the event: hides the announcement, frees the scheduler, undoes the effect.
    void End();

protected:
    explicit GameEvent(const GameEventKind& row) : kind(&row) {}

private:
    const GameEventKind* kind;  // the kind's row of the event table
};

}  // namespace game
