/*
 * Plays a match between two GTP engines, keeps the results in a tab-separated table and prints a
 * summary. runMatch first checks a table left by an earlier run, then lets worker threads draw the
 * game numbers still to be played. Each worker owns its engine processes, and playGame relays the
 * moves between them and fills one row. The rows, the running totals and the table are shared
 * under one mutex. mergeMatches takes its rows from several tables instead of playing. Who has
 * Black and which seed an engine gets depend on the absolute game number, so slices of one match
 * can be joined.
 */
#include "gtp/match.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "board/game_record.h"
#include "core/binfile.h"
#include "core/command_line.h"
#include "core/wilson.h"
#include "gtp/engine_process.h"
#include "gtp/position_judge.h"
#include "play/splitmix.h"
#include "records/sgf.h"

namespace wb {

namespace {

// Takes the whole string or nothing: "12x" fails because strtol stops before the end. Nine
// characters at most keep the value inside a long and an int. `v` is written on success only, so a
// caller can preset a default and ignore the result.
bool parseInt(const std::string& s, int lo, int hi, int& v) {
  if (s.empty() || s.size() > 9) return false;
  char* end = nullptr;
  const long x = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || x < lo || x > hi) return false;
  v = static_cast<int>(x);
  return true;
}

// strtod also reads "inf" and "nan", which the finite test turns away before the range is looked
// at. As in parseInt, `v` keeps its old value on failure.
bool parseDouble(const std::string& s, double lo, double hi, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  const double x = std::strtod(s.c_str(), &end);
  if (*end != '\0' || !std::isfinite(x) || x < lo || x > hi) return false;
  v = x;
  return true;
}

std::string number(double v, const char* format = "%.3f") {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Tabs and line breaks would split a row: they become spaces.
std::string field(std::string s) {
  for (char& c : s)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  // An empty value becomes "-", so a column or a header value is never blank. Whoever reads the
  // table back gets the "-" itself, which is why later code tests for it.
  return s.empty() ? "-" : s;
}

}  // namespace

void declareMatchOptions(CommandLine& line, MatchOptions& o) {
  line.text("-black", o.black, "CMD", "Command of the first engine (Black in game 0)")
      .text("-white", o.white, "CMD", "Command of the second engine")
      .whole("-games", o.games, 1, 1000000, "N", "Games to play (default: 1)")
      .flag("-alternate", o.alternate, "The engines exchange colours every other game")
      .decimal("-komi", o.komi, -1000, 1000, "K", "Komi (default: 6.5)")
      .whole("-size", o.size, 9, 19, "N", "Board size: 9, 13 or 19 (default: 19)")
      .whole("-maxmoves", o.maxMoves, 1, 100000, "N",
             "Moves (passes included) before a game is scored as it stands (default: 1000)")
      .text("-referee", o.referee, "CMD",
            "Command of the engine that scores the games "
            "(default: an area count)")
      .text("-sgffile", o.sgfPrefix, "PREFIX",
            "Save PREFIX-N.sgf per game and the table "
            "PREFIX.dat")
      .whole("-threads", o.threads, 1, 64, "N", "Games played at once (default: 1)")
      .decimal("-time", o.timeSeconds, 0, 1e7, "SECONDS",
               "Thinking time of each side per game; 0: no limit (default)")
      .flag("-force", o.force, "Start afresh even when PREFIX.dat holds games")
      .whole("-first-game", o.firstGame, 0, 999999, "K",
             "Number of the first game: play the slice K .. K+N-1 of a larger match")
      .whole("-seed", o.seed, 0, 2147483647, "S",
             "Give each engine that knows set_random_seed a seed per game, the same in a "
             "whole run and in its slices")
      .flag("-merge", o.merging,
            "Join the tables TABLE ... (slices of one match) into "
            "PREFIX.dat and print the summary")
      .words("TABLE", "With -merge: the PREFIX.dat files of the slices",
             [&o](const std::string& table, std::ostream&) {
               // The callback holds a reference to `o`, so the options must outlive the parsing
               // done by `line`.
               o.merge.push_back(table);
               return true;
             });
}

// Returns the exit status when the program should end here, as after a usage error (2), and
// nullopt when the match or the merge can go ahead.
std::optional<int> parseMatchOptions(const std::vector<std::string>& args, MatchOptions& o,
                                     std::ostream& out, std::ostream& err) {
  CommandLine line("workbench-match",
                   "Games between two GTP engines, each game saved as a standard game file, a "
                   "table of results and a summary with confidence intervals.",
                   CommandLine::Dashes::OneDash);
  declareMatchOptions(line, o);
  if (auto status = line.parse(args, out, err)) return status;
  const auto refuse = [&err](const std::string& why) {
    err << "workbench-match: " << why << "\nRun 'workbench-match -help' for the options.\n";
    return 2;
  };
  // True when just one of the two holds: -merge without tables, or tables without -merge.
  // mergeMatches relies on this, since it reads the first table without asking whether there is
  // one.
  if (o.merging != !o.merge.empty())
    return refuse(o.merging ? "-merge needs the tables to join"
                            : "tables are read with -merge only");
  // A merge takes the engines, komi and size from the tables, so the checks below do not apply to
  // it.
  if (o.merging) return std::nullopt;
  // The sum is one past the last game: -first-game 999990 with -games 10 gives 1000000 and passes,
  // as the last game is 999999.
  if (o.firstGame + o.games > 1000000) return refuse("-first-game and -games go past game 999999");
  if (o.black.empty() || o.white.empty()) return refuse("-black and -white are needed");
  // The option's range of 9 to 19 lets sizes such as 10 through; this narrower test stops them.
  if (!isPlayableSize(o.size)) {
    err << "workbench-match: -size " << o.size << ": the board is 9, 13 or 19 points a side\n";
    return 2;
  }
  return std::nullopt;
}

// Uses the absolute game number, not the place in this run, so a slice hands out the same colours
// as the whole match. With `alternate`, the first engine has Black in game 2 and White in game 3.
bool firstEnginePlaysBlack(int number, bool alternate) { return !alternate || number % 2 == 0; }

// Returns 1, 0.5 or 0 from the first engine's side, or -1 for a result that names no winner, such
// as "?". With `alternate`, "W+R" in game 1 gives Black 0, and the first engine, being White
// there, gets 1. The values are exact, so callers may compare them with ==.
double firstEngineScore(const GameRow& row, bool alternate) {
  double black;
  if (row.result == "0")
    black = 0.5;
  else if (row.result.rfind("B+", 0) == 0)
    black = 1;
  else if (row.result.rfind("W+", 0) == 0)
    black = 0;
  else
    return -1;
  return firstEnginePlaysBlack(row.number, alternate) ? black : 1 - black;
}

// The settings as text, under the keys that readHeaderLine produces. headerDifference compares the
// two sides as strings, so a value must be formatted here just as it is written to the table: komi
// 6.5 is "6.5" on both sides, and a missing referee is "-".
DatHeader datHeaderFields(const MatchOptions& o) {
  return {{"black", field(o.black)},
          {"white", field(o.white)},
          {"referee", field(o.referee)},
          {"games", std::to_string(o.games)},
          {"alternate", o.alternate ? "yes" : "no"},
          {"komi", number(o.komi, "%g")},
          {"maxmoves", std::to_string(o.maxMoves)},
          {"size", std::to_string(o.size)},
          {"time", number(o.timeSeconds, "%g")},
          {"seed", o.seed ? std::to_string(*o.seed) : "-"},
          {"first game", std::to_string(o.firstGame)}};
}

// Writes the values of datHeaderFields in the layout readHeaderLine takes apart. The commands get
// lines of their own because they may hold spaces and colons; the other values are single words
// and can share a line. A change of layout must be made in both functions.
std::string datHeader(const MatchOptions& o) {
  DatHeader f = datHeaderFields(o);
  std::string h = "# workbench-match\n";
  h += "# black: " + f["black"] + "\n# white: " + f["white"] + "\n";
  h += "# referee: " + f["referee"] + "\n";
  h += "# games: " + f["games"] + (o.alternate ? " alternate" : "") + "  komi: " + f["komi"] +
       "  maxmoves: " + f["maxmoves"] + "\n";
  h += "# size: " + f["size"] + "  time: " + f["time"] + "  seed: " + f["seed"] +
       "  first game: " + f["first game"] + "\n";
  h += "#GAME\tBLACK\tWHITE\tRESULT\tMOVES\tCPU_B\tCPU_W\tTIME_B\tTIME_W\tGEN_B\tGEN_"
       "W\tREASON\tERR\n";
  return h;
}

namespace {

// Reads the fields of one header line into `h`: "# black: CMD" keeps the rest of the
// line; "# games: 2 alternate  komi: 6.5 ..." is a run of "name: value" pairs.
void readHeaderLine(const std::string& line, DatHeader& h) {
  // Commands are matched by their full prefix and copied to the end of the line, so a word such as
  // "komi:" inside a command is not taken for a setting.
  for (const char* whole : {"black", "white", "referee"}) {
    const std::string key = std::string("# ") + whole + ": ";
    if (line.rfind(key, 0) == 0) {
      h[whole] = line.substr(key.size());
      return;
    }
  }
  // Drops the leading '#' and splits at white space. Lines without a "name:" word, such as the
  // title and the column names, leave `key` empty and add nothing to the header.
  std::istringstream in(line.substr(1));
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  std::string key;
  for (size_t i = 0; i < words.size(); i++) {
    const std::string& w = words[i];
    // The one name made of two words has to be caught before the general case, which would file
    // its value under "game".
    if (w == "first" && i + 1 < words.size() && words[i + 1] == "game:") {
      key = "first game";
      i++;
    } else if (w.size() > 1 && w.back() == ':') {
      key = w.substr(0, w.size() - 1);
      // "alternate" stands after the count without a colon. It is set to "no" as soon as "games:"
      // is seen and turned to "yes" if the word follows: "games: 2 alternate" gives games = 2,
      // alternate = yes.
      if (key == "games") h["alternate"] = "no";
    } else if (key == "games" && w == "alternate") {
      h["alternate"] = "yes";
    } else if (!key.empty()) {
      h[key] = w;
    }
  }
}

}  // namespace

// Writes 13 columns in the order parseDatRow expects. Free text goes through field(), since a tab
// in an engine's name or error message would shift the columns after it.
std::string datRow(const GameRow& r) {
  return std::to_string(r.number) + "\t" + field(r.black) + "\t" + field(r.white) + "\t" +
         field(r.result) + "\t" + std::to_string(r.moves) + "\t" + number(r.cpuBlack) + "\t" +
         number(r.cpuWhite) + "\t" + number(r.timeBlack) + "\t" + number(r.timeWhite) + "\t" +
         std::to_string(r.genBlack) + "\t" + std::to_string(r.genWhite) + "\t" + field(r.reason) +
         "\t" + field(r.error) + "\n";
}

// Splits at every tab and keeps empty pieces, so the count of 13 really checks the shape of the
// row. `r` is reset before the numbers are read; on failure it may be partly filled and should not
// be used.
bool parseDatRow(const std::string& line, GameRow& r) {
  std::vector<std::string> f;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    f.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  r = {};
  // The processor times may go down to -1, which playGame stores when an engine gave no usable
  // cputime. The clock times are measured here and start at 0.
  if (f.size() != 13 || !parseInt(f[0], 0, 1000000, r.number) ||
      !parseInt(f[4], 0, 1000000, r.moves) || !parseDouble(f[5], -1, 1e9, r.cpuBlack) ||
      !parseDouble(f[6], -1, 1e9, r.cpuWhite) || !parseDouble(f[7], 0, 1e9, r.timeBlack) ||
      !parseDouble(f[8], 0, 1e9, r.timeWhite) || !parseInt(f[9], 0, 1000000, r.genBlack) ||
      !parseInt(f[10], 0, 1000000, r.genWhite))
    return false;
  r.black = f[1];
  r.white = f[2];
  r.result = f[3];
  r.reason = f[11];
  r.error = f[12];
  return true;
}

// The lenient reader: lines that are not rows are passed over without a word. readDatTable below
// is the strict one, used where a lost row would matter.
std::vector<GameRow> parseDat(const std::string& text) {
  std::vector<GameRow> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    GameRow r;
    if (!line.empty() && line[0] != '#' && parseDatRow(line, r)) rows.push_back(r);
  }
  return rows;
}

