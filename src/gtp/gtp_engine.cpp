/*
 * Turns lines of the Go Text Protocol into actions on one game and one player, and writes back the
 * answers. runGtp collects a line, handle splits it with parseGtpLine, finds the name in the verbs
 * table and runs the handler, whose bool picks "=" or "?" and whose text becomes the body. The
 * handlers share game_, komi_, clocks_ and the player, so komi and clock settings are held here
 * and also passed to the player. Move choice goes through chooseMove, which saves the move
 * generator's state first. Scoring commands judge the position afresh on each request, and loadsgf
 * builds a separate game that replaces game_ once the whole record has been accepted.
 */
#include "gtp/gtp_engine.h"

#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/binfile.h"
#include "core/version.h"
#include "field/kernels.h"
#include "gtp/handicap.h"
#include "gtp/position_judge.h"
#include "records/sgf.h"

namespace wb {

namespace {

// An empty string is refused, so callers may convert the text without a further test. The cast
// matters because isdigit is undefined for negative char values, which bytes above 127 can be.
bool isDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// A whole argument as a non-negative int (at most 9 digits); false otherwise.
bool parseCount(const std::string& s, int& value) {
  // Nine digits reach 999999999 at most, which fits a 32-bit int, so atoi cannot overflow. The
  // limit is on length, not value: "0000000019" has ten digits and is refused.
  if (!isDigits(s) || s.size() > 9) return false;
  value = std::atoi(s.c_str());
  return true;
}

// The whole text must be one finite number: "7.5" passes, "7.5x" stops strtod before the end, and
// "inf" and "nan" fail isfinite. `value` may be overwritten even when the answer is false, so
// callers parse into a local variable.
bool parseReal(const std::string& s, double& value) {
  if (s.empty()) return false;
  // strtod reports a range error through errno but does not reset it on success; an old error
  // would otherwise make a good number fail.
  errno = 0;
  char* end = nullptr;
  value = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && errno == 0 && std::isfinite(value);
}

// User and system time of the whole process added together, all its threads included, so it can
// run faster than the wall clock.
double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

// For "7 play\tB D4 # note" the result is id "7", name "play" and arguments "B" and "D4". Control
// characters vanish without splitting a word, which also removes the carriage return of a line
// ending in CR LF.
GtpCommand parseGtpLine(std::string_view line) {
  std::string clean;
  clean.reserve(line.size());
  for (char ch : line) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '#') break;
    if (c == '\t')
      clean += ' ';
    else if (c < 32 || c == 127)
      continue;
    else
      clean += ch;
  }
  std::vector<std::string> words;
  size_t i = 0;
  while (i < clean.size()) {
    while (i < clean.size() && clean[i] == ' ') i++;
    const size_t start = i;
    while (i < clean.size() && clean[i] != ' ') i++;
    // Trailing spaces leave i equal to start at the end of the text; the test keeps them from
    // adding an empty word.
    if (i > start) words.emplace_back(clean.substr(start, i - start));
  }
  GtpCommand c;
  size_t next = 0;
  // The id is kept as text, so "007" is echoed with its zeros and an id of any length works. A
  // line of one number alone gives an id and an empty name.
  if (!words.empty() && isDigits(words[0])) {
    c.hasId = true;
    c.id = words[0];
    next = 1;
  }
  if (next < words.size()) {
    c.name = words[next];
    // The extra 1 steps over the name; when the name is the last word the range is empty and so is
    // args.
    c.args.assign(words.begin() + static_cast<std::ptrdiff_t>(next) + 1, words.end());
  }
  return c;
}

