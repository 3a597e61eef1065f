#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "board/board_view.h"
#include "core/rng.h"

namespace wb {

// Who the person plays against: the colour the person takes and, for a GTP engine, the
// command line that starts it (empty: the board window's move generator).
struct VersusChoice {
  int human = BLACK;
  std::string engineCommand;
};

// "black", "white", "b", "w" (any case), optionally followed by an engine's command
// line: "white gnugo --mode gtp". nullopt, with `error`, for anything else.
std::optional<VersusChoice> parseVersusChoice(std::string_view text, std::string& error);

// The board window's "Play against the computer...": the person plays a colour by mouse
// (or "Pass and record"), and after each of the person's moves the computer answers at
// once on the same board, in the same record; the game ends after two passes in a row,
// its result by area count in the status bar.
class VersusCommands {
 public:
  VersusCommands(BoardCommands& board, BoardWindowView& view, Rng& rng);
  ~VersusCommands();
  // The item's answer (nothing when its input was cancelled): a new game on an empty
  // board ready for play; the computer moves first when the person takes White.
  void start(const std::optional<std::string>& reply);
  bool active() const;

 private:
  void handMoved();
  void tookBack();
  void answer();
  void finish(const std::string& text);
  BoardCommands& board_;
  BoardWindowView& view_;
  std::unique_ptr<class VersusOpponent> opponent_;
  bool answering_ = false;
};

// The prompt of "Play against the computer..." and its first answer.
inline constexpr const char* kVersusPrompt =
    "Your colour (black or white), then the command line of a GTP engine to play against "
    "it, or nothing for the move generator (e.g. \"white gnugo --mode gtp\"):";

}  // namespace wb