// Reads a table that is to be continued or merged, and stops at the first thing it cannot account
// for. On success rows[k] came from line lines[k], which lets the callers name the place in their
// own messages.
bool readDatTable(const std::string& path, DatTable& table, std::string& error) {
  table = {};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::set<int> numbers;
  std::string line;
  int lineNumber = 0;
  bool header = true;
  while (std::getline(in, line)) {
    lineNumber++;
    // The file is opened in binary mode, so a carriage return at the line's end has to be removed
    // here; otherwise it would stick to the last field or header value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
    if (line[0] == '#') {
      // A header below the rows means that tables were strung together, and the rows after it
      // might belong to other settings.
      if (!header) {
        error = where + "a header line after the rows";
        return false;
      }
      readHeaderLine(line, table.header);
      continue;
    }
    header = false;
    GameRow r;
    if (!parseDatRow(line, r)) {
      error = where + "cannot read the row";
      return false;
    }
    // The set's insert reports whether the number was new. A game held twice would be counted
    // twice in the summary.
    if (!numbers.insert(r.number).second) {
      error = where + "game " + std::to_string(r.number) + " comes a second time";
      return false;
    }
    table.rows.push_back(r);
    table.lines.push_back(lineNumber);
  }
  // getline ends the loop on a read error as well as at the end of the file; without this test a
  // table read halfway would pass as complete.
  if (in.bad()) {
    error = "cannot read " + path;
    return false;
  }
  // These fields have no fallback in headerDifference, and mergeMatches fetches them with at(),
  // which throws on a missing key.
  for (const char* needed : {"black", "white", "games", "komi", "maxmoves"})
    if (!table.header.count(needed)) {
      error = path + ": not a table of workbench-match (no " + needed + " in its header)";
      return false;
    }
  return true;
}