// A new command needs its line here and a handler; dispatch, known_command and list_commands then
// all follow. The order of the lines is the order in which list_commands answers.
const std::vector<GtpEngine::Verb>& GtpEngine::verbs() {
  static const std::vector<Verb> table = {
      {"protocol_version", &GtpEngine::protocolVersion},
      {"name", &GtpEngine::name},
      {"version", &GtpEngine::version},
      {"known_command", &GtpEngine::knownCommand},
      {"list_commands", &GtpEngine::listCommands},
      {"quit", &GtpEngine::quit},
      {"boardsize", &GtpEngine::boardsize},
      {"clear_board", &GtpEngine::clearBoard},
      {"komi", &GtpEngine::komi},
      {"play", &GtpEngine::play},
      {"genmove", &GtpEngine::genmove},
      {"undo", &GtpEngine::undo},
      {"showboard", &GtpEngine::showboard},
      {"loadsgf", &GtpEngine::loadsgf},
      {"fixed_handicap", &GtpEngine::fixedHandicap},
      {"set_free_handicap", &GtpEngine::freeHandicap},
      {"final_score", &GtpEngine::finalScore},
      {"final_status_list", &GtpEngine::finalStatusList},
      {"time_settings", &GtpEngine::timeSettings},
      {"time_left", &GtpEngine::timeLeft},
      {"reg_genmove", &GtpEngine::regGenmove},
      {"cputime", &GtpEngine::cputime},
      {"kgs-genmove_cleanup", &GtpEngine::genmoveCleanup},
      {"workbench-ownership", &GtpEngine::ownership},
      {"set_random_seed", &GtpEngine::setRandomSeed},
      {"place_free_handicap", &GtpEngine::placeFreeHandicap},
      {"printsgf", &GtpEngine::printsgf},
      {"gogui-analyze_commands", &GtpEngine::analyzeCommands},
      {"workbench-influence", &GtpEngine::influence},
      {"workbench-territory", &GtpEngine::territory},
      {"workbench-best_point", &GtpEngine::bestPoint},
      {"workbench-candidates", &GtpEngine::candidates},
  };
  return table;
}

// Built from verbs() on the first call and kept for the life of the program, so the returned
// reference stays valid.
const std::vector<std::string>& GtpEngine::commandNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Verb& v : verbs()) n.emplace_back(v.name);
    return n;
  }();
  return names;
}

std::string GtpEngine::overlongResponse() { return "? line too long\n\n"; }

// An empty return means that nothing is to be written at all, which differs from a success without
// text: play with id 7 answers "=7" and a blank line. Names are compared exactly, case included.
std::string GtpEngine::handle(std::string_view line) {
  const GtpCommand c = parseGtpLine(line);
  if (c.name.empty()) {
    // A bare id is a command without a name.
    if (!c.hasId) return {};
    return "?" + c.id + " unknown command\n\n";
  }
  const auto& table = verbs();
  const auto verb =
      std::find_if(table.begin(), table.end(), [&](const Verb& v) { return c.name == v.name; });
  if (verb == table.end()) return "?" + c.id + " unknown command\n\n";
  std::string out;
  const bool ok = (this->*verb->run)(c, out);
  std::string response = (ok ? "=" : "?") + c.id;
  // The space is added just when there is text, so results that start with a line feed, such as
  // the board picture, begin on the line below the sign.
  if (!out.empty()) response += " " + out;
  return response + "\n\n";
}

namespace {

// Places the root's setup stones gathered so far, Black's then White's, and forgets them.
bool placeRootSetup(GoGame& game, std::vector<GoMove> (&setup)[2]) {
  // placeSetup gives the turn to the other colour, so the order decides who moves next: with
  // stones of both colours Black moves, with Black stones alone, as in a handicap game, White
  // does. When White's stones are refused Black's are already on the board, so the caller has to
  // drop the game.
  for (int side : {1, 0}) {
    if (setup[side].empty()) continue;
    if (!game.placeSetup(side == 1 ? BLACK : WHITE, setup[side])) return false;
    setup[side].clear();
  }
  return true;
}

// A record entry, "B[pd]" or "W PASS", as its colour and move; false for anything else.
bool parseEntry(const std::string& e, int& color, GoMove& m) {
  color = e.empty() ? 0 : parseColor(e.substr(0, 1));
  if (color == 0) return false;
  // Six characters are the colour letter and " PASS"; the default GoMove is a pass.
  if (e.size() == 6 && e.substr(1) == " PASS") {
    m = {};
    return true;
  }
  if (e.size() == 5 && e[1] == '[' && e[4] == ']') {
    // The letters count from the top-left corner: "B[pd]" gives column 15 and row 3, which is Q16
    // on a 19 x 19 board.
    m = {e[2] - 'a', e[3] - 'a'};
    return true;
  }
  return false;
}

// Returns false so that a handler can set the message and fail in one return statement.
bool syntaxError(std::string& out) {
  out = "syntax error";
  return false;
}

}  // namespace

bool GtpEngine::protocolVersion(const GtpCommand&, std::string& out) {
  out = "2";
  return true;
}

bool GtpEngine::name(const GtpCommand&, std::string& out) {
  out = "Workbench";
  return true;
}

