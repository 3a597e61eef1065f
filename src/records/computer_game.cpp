/*
 * Turns a computer game into SGF text and saves it, reporting the outcome as a message for the
 * user.
 */
#include "records/computer_game.h"

#include "core/binfile.h"
#include "records/sgf.h"

namespace wb {

std::string computerGameSgf(const SelfPlayState& game) {
  GameInfo info;
  info.properties = {{"PB", "workbench"}, {"PW", "workbench"}, {"KM", "0"}};
  std::string result;
  // A final count takes precedence over an end reason, and it alone sets a result; otherwise
  // result stays empty.
  if (game.finalCount) {
    result = areaResult(*game.finalCount);
    info.comment = "Both sides passed. Area count: Black " +
                   std::to_string(game.finalCount->black) + ", White " +
                   std::to_string(game.finalCount->white) + ".";
  } else if (!game.endReason.empty()) {
    info.comment = game.endReason + ".";
  } else {
    info.comment = "The game had not ended when it was exported.";
  }
  return gameToSgf(game.moves, info, result);
}

std::string exportComputerGame(const SelfPlayState& game, const std::optional<std::string>& path) {
  // Without a path nothing is written and the message is empty.
  if (!path) return "";
  if (!game.played) return "Export computer game: no computer game has been played yet";
  const std::string sgf = computerGameSgf(game);
  const FileStatus st = files::writeCreate(*path, std::vector<uint8_t>(sgf.begin(), sgf.end()));
  if (!st) return st.message();
  size_t passes = 0;
  // Each match adds 1, so 250 entries with 2 passes are reported as 248 moves, 2 passes.
  for (const std::string& m : game.moves) passes += m.ends_with(" PASS");
  return "Computer game saved to " + *path + ": " + std::to_string(game.moves.size() - passes) +
         " moves, " + std::to_string(passes) + " passes";
}

}  // namespace wb