// Returns the first key of `run` whose value differs in `table`, or an empty string when they
// agree. With `slices` the game range is left out, because it is what tells slices of one match
// apart. A field the table lacks counts with its older meaning if it has one, and otherwise as a
// difference.
std::string headerDifference(const DatHeader& table, const DatHeader& run, bool slices) {
  // What tables written before these fields existed played.
  static const DatHeader kOlder = {
      {"size", "19"}, {"seed", "-"}, {"first game", "0"}, {"referee", "-"}, {"alternate", "no"}};
  for (const auto& [key, value] : run) {
    if (slices && (key == "games" || key == "first game")) continue;
    auto found = table.find(key);
    std::string stored;
    if (found != table.end())
      stored = found->second;
    else if (kOlder.count(key))
      stored = kOlder.at(key);
    else if (key == "time")
      continue;  // older tables did not say
    if (stored != value) return key;
  }
  return {};
}

// Without scored games nothing is known about the rate, so the interval is the whole range 0 to 1.
// `successes` may be fractional, as a draw counts one half.
Interval wilson(double successes, int n) {
  if (n <= 0) return {0, 1};
  const WilsonBounds b = wilson95(successes, n);
  return {b.low, b.high};
}

// Turns an expected score into a rating difference: 0.75 gives -400 * log10(1/3), about +191. The
// ends are handled first, because p = 0 would divide by zero and p = 1 would take the logarithm of
// zero.
double eloOf(double p) {
  if (p <= 0) return -INFINITY;
  if (p >= 1) return INFINITY;
  return -400.0 * std::log10(1.0 / p - 1.0) + 0.0;  // + 0.0: no "-0" at p = 1/2
}