bool GtpEngine::version(const GtpCommand&, std::string& out) {
  out = std::string(kVersion) + " " + playerName_;
  return true;
}

bool GtpEngine::knownCommand(const GtpCommand& c, std::string& out) {
  if (c.args.size() != 1) return syntaxError(out);
  const auto& names = commandNames();
  out = std::find(names.begin(), names.end(), c.args[0]) != names.end() ? "true" : "false";
  return true;
}

bool GtpEngine::listCommands(const GtpCommand&, std::string& out) {
  for (const std::string& n : commandNames()) out += (out.empty() ? "" : "\n") + n;
  return true;
}

bool GtpEngine::quit(const GtpCommand&, std::string&) {
  quit_ = true;
  return true;
}

// The size must suit both the rules here and the current player. A refused size leaves the game as
// it was; an accepted one empties the board, even when the size is unchanged, while komi and
// clocks stay.
bool GtpEngine::boardsize(const GtpCommand& c, std::string& out) {
  int size = 0;
  if (c.args.size() != 1 || !parseCount(c.args[0], size)) return syntaxError(out);
  if (!isPlayableSize(size) || !player_->playsOn(size)) {
    out = "unacceptable size";
    return false;
  }
  game_.resize(size);
  return true;
}

bool GtpEngine::clearBoard(const GtpCommand&, std::string&) {
  game_.clear();
  return true;
}

bool GtpEngine::komi(const GtpCommand& c, std::string& out) {
  double k = 0;
  // The number goes to a local first, so bad text leaves the old komi in both places that hold it,
  // the engine for scoring and the player for its choice.
  if (c.args.size() != 1 || !parseReal(c.args[0], k)) return syntaxError(out);
  komi_ = k;
  player_->setKomi(k);
  return true;
}

bool GtpEngine::play(const GtpCommand& c, std::string& out) {
  GoMove m;
  const int color = c.args.size() == 2 ? parseColor(c.args[0]) : 0;
  // The colour is 0 unless there are exactly two arguments, and the test stops there, so args[1]
  // is not read when it is absent. The colour need not be the side to move.
  if (color == 0 || !parseVertex(c.args[1], m, game_.size())) return syntaxError(out);
  if (game_.play(color, m) != MoveRefusal::None) {
    out = "illegal move";
    return false;
  }
  return true;
}

bool GtpEngine::genmove(const GtpCommand& c, std::string& out) { return chooseMove(c, true, out); }

bool GtpEngine::regGenmove(const GtpCommand& c, std::string& out) {
  return chooseMove(c, false, out);
}

bool GtpEngine::undo(const GtpCommand&, std::string& out) {
  if (!game_.undo()) {
    out = "cannot undo";
    return false;
  }
  return true;
}

bool GtpEngine::showboard(const GtpCommand&, std::string& out) {
  out = boardPicture();
  return true;
}

bool GtpEngine::finalScore(const GtpCommand&, std::string& out) {
  out = scoreText(judgePosition(game_).score(komi_));
  return true;
}

bool GtpEngine::ownership(const GtpCommand&, std::string& out) {
  out = judgePosition(game_).ownershipRows();
  return true;
}

// The player is not asked: the move comes from cleanupMove on a fresh judgement of the position,
// and it is played before its vertex is answered.
bool GtpEngine::genmoveCleanup(const GtpCommand& c, std::string& out) {
  const int color = c.args.size() == 1 ? parseColor(c.args[0]) : 0;
  if (color == 0) return syntaxError(out);
  const GoMove m = cleanupMove(game_, color, judgePosition(game_));
  game_.play(color, m);
  out = vertexText(m, game_.size());
  return true;
}

bool GtpEngine::timeSettings(const GtpCommand& c, std::string& out) {
  int main = 0, byo = 0, stones = 0;
  if (c.args.size() != 3 || !parseCount(c.args[0], main) || !parseCount(c.args[1], byo) ||
      !parseCount(c.args[2], stones))
    return syntaxError(out);
  // A byo-yomi time without stones means no limit at all.
  GameClock clock;
  clock.limited = !(byo > 0 && stones == 0);
  clock.mainSeconds = main;
  clock.byoSeconds = byo;
  clock.byoStones = stones;
  // The clock starts in main time when there is any, marked by 0 stones left. "600 30 5" starts
  // with 600 seconds and 0 stones; "0 30 5" starts at once in byo-yomi with 30 seconds for 5
  // stones.
  clock.leftSeconds = main > 0 ? main : byo;
  clock.leftStones = main > 0 ? 0 : stones;
  clocks_ = {clock, clock};
  for (int color : {WHITE, BLACK}) player_->setClock(color, clock);
  return true;
}

