/*
 * Turns a folder of game records into lists of colours and points. readGamesIn takes the sorted
 * paths from sgfFilesIn, cuts them to `maxGames` and hands each to readGameMoves, which splits the
 * reader's entries into setup stones and moves. A refused file costs only itself, while an
 * unreadable folder or an empty result fails the whole call.
 */
#include "patterns/game_moves.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "records/sgf.h"

namespace wb {

std::vector<std::string> sgfFilesIn(const std::string& dir, std::string& error) {
  std::vector<std::string> files;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) {
    error = "cannot read the folder " + dir;
    return files;
  }
  for (const auto& entry : it) {
    if (!entry.is_regular_file(ec)) continue;
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (ext == ".sgf") files.push_back(entry.path().string());
  }
  // Directory iteration has no specified order; sorting makes the `maxGames` cut in readGamesIn
  // pick the same files each time.
  std::sort(files.begin(), files.end());
  return files;
}

bool readGameMoves(const std::string& path, GameMoves& game, std::string& error) {
  const SgfGame sgf = readSgfFile(path);
  if (sgf.outcome == SgfGame::Outcome::Refused) {
    error = path + ": " + sgf.message;
    return false;
  }
  game = GameMoves{};
  game.name = path;
  const size_t setupCount = sgf.info.rootSetup.size();
  for (size_t i = 0; i < sgf.entries.size(); i++) {
    const std::string& e = sgf.entries[i];
    if (e.size() < 2 || (e[0] != 'B' && e[0] != 'W')) continue;
    const int colour = e[0] == 'B' ? BLACK : WHITE;
    int pt = GoBoard::kPass;
    if (e.size() == 5 && e[1] == '[' && e[4] == ']') {
      // The column letter comes first: "B[pd]" gives column 15, row 3, both counted from 0.
      pt = GoBoard::point(e[2] - 'a', e[3] - 'a');
    } else if (e.substr(1) != " PASS") {
      continue;
    }
    // `i` counts skipped entries too, so it stays comparable with the length of rootSetup.
    if (i < setupCount) {
      if (pt != GoBoard::kPass) game.setup.emplace_back(colour, pt);
    } else {
      game.moves.emplace_back(colour, pt);
    }
  }
  return true;
}

bool readGamesIn(const std::string& dir, int maxGames, std::vector<GameMoves>& games,
                 std::string& error) {
  std::vector<std::string> files = sgfFilesIn(dir, error);
  // Failure is read from the text alone, so `error` must be empty on entry.
  if (!error.empty()) return false;
  if (static_cast<int>(files.size()) > maxGames) files.resize(static_cast<size_t>(maxGames));
  for (const std::string& f : files) {
    GameMoves g;
    std::string why;
    if (readGameMoves(f, g, why))
      games.push_back(std::move(g));
    else
      std::fprintf(stderr, "skipped %s\n", why.c_str());
  }
  if (games.empty()) {
    error = "no game records in " + dir;
    return false;
  }
  return true;
}

}  // namespace wb
