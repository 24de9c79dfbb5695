// The scenario script's commands that need the game's own objects, which the headless front end
// cannot see: added to a runner by the game's entry point.
//
//   event NAME   runs the in-game event NAME (its kind's name: FastBall, BallShrink,
//                event_barslowdown, BarsInverted, SecondBall, Darkness, Lightning, Nuke,
//                DiamondBurst, DoublePoints) as if the ball had just flown into a box where it
//                is; a running event ends first. An error when no game is in play.
#pragma once

namespace frontend {
class ScenarioRunner;
}

namespace app {

void AddGameCommands(frontend::ScenarioRunner& runner);

}  // namespace app