bool GtpEngine::timeLeft(const GtpCommand& c, std::string& out) {
  int time = 0, stones = 0;
  const int color = c.args.size() == 3 ? parseColor(c.args[0]) : 0;
  if (color == 0 || !parseCount(c.args[1], time) || !parseCount(c.args[2], stones))
    return syntaxError(out);
  // Just what is left is replaced; the main and byo-yomi settings from time_settings stay. The
  // clock becomes limited even if no limit had been set before.
  GameClock& clock = clocks_[color == BLACK ? 1 : 0];
  clock.limited = true;
  clock.leftSeconds = time;
  clock.leftStones = stones;
  player_->setClock(color, clock);
  return true;
}

bool GtpEngine::cputime(const GtpCommand&, std::string& out) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", cpuSeconds());
  out = buf;
  return true;
}

bool GtpEngine::setRandomSeed(const GtpCommand& c, std::string& out) {
  // Any 32-bit unsigned seed: ten digits at most.
  if (c.args.size() != 1 || !isDigits(c.args[0]) || c.args[0].size() > 10) return syntaxError(out);
  // Ten digits fit easily in 64 bits, so strtoull cannot overflow and the next test sees the true
  // value: 4294967295 is accepted, 4294967296 is refused.
  const unsigned long long seed = std::strtoull(c.args[0].c_str(), nullptr, 10);
  if (seed > 0xffffffffull) return syntaxError(out);
  // rng_ refers to a generator owned outside the engine, so everything else that draws from it is
  // reseeded too.
  rng_.seed(static_cast<uint32_t>(seed));
  return true;
}

// Decides before the player is asked whether the game should end. The position is judged just when
// one of the two rules could apply, and resigning is tested before passing.
GtpEngine::EarlyEnd GtpEngine::earlyEnd(int color) const {
  const std::vector<std::pair<int, GoMove>> moves = game_.moves();
  const bool opponentPassed =
      !moves.empty() && moves.back().first != color && moves.back().second.isPass();
  const bool askPass = opponentPassed && endRules_.passWhenSettled;
  // Passes count as moves here. The middle game starts at move 91 on 19 x 19 (364 >= 361) and at
  // move 21 on 9 x 9 (84 >= 81).
  const bool askResign =
      endRules_.resignMargin > 0 && game_.moveCount() * 4 >= game_.size() * game_.size();
  if (!askPass && !askResign) return EarlyEnd::None;
  const PositionJudgement j = judgePosition(game_);
  // The score is Black's area less White's less komi, so its sign is turned for White. At -20.5
  // with a margin of 15, Black's lead is -20.5 and Black resigns, while White's lead is 20.5. A
  // deficit of exactly the margin does not resign.
  const double lead = color == BLACK ? j.score(komi_) : -j.score(komi_);
  if (askResign && lead < -endRules_.resignMargin) return EarlyEnd::Resign;
  if (askPass && j.passKeepsResult(color, komi_)) return EarlyEnd::Pass;
  return EarlyEnd::None;
}

// Shared by genmove and reg_genmove. With playIt false the stones, the record and the generator's
// state end as they began; a resignation also leaves the position alone, whichever command asked.
bool GtpEngine::chooseMove(const GtpCommand& c, bool playIt, std::string& out) {
  const int color = c.args.size() == 1 ? parseColor(c.args[0]) : 0;
  if (color == 0) return syntaxError(out);
  // Taken before the player runs, because its search may change the generator's state. Undo must
  // bring back the state from before the choice, not the one after it, so this copy is handed to
  // play.
  const MoveGeneratorState before = game_.generatorState();
  const EarlyEnd early = earlyEnd(color);
  if (early == EarlyEnd::Resign) {
    out = "resign";
    return true;
  }
  if (early == EarlyEnd::Pass) {
    if (playIt) game_.play(color, {}, &before);
    out = "pass";
    return true;
  }
  GoMove m = playIt ? player_->choose(game_, color) : player_->best(game_, color);
  if (player_->resigned()) {
    game_.restoreGenerator(before);
    out = "resign";
    return true;
  }
  if (!playIt) {
    // The answer was a mere question, so the traces of the search are removed from the generator.
    game_.restoreGenerator(before);
  } else if (game_.play(color, m, &before) != MoveRefusal::None) {
    // A refused move has changed nothing on the board, so a pass can take its place, and the
    // answer names the pass that was really played.
    m = {};
    game_.play(color, m, &before);
  }
  out = vertexText(m, game_.size());
  return true;
}

