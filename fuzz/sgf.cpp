// The standard game-file reader ("Open SGF..."): the main line of the first game. The
// whole input is the file; it is read from memory and from the file, and a record
// read whole is written back, its setup where it stood, and read again.
#include "records/sgf.h"

#include "board/game_record.h"
#include "fuzz_support.h"

namespace {
constexpr const char* kFile = "game.sgf";

bool validEntry(const std::string& e) {
  if (e.size() == 6) return (e == "B PASS" || e == "W PASS");
  return e.size() == 5 && (e[0] == 'B' || e[0] == 'W') && e[1] == '[' && e[2] >= 'a' &&
         e[2] <= 's' && e[3] >= 'a' && e[3] <= 's' && e[4] == ']';
}

void check(const wb::SgfGame& g, size_t inputBytes) {
  using wb::SgfGame;
  FUZZ_CHECK(g.entries.size() <= static_cast<size_t>(SgfGame::kMaxEntries));
  for (const std::string& e : g.entries) FUZZ_CHECK(validEntry(e));
  if (g.outcome == SgfGame::Outcome::Refused) {
    FUZZ_CHECK(g.refusal != SgfGame::Refusal::None);
    FUZZ_CHECK(g.entries.empty());
  } else {
    FUZZ_CHECK(g.refusal == SgfGame::Refusal::None);
  }
  if (g.outcome == SgfGame::Outcome::Partial) FUZZ_CHECK(!g.message.empty());
  // Names are kept whole; decoding grows a byte to at most 3.
  for (const std::string* s : {&g.gameName, &g.playerBlack, &g.playerWhite, &g.result})
    FUZZ_CHECK(s->size() <= 3 * inputBytes + 3);
  // Later setup nodes stand in order within the entries, each with its stones there.
  size_t end = g.info.rootSetup.size();
  FUZZ_CHECK(g.info.laterSetup.size() <= SgfGame::kMaxSetupNodes);
  for (const wb::SetupNode& n : g.info.laterSetup) {
    FUZZ_CHECK(n.at >= end && n.at + n.stones <= g.entries.size());
    FUZZ_CHECK(n.stones > 0 || !n.emptied.empty());
    FUZZ_CHECK(n.emptied.size() % 2 == 0 && n.emptied.size() <= 2 * 19 * 19);
    for (size_t k = n.at; k < n.at + n.stones; k++) FUZZ_CHECK(g.entries[k].size() == 5);
    end = n.at + n.stones;
  }
  FUZZ_CHECK(g.info.linesRead ==
             (g.info.laterSetup.empty() ? std::vector<std::string>{} : g.entries));
  if (g.outcome != SgfGame::Outcome::Complete) FUZZ_CHECK(g.leftOut == SgfGame::LeftOut{});
  // The result's first letter, in either case, names the winner.
  if (g.whiteWon)
    FUZZ_CHECK(!g.result.empty() && (g.result[0] | 0x20) == (*g.whiteWon ? 'w' : 'b'));
}
}  // namespace

FUZZ_TARGET {
  using namespace wb;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const SgfGame g = parseSgf(text);
  check(g, size);

  fuzz::putFile(kFile, text);
  const SgfGame fromFile = readSgfFile(kFile);
  FUZZ_CHECK(fromFile.outcome == g.outcome && fromFile.refusal == g.refusal);
  FUZZ_CHECK(fromFile.entries == g.entries);
  FUZZ_CHECK(fromFile.result == g.result && fromFile.whiteWon == g.whiteWon);
  FUZZ_CHECK(fromFile.info == g.info && fromFile.leftOut == g.leftOut);

  if (g.outcome != SgfGame::Outcome::Complete) return;
  static fuzz::Reused<GameRecord> records;
  GameRecord& rec = records.fresh();
  for (const std::string& e : g.entries) rec.appendLine(e);
  rec.gameInfo = g.info;
  int skipped = -1, setupNotKept = -1;
  const std::string written = recordToSgf(rec, &skipped, &setupNotKept);
  FUZZ_CHECK(skipped == 0 && setupNotKept == 0);
  const SgfGame back = parseSgf(written);
  FUZZ_CHECK(back.outcome == SgfGame::Outcome::Complete);
  FUZZ_CHECK(back.entries == g.entries);
  FUZZ_CHECK(back.info.rootSetup == g.info.rootSetup);
  FUZZ_CHECK(back.info.laterSetup == g.info.laterSetup);
  FUZZ_CHECK(back.leftOut == SgfGame::LeftOut{});
}