std::string matchSummary(const std::vector<GameRow>& rows, const MatchOptions& o,
                         const std::string& firstName, const std::string& secondName) {
  int n = 0, firstWins = 0, secondWins = 0, draws = 0, noResult = 0;
  double firstTime = 0, secondTime = 0;
  int firstMoves = 0, secondMoves = 0;
  for (const GameRow& r : rows) {
    const bool firstBlack = firstEnginePlaysBlack(r.number, o.alternate);
    // Times and generated moves are added before the result is looked at: a game without result
    // still tells how fast the engines played.
    firstTime += firstBlack ? r.timeBlack : r.timeWhite;
    secondTime += firstBlack ? r.timeWhite : r.timeBlack;
    firstMoves += firstBlack ? r.genBlack : r.genWhite;
    secondMoves += firstBlack ? r.genWhite : r.genBlack;
    const double s = firstEngineScore(r, o.alternate);
    if (s < 0) {
      noResult++;
      continue;
    }
    n++;
    if (s == 1)
      firstWins++;
    else if (s == 0)
      secondWins++;
    else
      draws++;
  }
  const auto line = [&](const std::string& who, int wins) {
    // A draw is half a win for both sides, so the two percentages add up to 100. With 6 wins, 2
    // draws and 2 losses n is 10, the first engine has 7 / 10 = 70% and the second 30%.
    const Interval w = wilson(wins + 0.5 * draws, n);
    return who + ": " + std::to_string(wins) + " wins, " +
           number(n ? 100.0 * (wins + 0.5 * draws) / n : 0, "%.1f") + "% [" +
           number(100 * w.low, "%.1f") + "%, " + number(100 * w.high, "%.1f") + "%]\n";
  };
  std::string s = "games: " + std::to_string(n) + " scored";
  if (draws) s += ", " + std::to_string(draws) + " drawn";
  if (noResult) s += ", " + std::to_string(noResult) + " without result";
  s += "\n" + line("first (" + firstName + ")", firstWins) +
       line("second (" + secondName + ")", secondWins);
  // With no scored game 0.5 stands in for the score, which prints an Elo of +0 with an interval
  // from -inf to +inf.
  const double score = n ? (firstWins + 0.5 * draws) / n : 0.5;
  const Interval w = wilson(firstWins + 0.5 * draws, n);
  // eloOf rises with p, so the ends of the score interval map straight to the ends of the Elo
  // interval. The 70% of the example above comes out as +147.
  s += "Elo of first minus second: " + number(eloOf(score), "%+.0f") + " [" +
       number(eloOf(w.low), "%+.0f") + ", " + number(eloOf(w.high), "%+.0f") + "]\n";
  s += "moves per second: first " + number(firstTime > 0 ? firstMoves / firstTime : 0, "%.1f") +
       ", second " + number(secondTime > 0 ? secondMoves / secondTime : 0, "%.1f") + "\n";
  return s;
}

// Builds the game file from the moves playGame recorded. A row without result is stored as "Void",
// and the comment carries the reason together with any error, so the file explains itself without
// the table.
std::string gameSgf(const GameRow& row, const std::vector<std::pair<int, GoMove>>& moves,
                    double komi, const std::string& date, int size) {
  std::vector<std::string> lines;
  for (const auto& [color, m] : moves) {
    const int32_t blackToMove = color == BLACK ? 1 : 0;
    lines.push_back(m.isPass() ? passEntry(blackToMove) : moveEntry(blackToMove, m.a, m.b));
  }
  char komiText[32];
  std::snprintf(komiText, sizeof komiText, "%g", std::isfinite(komi) ? komi : 0.0);
  GameInfo info;
  // Games are scored by area (the referee's count aside): Chinese rules.
  info.properties = {
      {"PB", row.black}, {"PW", row.white}, {"KM", komiText}, {"RU", "Chinese"}, {"DT", date}};
  info.comment = "Game " + std::to_string(row.number) + ": " + row.reason;
  if (!row.error.empty() && row.error != "-") info.comment += "; " + row.error;
  return gameToSgf(lines, info, row.result == "?" ? "Void" : row.result, nullptr, nullptr, size);
}