// Everything is built in `loaded`; each refusal comes before komi_ or game_ is touched, so a file
// that fails leaves the current game intact. Arguments are split at spaces, so a path with a space
// in it is read as two arguments.
bool GtpEngine::loadsgf(const GtpCommand& c, std::string& out) {
  int upTo = -1;
  if (c.args.empty() || c.args.size() > 2 || (c.args.size() == 2 && !parseCount(c.args[1], upTo))) {
    out = "syntax error";
    return false;
  }
  const SgfGame record = readSgfFile(c.args[0], SgfSizes::UpTo19);
  if (record.outcome == SgfGame::Outcome::Refused || !isPlayableSize(record.boardSize)) {
    out = "cannot load file";
    return false;
  }
  // The root's setup stones lead the entries and are placed as setup, as the file has them
  // (handicap stones that undo leaves); so are the stones and emptied points of the setup
  // nodes after it; the moves between them are played. Entries 1 .. upTo - 1 (setup
  // stones counted) give the position before entry upTo.
  GoGame loaded(record.boardSize);
  const std::vector<std::string>& entries = record.entries;
  const std::vector<SetupNode>& nodes = record.info.laterSetup;
  int taken = 0;
  // With upTo 5, entries are taken while taken is below 4, so four are placed and the fifth is
  // still to come. With 1 nothing is placed; with 0 or no argument the whole record is.
  auto room = [&] { return upTo <= 0 || taken < upTo - 1; };
  auto refuse = [&out] {
    out = "cannot load file";
    return false;
  };
  size_t k = 0;
  std::vector<GoMove> setup[2];  // [0] White's, [1] Black's
  for (; k < record.info.rootSetup.size() && k < entries.size() && room(); k++, taken++) {
    int color = 0;
    GoMove m;
    // A setup stone needs a point, so a pass or an unreadable entry among the setup stones refuses
    // the file.
    if (!parseEntry(entries[k], color, m) || m.isPass()) return refuse();
    setup[color == BLACK ? 1 : 0].push_back(m);
  }
  if (!placeRootSetup(loaded, setup)) return refuse();
  size_t nextNode = 0;
  // k is the next entry and taken the number used; both grow together. nextNode moves on after
  // each setup node, so a node is applied once even when it holds no stones and k stands still.
  while (room()) {
    // The setup nodes that stand before entry k, each placed as a whole.
    for (; nextNode < nodes.size() && nodes[nextNode].at <= k && room(); nextNode++) {
      const SetupNode& node = nodes[nextNode];
      std::vector<GoMove> stones[2], emptied;  // stones: [0] White's, [1] Black's
      // The emptied points are pairs of letters in one string: "pdqd" gives (15, 3) and (16, 3).
      // Testing e + 1 keeps the read inside the string when its length is odd.
      for (size_t e = 0; e + 1 < node.emptied.size(); e += 2)
        emptied.push_back({node.emptied[e] - 'a', node.emptied[e + 1] - 'a'});
      // The node's stones are the entries from k on; the minimum keeps a count that is too large
      // within the list. If the upTo limit falls inside the node, the stones taken so far are
      // still placed.
      const size_t end = std::min(k + node.stones, entries.size());
      for (; k < end && room(); k++, taken++) {
        int color = 0;
        GoMove m;
        if (!parseEntry(entries[k], color, m) || m.isPass()) return refuse();
        stones[color == BLACK ? 1 : 0].push_back(m);
      }
      if (!loaded.setUpNode(stones[1], stones[0], emptied)) return refuse();
    }
    // Setup nodes may have used up the entries or the limit, so both are tested again before entry
    // k is read.
    if (k >= entries.size() || !room()) break;
    int color = 0;
    GoMove m;
    // An illegal move refuses the file, but an entry that cannot be parsed is passed over and
    // still counts towards upTo.
    if (parseEntry(entries[k], color, m) && loaded.play(color, m) != MoveRefusal::None)
      return refuse();
    k++;
    taken++;
  }
  // The file's komi, when it gives one, is the game's.
  for (const auto& [id, value] : record.info.properties) {
    double k = 0;
    // A komi that is not a number is ignored and the earlier one stays; of several valid ones the
    // last holds.
    if (id == "KM" && parseReal(value, k)) {
      komi_ = k;
      player_->setKomi(k);
    }
  }
  game_ = loaded;
  return true;
}

