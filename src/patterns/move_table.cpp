/*
 * Samples positions from the games, turns each legal candidate into a row of bits and writes the
 * rows as CSV. A first pass replays the games and collects rows with their features; only then can
 * the feature values be counted and the most frequent ones chosen as columns. The text is built in
 * memory from those rows and columns and written in one call.
 */
#include "patterns/move_table.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "core/binfile.h"
#include "patterns/features.h"
#include "patterns/large_patterns.h"

namespace wb {

bool writeMoveTable(const std::vector<GameMoves>& games, const MoveModel& model,
                    const std::string& path, MoveTableReport& report, std::string& error,
                    int64_t maxRows, int maxColumns) {
  report = MoveTableReport{};
  std::unordered_set<uint64_t> known;
  for (const auto& [h, g] : model.values(static_cast<int>(FeatureGroup::LargePattern)))
    known.insert(h);
  // The total sets the sampling stride: 100,000 moves with 65,536 rows allowed give 25,000,000 /
  // 65,536, so every 381st move is sampled.
  int64_t moves = 0;
  for (const GameMoves& g : games) moves += static_cast<int64_t>(g.moves.size());
  // About 250 candidates a position on a 19 x 19 board.
  const int64_t stride = std::max<int64_t>(1, moves * 250 / std::max<int64_t>(1, maxRows));

  struct Row {
    bool played;
    MoveFeatures f;
  };
  std::vector<Row> rows;
  int64_t counter = 0;
  bool full = false;
  for (const GameMoves& game : games) {
    if (full) break;
    GoBoard board;
    LargePatterns large(model.largeRadii);
    large.known = &known;
    large.reset(board);
    Candidates c;
    replayGame(game, board, [&](const GoBoard& b, int i) {
      // The counter runs on across games, so sampling does not restart at each opening. Returning
      // only skips this position; the outer loop tests `full` to stop before the next game.
      if (full || counter++ % stride != 0) return;
      large.update(b);
      candidatesOf(b, c, model.largeRadii.empty() ? nullptr : &large);
      const int pt = game.moves[i].second;
      // Without the played move among the candidates the position would have no row of class 1, so
      // it is left out.
      if (std::find(c.points.begin(), c.points.end(), pt) == c.points.end()) return;
      // A position is added whole or not at all, and the first one that does not fit ends the
      // sampling.
      if (static_cast<int64_t>(rows.size() + c.points.size()) > maxRows) {
        full = true;
        return;
      }
      for (size_t k = 0; k < c.points.size(); k++)
        rows.push_back({c.points[k] == pt, c.features[k]});
      report.positions++;
    });
  }
  // The most frequent values become the columns, in a fixed order.
  std::map<std::pair<int, uint64_t>, int64_t> frequency;
  for (const Row& r : rows)
    for (int g = 0; g < kFeatureGroups; g++)
      if (r.f.value[g] != kNoValue) frequency[{g, r.f.value[g]}]++;
  std::vector<std::pair<int64_t, std::pair<int, uint64_t>>> byCount;
  // Negated counts make the ascending sort put frequent values first, with ties settled by group
  // and then value.
  for (const auto& [key, n] : frequency) byCount.push_back({-n, key});
  std::sort(byCount.begin(), byCount.end());
  // One column is kept back for the class.
  if (static_cast<int>(byCount.size()) > maxColumns - 1)
    byCount.resize(static_cast<size_t>(maxColumns - 1));
  std::map<std::pair<int, uint64_t>, int> column;
  for (size_t i = 0; i < byCount.size(); i++) column[byCount[i].second] = static_cast<int>(i);

  std::string text = "class";
  char name[96];
  for (const auto& [n, key] : byCount) {
    std::snprintf(name, sizeof name, ",%s=%llx", std::string(featureGroupName(key.first)).c_str(),
                  static_cast<unsigned long long>(key.second));
    text += name;
  }
  text += "\n";
  std::string line;
  for (const Row& r : rows) {
    // The class sits at index 0, column i at index 2i + 2, with commas between. Two columns give
    // six characters, such as "1,0,1" and the newline.
    line.assign(byCount.size() * 2 + 2, ',');
    line[0] = r.played ? '1' : '0';
    for (size_t i = 0; i < byCount.size(); i++) line[2 * i + 2] = '0';
    for (int g = 0; g < kFeatureGroups; g++) {
      if (r.f.value[g] == kNoValue) continue;
      const auto it = column.find({g, r.f.value[g]});
      // Values that did not become columns leave no trace in the row.
      if (it != column.end()) line[2 * static_cast<size_t>(it->second) + 2] = '1';
    }
    line.back() = '\n';
    if (byCount.empty()) line = std::string(1, r.played ? '1' : '0') + "\n";
    text += line;
  }
  const FileStatus st = files::writeText(path, text);
  if (!st.ok()) {
    error = st.message();
    return false;
  }
  report.rows = static_cast<int64_t>(rows.size());
  report.columns = static_cast<int>(byCount.size()) + 1;
  return true;
}

}  // namespace wb
