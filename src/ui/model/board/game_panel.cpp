/*
 * Sets up the controls of the computer's game and ties them to the command objects. The static
 * layout() and menuRows() append control rows, the constructor finds those controls by name and
 * binds handlers to them, and show() copies the current state back into the controls. The handlers
 * here write to no control: a command changes the shared state, and the change becomes visible at
 * the next show().
 */
#include "ui/model/board/game_panel.h"

namespace wb::ui {

namespace {
using K = ControlKind;
}  // namespace

// The names in these rows are the keys for the control() lookups and the bind() entries in the
// constructor, so a renamed row needs the same change there. Timer2 begins with kStartInterval,
// which show() then replaces with the interval held in the game state.
void GamePanel::layout(std::vector<ControlSpec>& rows) {
  rows.insert(rows.end(),
              {
                  {.name = "ButtonGame",
                   .kind = K::Button,
                   .caption = "GAME 19x19 with COMPUTER",
                   .geo = {1124, 500, 230, 28},
                   .visible = false},
                  {.name = "Label47",
                   .kind = K::Label,
                   .caption = "",
                   .geo = {1090, 6, 20, 18},
                   .visible = false},
                  {.name = "Timer2", .kind = K::Timer, .value = SelfPlayState::kStartInterval},
              });
}

void GamePanel::menuRows(std::vector<ControlSpec>& rows) {
  rows.insert(
      rows.end(),
      {
          {.name = "Compwork1", .kind = K::Menu, .caption = "Comp. work"},
          {.name = "Startgame1",
           .kind = K::MenuItem,
           .caption = "Start game",
           .parent = "Compwork1"},
          {.name = "Stopgame1", .kind = K::MenuItem, .caption = "Stop game", .parent = "Compwork1"},
          {.name = "Resumegame1",
           .kind = K::MenuItem,
           .caption = "Resume game",
           .parent = "Compwork1"},
          {.name = "t151", .kind = K::MenuItem, .caption = "t *=1.5", .parent = "Compwork1"},
          {.name = "t21", .kind = K::MenuItem, .caption = "t /=1.5", .parent = "Compwork1"},
          {.name = "ExportComputerGame1",
           .kind = K::MenuItem,
           .caption = "Export computer game...",
           .parent = "Compwork1"},
          {.name = "PlayComputer1",
           .kind = K::MenuItem,
           .caption = "Play against the computer...",
           .parent = "Compwork1"},
      });
}

// The handlers keep references to the command objects, which must therefore live as long as the
// panel. BoardWindow declares its command members ahead of its panels, so they are destroyed after
// them.
GamePanel::GamePanel(Window& window, const SelfPlayState& game, BoardWindowView& view,
                     GameCommands& commands, RecordCommands& records, VersusCommands& versus)
    : Panel(window),
      game_(game),
      view_(view),
      button_(control("ButtonGame")),
      label47_(control("Label47")),
      timer_(control("Timer2")) {
  // Capturing this local reference by reference ties the lambdas to the GameCommands object
  // itself, so they stay valid once the constructor has returned.
  GameCommands& g = commands;
  // Inside these lambdas the constructor parameter "window" hides the member function of that
  // name, which is why the calls are spelled Panel::window().
  bind({
      {"Startgame1", [&g] { g.startGame(); }},
      {"ButtonGame", [&g] { g.startGame(); }},
      {"Stopgame1", [&g] { g.stopGame(); }},
      {"Resumegame1", [&g] { g.resumeGame(); }},
      {"t151", [&g] { g.longerInterval(); }},
      {"t21", [&g] { g.shorterInterval(); }},
      {"Timer2", [&g] { g.step(); }},
      {"PlayComputer1",
       [this, &versus] { versus.start(Panel::window().host().askText(kVersusPrompt, "black")); }},
      {"ExportComputerGame1",
       [this, &records] {
         // The save dialog is an argument of the call, so it has been answered before
         // exportComputerGame begins.
         records.exportComputerGame(
             game_, askSaveName(Panel::window().host(), "sgf files|*.sgf", "computer-game.sgf"));
       }},
  });
}

void GamePanel::show() {
  showText(button_, view_.gameButtonCaption);
  showText(label47_, view_.moveAcceptedMark);
  // The interval is copied along with the on/off flag at each call, so a change made by "t *=1.5"
  // or "t /=1.5" reaches Timer2 here.
  timer_.setInterval(game_.interval);
  timer_.setTimer(game_.timerOn);
}

}  // namespace wb::ui