bool GtpEngine::fixedHandicap(const GtpCommand& c, std::string& out) {
  int count = 0;
  if (c.args.size() != 1 || !parseCount(c.args[0], count)) {
    out = "syntax error";
    return false;
  }
  if (count < 2 || count > 9) {
    out = "invalid number of stones";
    return false;
  }
  if (!game_.empty()) {
    out = "board not empty";
    return false;
  }
  return placeHandicap(count, out);
}

// Shared by both commands that let the engine choose the points. They go down as setup stones, so
// White moves next and undo cannot remove them; the answer lists their vertices separated by
// spaces.
bool GtpEngine::placeHandicap(int count, std::string& out) {
  std::vector<GoMove> points;
  for (const std::string& vertex : standardHandicap(game_.size(), count)) {
    GoMove m;
    parseVertex(vertex, m, game_.size());
    points.push_back(m);
    out += (out.empty() ? "" : " ") + vertexText(m, game_.size());
  }
  game_.placeSetup(BLACK, points);
  return true;
}

bool GtpEngine::placeFreeHandicap(const GtpCommand& c, std::string& out) {
  int count = 0;
  if (c.args.size() != 1 || !parseCount(c.args[0], count)) return syntaxError(out);
  // At least one point must stay free: on 9 x 9 a count of 80 passes and 81 is refused, though far
  // fewer stones may then be placed.
  if (count < 2 || count >= game_.size() * game_.size()) {
    out = "invalid number of stones";
    return false;
  }
  if (!game_.empty()) {
    out = "board not empty";
    return false;
  }
  // The engine may place fewer stones than asked: the standard points, at most all of
  // them.
  return placeHandicap(std::min(count, kMaxStandardHandicap), out);
}

// Setup stones lead the entries and are listed again in rootSetup, which is the layout loadsgf
// reads: the list tells how many leading entries are setup and not moves.
std::string GtpEngine::gameRecordSgf() const {
  std::vector<std::string> lines, setup;
  for (const auto& [color, m] : game_.setupStones())
    setup.push_back(moveEntry(color == BLACK ? 1 : 0, m.a, m.b));
  lines = setup;
  for (const auto& [color, m] : game_.moves())
    lines.push_back(m.isPass() ? passEntry(color == BLACK ? 1 : 0)
                               : moveEntry(color == BLACK ? 1 : 0, m.a, m.b));
  GameInfo info;
  char komiText[32];
  std::snprintf(komiText, sizeof komiText, "%g", komi_);
  info.properties = {{"KM", komiText}, {"RU", "Chinese"}};
  info.rootSetup = setup;
  return gameToSgf(lines, info, "", nullptr, nullptr, game_.size());
}

bool GtpEngine::printsgf(const GtpCommand& c, std::string& out) {
  if (c.args.size() > 1) return syntaxError(out);
  const std::string sgf = gameRecordSgf();
  if (c.args.empty()) {
    // The line feed puts the record on its own line below the "=" sign.
    out = "\n" + sgf;
    return true;
  }
  // Writing the file the controller names is what the command is for.
  const FileStatus st = files::writeText(c.args[0], sgf + "\n");
  if (!st.ok()) {
    out = "cannot write file";
    return false;
  }
  return true;
}

InfluenceField& GtpEngine::field() {
  if (!field_) {
    field_ = std::make_unique<InfluenceField>();
    useDistanceDecayKernels(*field_);
  }
  return *field_;
}

namespace {

// GoGui's analysis commands: type, label and command, one line each.
struct AnalyzeCommand {
  // The command text must match a name in the verbs table, since a front end sends it back as it
  // stands. One line reads "gfx/Influence field/workbench-influence".
  const char* type;
  const char* label;
  const char* command;
};
const AnalyzeCommand kAnalyzeCommands[] = {
    {"gfx", "Influence field", "workbench-influence"},
    {"gfx", "Territory count", "workbench-territory"},
    {"gfx", "Best point", "workbench-best_point"},
    {"gfx", "Candidate scores", "workbench-candidates"},
    {"dboard", "Ownership", "workbench-ownership"},
};

}  // namespace