namespace {

// One engine as a worker sees it. The process stays up from game to game and is started again only
// after it was stopped or ended; `name` and `seeds` are filled in by ensureRunning.
struct Seat {
  EngineProcess process;
  std::string command;
  std::string name;       // "name version"
  bool seeds = false;     // knows set_random_seed
  uint32_t seedSalt = 0;  // tells this seat's seeds from the others'
};

// How long an answer other than a move may take.
double replyWait(const MatchOptions& o) {
  // In a timed match the wait is cut to the game's own time but not below one second: with 0.5 s
  // per side it is 1 s, with 600 s it is replySeconds if that is smaller.
  if (o.timeSeconds > 0) return std::min(o.replySeconds, std::max(1.0, o.timeSeconds));
  return o.replySeconds;
}

// Starts the engine when it is not running and asks its name and version.
bool ensureRunning(Seat& s, const MatchOptions& o, std::FILE* notes, std::string& error) {
  if (s.process.running()) return true;
  if (!s.process.start(s.command, error)) return false;
  const double wait = replyWait(o);
  std::string name, version, known;
  // "name" doubles as the test that the command really starts a GTP engine. If it fails the
  // process is stopped, so that running() does not later take a half-started engine for a ready
  // one.
  if (s.process.send("name", name, wait) != EngineProcess::Reply::Ok) {
    error = "cannot start " + s.command + ": " + name;
    s.process.stop();
    return false;
  }
  if (s.process.send("version", version, wait) != EngineProcess::Reply::Ok) version.clear();
  s.name = version.empty() ? name : name + " " + version;
  s.process.setNotes(notes, s.name);
  // The engine is asked only when the run has a seed. `seeds` being true therefore implies that
  // o.seed has a value, which playGame relies on when it dereferences it.
  s.seeds =
      o.seed.has_value() &&
      s.process.send("known_command set_random_seed", known, wait) == EngineProcess::Reply::Ok &&
      known == "true";
  return true;
}

// Returns the engine's processor time in seconds, or -1 when it does not know the command or its
// answer is not a number.
double askCpu(EngineProcess& e, const MatchOptions& o) {
  std::string text;
  if (e.send("cputime", text, std::min(10.0, replyWait(o))) != EngineProcess::Reply::Ok) return -1;
  double v = 0;
  return parseDouble(text, 0, 1e12, v) ? v : -1;
}

// Parses "B+7.5", "W+R", "0" as a final_score answer; false otherwise.
bool validScore(const std::string& s) {
  if (s == "0") return true;
  if (s.size() < 3 || (s[0] != 'B' && s[0] != 'W') || s[1] != '+') return false;
  return true;
}

// The seed an engine gets for one game: the same in a whole run and in any slice of it.
uint32_t gameSeed(uint32_t runSeed, int game, uint32_t salt) {
  // The salts 1 to 3 fit in the two low bits freed by the shift, and game numbers stay below the
  // upper half, so no two pairs of seat and game share an input. Seed 5, game 3, salt 2 gives 5 *
  // 2^32 + 14. The mask keeps the result in 31 bits, never negative for an engine that reads a
  // signed int.
  uint64_t z = (static_cast<uint64_t>(runSeed) << 32) ^ (static_cast<uint64_t>(game) << 2) ^ salt;
  return static_cast<uint32_t>(splitmix64(z) & 0x7fffffff);
}

// Plays one game between the two seats; fills the row and the moves.
void playGame(int gameNumber, Seat& first, Seat& second, Seat* referee, const MatchOptions& o,
              GameRow& row, std::vector<std::pair<int, GoMove>>& moves) {
  using Clock = std::chrono::steady_clock;
  // From here on the code speaks of Black and White; `first` and `second` matter only for this
  // assignment.
  const bool firstBlack = firstEnginePlaysBlack(gameNumber, o.alternate);
  Seat& black = firstBlack ? first : second;
  Seat& white = firstBlack ? second : first;
  const double wait = replyWait(o);
  row = {};
  row.number = gameNumber;
  row.black = black.name;
  row.white = white.name;
  // The result stays "?" until something decides the game, so each early exit below leaves a row
  // that counts as played without result.
  row.result = "?";
  row.error = "-";
  moves.clear();
  std::vector<Seat*> seats = {&black, &white};
  // Rounded up so that a limit below one second is not announced as 0: 0.5 s becomes 1. The real
  // limit is kept by the clock in this function.
  if (referee) seats.push_back(referee);
  // Whole seconds of each side's clock, as time_settings and time_left speak of them.
  const long clockSeconds = static_cast<long>(std::ceil(o.timeSeconds));
  for (Seat* s : seats) {
    std::vector<std::string> setup = {"boardsize " + std::to_string(o.size), "clear_board",
                                      "komi " + number(o.komi, "%g")};
    if (o.timeSeconds > 0 && s != referee)
      setup.push_back("time_settings " + std::to_string(clockSeconds) + " 0 0");
    if (s->seeds)
      setup.push_back("set_random_seed " +
                      std::to_string(gameSeed(*o.seed, gameNumber, s->seedSalt)));
    for (const std::string& cmd : setup) {
      std::string text;
      const auto reply = s->process.send(cmd, text, wait);
      // time_settings may be refused, since the time is measured here anyway. Any other refusal
      // ends the game: an engine with the wrong board, komi or seed would play a different game
      // from the one recorded.
      if (reply == EngineProcess::Reply::Ok || cmd.rfind("time_settings", 0) == 0) continue;
      row.reason = "setup failed";
      row.error = s->name + ": " + cmd + ": " + text;
      // A lost engine is stopped so that ensureRunning starts a new one before the next game. One
      // that merely refused a command keeps running.
      if (reply == EngineProcess::Reply::Lost) s->process.stop();
      return;
    }
  }
  // cputime is taken as a running total of the process, which lives through many games, so the
  // value at the start is subtracted at the end: 12.5 before and 20.0 after give 7.5. It is asked
  // before the first move, off both clocks.
  const double cpuStart[2] = {askCpu(black.process, o), askCpu(white.process, o)};
  GoGame game(o.size);
  int passes = 0;
  int color = BLACK;
  double spent[2] = {0, 0};  // [0] Black, [1] White
  auto finish = [&](int winner, const std::string& how, const std::string& reason) {
    row.result = std::string(winner == BLACK ? "B+" : "W+") + how;
    row.reason = reason;
  };
  // Indexed by the colour's own value, so the order depends on the constants for white and black
  // being 1 and 2.
  const char* colorName[3] = {"", "white", "black"};
  bool scored = false;
  for (;;) {
    // Checked before a move is asked for, so a game holds at most maxMoves moves, passes included.
    if (row.moves >= o.maxMoves) {
      row.reason = "maxmoves";
      scored = true;
      break;
    }
    Seat& mover = color == BLACK ? black : white;
    Seat& other = color == BLACK ? white : black;
    const int side = color == BLACK ? 0 : 1;
    const char letter = color == BLACK ? 'B' : 'W';
    double timeout = 0;
    if (o.timeSeconds > 0) {
      // An untimed game passes a timeout of 0, so a clock that is almost used up must not reach
      // that value; it is held at a millisecond or more.
      timeout = std::max(0.001, o.timeSeconds - spent[side]);
      // The engine hears its clock before every move; one that does not know
      // time_left plays on the clock all the same.
      std::string ignored;
      // Rounded down, so the engine is not promised time it does not have: 4.7 s left is told as
      // 4.
      const long left = static_cast<long>(std::floor(o.timeSeconds - spent[side]));
      const auto r = mover.process.send(std::string("time_left ") + colorName[color] + " " +
                                            std::to_string(std::max(0L, left)) + " 0",
                                        ignored, wait);
      if (r == EngineProcess::Reply::Lost) {
        finish(otherColor(color), "F", std::string(1, letter) + " lost: " + ignored);
        row.error = mover.name + ": time_left: " + ignored;
        mover.process.stop();
        break;
      }
    }
    std::string answer;
    // Only genmove runs on the mover's clock. The time_left and play exchanges wait outside the
    // measured span.
    const auto t0 = Clock::now();
    const auto reply =
        mover.process.send(std::string("genmove ") + colorName[color], answer, timeout);
    spent[side] += std::chrono::duration<double>(Clock::now() - t0).count();
    (side == 0 ? row.timeBlack : row.timeWhite) = spent[side];
    if (reply == EngineProcess::Reply::Lost) {
      // The text that comes with a lost reply tells a timeout from an engine that went away. A
      // timeout is an ordinary loss on time and leaves the error column alone.
      const bool onTime = answer == "time limit";
      finish(otherColor(color), onTime ? "T" : "F",
             std::string(1, letter) + (onTime ? " ran out of time" : " lost: " + answer));
      if (!onTime) row.error = mover.name + ": " + answer;
      // After a timeout the engine may still be thinking, and its late answer would be taken for
      // the reply to the next command; stopping it prevents that.
      mover.process.stop();
      break;
    }
    if (reply == EngineProcess::Reply::Failed) {
      finish(otherColor(color), "F", std::string(1, letter) + " could not move");
      row.error = mover.name + ": genmove: " + answer;
      break;
    }
    (side == 0 ? row.genBlack : row.genWhite) += 1;
    // An answer can arrive and still be late by the clock measured here. This stands before the
    // resign and move tests, so a late answer loses on time whatever it says.
    if (o.timeSeconds > 0 && spent[side] > o.timeSeconds) {
      finish(otherColor(color), "T", std::string(1, letter) + " ran out of time");
      break;
    }
    std::string lowered = answer;
    // Engines write "resign" in either case. The unsigned cast matters, since tolower is undefined
    // for negative char values.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lowered == "resign") {
      finish(otherColor(color), "R", std::string(1, letter) + " resigned");
      break;
    }
    GoMove m;
    if (!parseVertex(answer, m, o.size)) {
      finish(otherColor(color), "F", std::string(1, letter) + " answered " + field(answer));
      row.error = mover.name + ": not a move";
      break;
    }
    // The game kept here judges each move before the other engine hears of it, so an illegal move
    // costs its player the game and reaches neither the opponent nor the record.
    const MoveRefusal fault = game.play(color, m);
    if (fault != MoveRefusal::None) {
      // Indexed by the numeric value of MoveRefusal: the texts must stay in the enum's order, with
      // None first.
      static const char* const why[] = {"", "off the board", "occupied", "suicide", "ko"};
      finish(otherColor(color), "F",
             std::string(1, letter) + " played the illegal move " + vertexText(m, o.size) + " (" +
                 why[static_cast<int>(fault)] + ")");
      break;
    }
    // Recorded before it is passed on, so the game file also shows a move that the opponent or the
    // referee then refuses.
    moves.push_back({color, m});
    row.moves++;
    std::vector<Seat*> listeners = {&other};
    if (referee) listeners.push_back(referee);
    bool refused = false;
    for (Seat* l : listeners) {
      std::string text;
      const auto r = l->process.send(
          std::string("play ") + colorName[color] + " " + vertexText(m, o.size), text, wait);
      if (r != EngineProcess::Reply::Ok) {
        // A refusal leaves the result open: the move is legal by the game kept here, so neither
        // player is charged with a loss.
        row.reason = "a move was refused";
        row.error = l->name + ": play " + vertexText(m, o.size) + ": " + text;
        if (r == EngineProcess::Reply::Lost) l->process.stop();
        refused = true;
        break;
      }
    }
    if (refused) break;
    // Any stone played sets the count back; only two passes in a row end the game.
    passes = m.isPass() ? passes + 1 : 0;
    if (passes >= 2) {
      row.reason = "two passes";
      scored = true;
      break;
    }
    color = otherColor(color);
  }
  if (scored) {
    // The referee is not on the clock, and scoring a position can take it a while.
    std::string text;
    // The chain reads from left to right: without a referee nothing is asked, and a failed or
    // malformed answer falls through to the count below, with the referee's text kept in the error
    // column.
    if (referee &&
        referee->process.send("final_score", text, 2 * o.replySeconds) ==
            EngineProcess::Reply::Ok &&
        validScore(text)) {
      row.result = text;
      row.reason += ", scored by the referee";
    } else {
      if (referee) row.error = referee->name + ": final_score: " + field(text);
      row.result = scoreText(judgePosition(game).score(o.komi));
      row.reason += ", scored by the dead-stone count";
    }
  }
  if (black.process.running()) {
    const double c = askCpu(black.process, o);
    // Both readings are needed for a difference; if either one is missing the row says -1 and not
    // a misleading number.
    row.cpuBlack = c >= 0 && cpuStart[0] >= 0 ? c - cpuStart[0] : -1;
  }
  if (white.process.running()) {
    const double c = askCpu(white.process, o);
    row.cpuWhite = c >= 0 && cpuStart[1] >= 0 ? c - cpuStart[1] : -1;
  }
}