bool GtpEngine::analyzeCommands(const GtpCommand&, std::string& out) {
  for (const AnalyzeCommand& a : kAnalyzeCommands)
    out += std::string(out.empty() ? "" : "\n") + a.type + "/" + a.label + "/" + a.command;
  return true;
}

// Counts anew on each call, because nothing tells the field that the stones have changed. All
// callers share one field object, so a later call overwrites the values an earlier reference
// shows.
InfluenceField& GtpEngine::fieldOfPosition() {
  InfluenceField& f = field();
  // The stones lie in the arrays' top-left corner: the 19 x 19 kernels reach them there,
  // and the same distance-decay kernels serve every board.
  f.countTerritory(game_.points(), true, false);
  return f;
}

bool GtpEngine::influence(const GtpCommand&, std::string& out) {
  const InfluenceField& f = fieldOfPosition();
  const int n = game_.size();
  // The largest absolute value becomes the scale: with 4 and -2 as extremes the output holds 1.00
  // and -0.50. If the whole field is 0, top stays 0 and the division is skipped.
  double top = 0;
  for (int a = 0; a < n; a++)
    for (int b = 0; b < n; b++) top = std::max(top, std::fabs(f.field[a][b]));
  // GoGui draws values from -1 (White) to 1 (Black).
  out = "INFLUENCE";
  for (int b = 0; b < n; b++)
    for (int a = 0; a < n; a++) {
      char value[32];
      std::snprintf(value, sizeof value, " %.2f", top > 0 ? f.field[a][b] / top : 0.0);
      out += " " + vertexText({a, b}, n) + value;
    }
  return true;
}

bool GtpEngine::territory(const GtpCommand&, std::string& out) {
  const InfluenceField& f = fieldOfPosition();
  // Points above 0 are Black's, the others White's, on the board in play.
  int black = 0, white = 0;
  for (int a = 0; a < game_.size(); a++)
    for (int b = 0; b < game_.size(); b++) (f.field[a][b] > 0 ? black : white)++;
  out = "TEXT Black " + std::to_string(black) + " White " + std::to_string(white);
  return true;
}

bool GtpEngine::bestPoint(const GtpCommand& c, std::string& out) {
  int color = game_.toMove();
  // The assignment inside the test is intended: without an argument the side to move stays, and an
  // unknown colour gives 0 and a syntax error.
  if (c.args.size() > 1 || (c.args.size() == 1 && (color = parseColor(c.args[0])) == 0))
    return syntaxError(out);
  InfluenceField& f = fieldOfPosition();
  // The field's search keeps off the edge lines of the 19 x 19 arrays: those of a
  // smaller board are closed to it as well.
  uint8_t p[19][19];
  // The closing below works on a copy, so the game's own board keeps its empty points.
  std::memcpy(p, game_.points(), sizeof p);
  const int n = game_.size();
  // On 9 x 9 this closes column 8 and row 8; column 0 and row 0 are already edge lines of the
  // arrays. Stones on the closed lines stay, since just empty points are changed.
  for (int k = 0; k < n; k++)
    for (uint8_t* point : {&p[k][n - 1], &p[n - 1][k]})
      if (*point == EMPTY) *point = EXCLUDED;
  f.bestPoint(p, color == BLACK ? 1 : 0, true, false);
  // (0, 0) says that no point gains anything.
  if (f.xB == 0 && f.yB == 0) {
    out = "TEXT no point gains for " + std::string(color == BLACK ? "Black" : "White");
    return true;
  }
  const std::string at = vertexText({f.xB, f.yB}, n);
  out = "MARK " + at + "\nTEXT best point for " + (color == BLACK ? "Black " : "White ") + at;
  return true;
}

bool GtpEngine::candidates(const GtpCommand& c, std::string& out) {
  int color = game_.toMove();
  if (c.args.size() > 1 || (c.args.size() == 1 && (color = parseColor(c.args[0])) == 0))
    return syntaxError(out);
  // Scoring may run the move generator, so its state is put back: a request for analysis must not
  // change the next genmove.
  const MoveGeneratorState before = game_.generatorState();
  const std::vector<ScoredMove> scored = player_->candidates(game_, color);
  game_.restoreGenerator(before);
  if (scored.empty()) {
    out = "TEXT " + playerName_ + " gives no candidate scores";
    return true;
  }
  out = "LABEL";
  const size_t shown = std::min<size_t>(scored.size(), kShownCandidates);
  for (size_t k = 0; k < shown; k++) {
    char value[32];
    std::snprintf(value, sizeof value, "%.3g", scored[k].score);
    out += " " + vertexText(scored[k].move, game_.size()) + " " + value;
  }
  // Marks the first entry as the best, so this relies on the player giving its list with the best
  // move first.
  out += "\nMARK " + vertexText(scored[0].move, game_.size());
  return true;
}

// The whole list is parsed before any stone is placed, and placeSetup places all or nothing, so a
// bad list leaves the board empty.
bool GtpEngine::freeHandicap(const GtpCommand& c, std::string& out) {
  std::vector<GoMove> points;
  for (const std::string& a : c.args) {
    GoMove m;
    if (!parseVertex(a, m, game_.size())) {
      out = "syntax error";
      return false;
    }
    points.push_back(m);
  }
  if (!game_.empty()) {
    out = "board not empty";
    return false;
  }
  // The upper limit of 360 leaves one point free on 19 x 19; on smaller boards a full board is
  // refused by placeSetup, as its stones would have no liberty.
  if (points.size() < 2 || points.size() > 360 || !game_.placeSetup(BLACK, points)) {
    out = "bad vertex list";
    return false;
  }
  return true;
}

bool GtpEngine::finalStatusList(const GtpCommand& c, std::string& out) {
  static const std::pair<const char*, StoneStatus> kinds[] = {
      {"alive", StoneStatus::Alive}, {"dead", StoneStatus::Dead}, {"seki", StoneStatus::Seki}};
  // The position is judged after the word has matched; a missing, extra or unknown argument falls
  // through to the syntax error.
  for (const auto& [word, status] : kinds)
    if (c.args.size() == 1 && c.args[0] == word) {
      out = judgePosition(game_).statusList(status);
      return true;
    }
  out = "syntax error";
  return false;
}

std::string GtpEngine::boardPicture() const {
  static const char kLetters[] = "ABCDEFGHJKLMNOPQRST";
  std::string header = "  ";
  const int n = game_.size();
  for (int a = 0; a < n; a++) header += std::string(" ") + kLetters[a];
  std::string s = "\n" + header + "\n";
  const auto& p = game_.points();
  for (int b = 0; b < n; b++) {
    // Rows are stored from the top but numbered from the bottom: on 19 x 19 row 0 is labelled 19.
    // The fixed width of two keeps the columns straight for rows 1 to 9.
    const int row = n - b;
    char label[8];
    std::snprintf(label, sizeof label, "%2d", row);
    s += label;
    for (int a = 0; a < n; a++) s += p[a][b] == BLACK ? " X" : p[a][b] == WHITE ? " O" : " .";
    s += std::string(" ") + label;
    // captures(WHITE) counts the white stones taken off the board, which are Black's prisoners,
    // hence the crossed colours here and in the next line.
    if (b == 0) s += "    Black (X) captured " + std::to_string(game_.captures(WHITE));
    if (b == 1) s += "    White (O) captured " + std::to_string(game_.captures(BLACK));
    if (b == 2)
      s += std::string("    ") + (game_.toMove() == BLACK ? "Black" : "White") + " to move";
    s += "\n";
  }
  return s + header;
}

int runGtp(std::FILE* in, std::FILE* out, GtpEngine& engine) {
  std::string line;
  bool overlong = false;
  bool more = true;
  while (more && !engine.quitRequested()) {
    const int ch = std::getc(in);
    if (ch == EOF) {
      more = false;
      // Input that ends without a line feed still has its last line answered; the loop stops here
      // just when nothing is pending.
      if (line.empty() && !overlong) break;
    } else if (ch != '\n') {
      // Characters beyond the limit are dropped but still read up to the line feed, so memory
      // stays bounded and the rest of a long line is not taken for a new command. A line of
      // exactly kMaxLine characters is accepted.
      if (line.size() < GtpEngine::kMaxLine)
        line += static_cast<char>(ch);
      else
        overlong = true;
      continue;
    }
    const std::string response = overlong ? GtpEngine::overlongResponse() : engine.handle(line);
    line.clear();
    overlong = false;
    if (!response.empty()) {
      // Each response is flushed because a controller on a pipe may wait for it before sending
      // more. The answer to quit is written too, as the loop tests quitRequested after this point.
      if (std::fputs(response.c_str(), out) == EOF || std::fflush(out) != 0) return 1;
    }
  }
  return 0;
}

}  // namespace wb