std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // The date is taken in UTC, so it does not depend on the machine's time zone.
  gmtime_r(&now, &utc);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &utc);
  return buf;
}

// The names of the first and the second engine as the rows tell them.
void namesFromRows(const std::vector<GameRow>& rows, bool alternate, std::string& first,
                   std::string& second) {
  // Looks at the first row only. With no rows the two names are left as they were.
  for (const GameRow& r : rows) {
    const bool fb = firstEnginePlaysBlack(r.number, alternate);
    first = fb ? r.black : r.white;
    second = fb ? r.white : r.black;
    return;
  }
}

void note(std::FILE* progress, const std::string& text) {
  if (progress) std::fprintf(progress, "workbench-match: %s\n", text.c_str());
}

}  // namespace

// Returns 0 when the match was completed and stored, and 1 when it could not start, an engine
// failed to start or a result was not saved.
int runMatch(const MatchOptions& o, std::FILE* out, std::FILE* progress) {
  if (o.merging) return mergeMatches(o, out, progress);
  const std::string datPath = o.sgfPrefix.empty() ? "" : o.sgfPrefix + ".dat";
  const int lastGame = o.firstGame + o.games;  // one past the last
  std::map<int, GameRow> done;
  bool resuming = false;
  if (!datPath.empty() && !o.force && std::filesystem::exists(datPath)) {
    DatTable table;
    std::string error;
    if (!readDatTable(datPath, table, error)) {
      note(progress, error + " (-force starts afresh)");
      return 1;
    }
    const DatHeader run = datHeaderFields(o);
    // A table is continued only if all its settings match this run's, the game range included;
    // otherwise games played under different conditions would be summed up together.
    const std::string differs = headerDifference(table.header, run, false);
    if (!differs.empty()) {
      const auto stored = table.header.find(differs);
      note(progress, datPath + " holds another match: its " + differs + " is '" +
                         (stored == table.header.end() ? "" : stored->second) + "', this run's '" +
                         run.at(differs) + "' (-force starts afresh)");
      return 1;
    }
    for (size_t k = 0; k < table.rows.size(); k++) {
      const GameRow& r = table.rows[k];
      if (r.number < o.firstGame || r.number >= lastGame) {
        note(progress, datPath + ":" + std::to_string(table.lines[k]) + ": game " +
                           std::to_string(r.number) + " is not one of this run's");
        return 1;
      }
      done[r.number] = r;
    }
    resuming = true;
  }
  // Rows are appended as games end; a new table starts with its header.
  std::FILE* dat = nullptr;
  if (!datPath.empty()) {
    // The header is flushed before any engine starts, so a path that cannot be written shows up
    // before hours of play. Appending keeps the rows and the header that are already there.
    dat = std::fopen(datPath.c_str(), resuming ? "a" : "w");
    if (!dat ||
        (!resuming && (std::fputs(datHeader(o).c_str(), dat) == EOF || std::fflush(dat) != 0))) {
      note(progress, "cannot write " + datPath + ": " + std::strerror(errno));
      if (dat) std::fclose(dat);
      return 1;
    }
  }
  std::vector<int> todo;
  // Gaps are filled wherever they lie: if games 0, 1 and 3 of 5 are stored, 2 and 4 are played.
  for (int g = o.firstGame; g < lastGame; g++)
    if (!done.count(g)) todo.push_back(g);
  if (!done.empty() && progress)
    std::fprintf(progress, "resuming: %zu of %d games already in %s\n", done.size(), o.games,
                 datPath.c_str());

  std::mutex lock;
  size_t nextTodo = 0;
  std::string firstName, secondName, startError;
  bool lostWrites = false;
  int firstWins = 0, secondWins = 0;
  // Stored games enter the running score, so the progress lines show the standing of the whole
  // match and not just of this session.
  for (const auto& [n, r] : done) {
    const double s = firstEngineScore(r, o.alternate);
    firstWins += s == 1;
    secondWins += s == 0;
  }
  const std::string date = today();

  const auto worker = [&]() {
    // The seats belong to this worker alone, so the threads do not share an engine and playGame
    // needs no lock.
    Seat first, second, referee;
    first.command = o.black;
    second.command = o.white;
    referee.command = o.referee;
    first.seedSalt = 1;
    second.seedSalt = 2;
    referee.seedSalt = 3;
    std::vector<std::pair<int, GoMove>> moves;
    for (;;) {
      int number;
      {
        std::lock_guard<std::mutex> g(lock);
        // The number is drawn under the lock, so no two workers play the same game. A start error
        // makes the others leave too, once the games they are playing are over.
        if (nextTodo >= todo.size() || !startError.empty()) return;
        number = todo[nextTodo++];
      }
      std::string error;
      // Asked before every game, which costs nothing while the engines run and brings back one
      // that playGame had to stop.
      if (!ensureRunning(first, o, progress, error) || !ensureRunning(second, o, progress, error) ||
          (!o.referee.empty() && !ensureRunning(referee, o, progress, error))) {
        std::lock_guard<std::mutex> g(lock);
        startError = error;
        return;
      }
      GameRow row;
      playGame(number, first, second, o.referee.empty() ? nullptr : &referee, o, row, moves);
      // Held until the end of the loop body, so rows, files and progress lines of different games
      // do not mix. Only the recording is serialised; the games themselves run side by side.
      std::lock_guard<std::mutex> g(lock);
      if (firstName.empty()) {
        firstName = first.name;
        secondName = second.name;
      }
      done[number] = row;
      const double s = firstEngineScore(row, o.alternate);
      firstWins += s == 1;
      secondWins += s == 0;
      if (!o.sgfPrefix.empty()) {
        const std::string path = o.sgfPrefix + "-" + std::to_string(number) + ".sgf";
        const FileStatus st = files::writeText(path, gameSgf(row, moves, o.komi, date, o.size));
        if (!st.ok()) {
          note(progress, st.message());
          lostWrites = true;
        }
      }
      // Flushed row by row, so an interrupted run can go on from the games that had ended. With
      // several threads the rows stand in the order the games finished.
      if (dat && (std::fputs(datRow(row).c_str(), dat) == EOF || std::fflush(dat) != 0)) {
        note(progress, "cannot write game " + std::to_string(number) + " to " + datPath + ": " +
                           std::strerror(errno));
        lostWrites = true;
      }
      if (progress)
        std::fprintf(progress, "game %d: %s (%s, %d moves); %zu of %d done, first %d - second %d\n",
                     number, row.result.c_str(), row.reason.c_str(), row.moves, done.size(),
                     o.games, firstWins, secondWins);
    }
  };
  std::vector<std::thread> workers;
  // No more threads than games to play. One is kept even when nothing is left: it finds the list
  // empty and returns before starting an engine.
  const int threads = std::min<int>(o.threads, static_cast<int>(std::max<size_t>(todo.size(), 1)));
  for (int t = 1; t < threads; t++) workers.emplace_back(worker);
  // The calling thread is a worker too, which is why the loop above starts at 1.
  worker();
  for (std::thread& t : workers) t.join();
  // The close can still report a failed write; it comes after the joins because the workers write
  // to this file.
  if (dat && std::fclose(dat) != 0) {
    note(progress, "cannot write " + datPath + ": " + std::strerror(errno));
    lostWrites = true;
  }
  if (!startError.empty()) {
    note(progress, startError);
    return 1;
  }
  std::vector<GameRow> rows;
  // `done` is ordered by game number, so the rows come out sorted whatever order the games ended
  // in.
  for (const auto& [n, r] : done) rows.push_back(r);
  // When every game was already played the names come from the table.
  if (firstName.empty()) namesFromRows(rows, o.alternate, firstName, secondName);
  std::fputs(matchSummary(rows, o, firstName, secondName).c_str(), out);
  if (lostWrites) note(progress, "some results were not saved");
  return lostWrites ? 1 : 0;
}

// Joins slices of one match, with the first table as the measure for the others. Nothing is
// written until all tables have been read and checked, so a bad slice leaves the target file as it
// was.
int mergeMatches(const MatchOptions& o, std::FILE* out, std::FILE* progress) {
  std::vector<DatTable> tables(o.merge.size());
  std::map<int, size_t> owner;  // game -> table holding it
  for (size_t t = 0; t < o.merge.size(); t++) {
    std::string error;
    if (!readDatTable(o.merge[t], tables[t], error)) {
      note(progress, error);
      return 1;
    }
    const std::string differs = headerDifference(tables[t].header, tables[0].header, true);
    if (!differs.empty()) {
      note(progress, o.merge[t] + " is not a slice of the match of " + o.merge[0] + ": its " +
                         differs + " differs");
      return 1;
    }
    for (size_t k = 0; k < tables[t].rows.size(); k++) {
      const int n = tables[t].rows[k].number;
      // insert keeps the earlier entry when the game is already there, so `at` points to the table
      // that had it first and both can be named.
      const auto [at, fresh] = owner.insert({n, t});
      if (!fresh) {
        note(progress, "game " + std::to_string(n) + " is in both " + o.merge[at->second] +
                           " and " + o.merge[t] + ":" + std::to_string(tables[t].lines[k]));
        return 1;
      }
    }
  }
  // The joined table's header: the slices' own, over the games from the first slice's
  // first to the last slice's last.
  const DatHeader& h = tables[0].header;
  MatchOptions whole;
  whole.black = h.at("black");
  whole.white = h.at("white");
  // Undoes what field() did for the table: "-" goes back to an empty command.
  whole.referee = h.count("referee") && h.at("referee") != "-" ? h.at("referee") : "";
  whole.alternate = h.count("alternate") && h.at("alternate") == "yes";
  parseDouble(h.at("komi"), -1000, 1000, whole.komi);
  parseInt(h.at("maxmoves"), 1, 100000, whole.maxMoves);
  if (h.count("size")) parseInt(h.at("size"), 1, 19, whole.size);
  if (h.count("time")) parseDouble(h.at("time"), 0, 1e7, whole.timeSeconds);
  int seed = 0;
  if (h.count("seed") && parseInt(h.at("seed"), 0, 2147483647, seed))
    whole.seed = static_cast<uint32_t>(seed);
  int first = 1000000, last = 0;
  for (const DatTable& t : tables) {
    int f = 0, n = 0;
    if (t.header.count("first game")) parseInt(t.header.at("first game"), 0, 1000000, f);
    parseInt(t.header.at("games"), 1, 1000000, n);
    first = std::min(first, f);
    // Slices 0 to 49 and 50 to 99 give first = 0, last = 0 + 50, then 50 + 50, so 100 games from 0
    // on. The range comes from the headers, so it also covers games that a slice did not finish.
    last = std::max(last, f + n);
  }
  whole.firstGame = first;
  whole.games = std::max(1, last - first);
  std::vector<GameRow> rows;
  for (const DatTable& t : tables) rows.insert(rows.end(), t.rows.begin(), t.rows.end());
  // The tables may be given in any order, and rows within one follow the order in which its games
  // ended.
  std::sort(rows.begin(), rows.end(),
            [](const GameRow& x, const GameRow& y) { return x.number < y.number; });
  if (!o.sgfPrefix.empty()) {
    const std::string path = o.sgfPrefix + ".dat";
    // One of the inputs may be replaced without -force, because its rows are already held in
    // `rows`. The paths are compared as they were typed.
    const bool isInput = std::find(o.merge.begin(), o.merge.end(), path) != o.merge.end();
    if (std::filesystem::exists(path) && !isInput && !o.force) {
      note(progress, path + " exists: -force replaces it");
      return 1;
    }
    std::string text = datHeader(whole);
    for (const GameRow& r : rows) text += datRow(r);
    const FileStatus st = files::writeText(path, text);
    if (!st.ok()) {
      note(progress, st.message());
      return 1;
    }
  }
  std::string firstName, secondName;
  namesFromRows(rows, whole.alternate, firstName, secondName);
  if (progress)
    std::fprintf(progress, "merged %zu tables: %zu games of %d..%d\n", tables.size(), rows.size(),
                 whole.firstGame, whole.firstGame + whole.games - 1);
  // `whole` and not `o` goes to the summary: the colours of each game depend on the `alternate`
  // read from the tables.
  std::fputs(matchSummary(rows, whole, firstName, secondName).c_str(), out);
  return 0;
}

}  // namespace wb
