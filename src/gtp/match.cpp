#include "gtp/match.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>

#include "board/game_record.h"
#include "core/binfile.h"
#include "core/command_line.h"
#include "gtp/engine_process.h"
#include "gtp/position_judge.h"
#include "records/sgf.h"

namespace wb {

namespace {

bool parseInt(const std::string& s, int lo, int hi, int& v) {
  if (s.empty() || s.size() > 9) return false;
  char* end = nullptr;
  const long x = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || x < lo || x > hi) return false;
  v = static_cast<int>(x);
  return true;
}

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
  return s.empty() ? "-" : s;
}

}  // namespace

void declareMatchOptions(CommandLine& line, MatchOptions& o) {
  line.text("-black", o.black, "CMD", "Command of the first engine (Black in game 0)")
      .text("-white", o.white, "CMD", "Command of the second engine")
      .whole("-games", o.games, 1, 1000000, "N", "Games to play (default: 1)")
      .flag("-alternate", o.alternate, "The engines exchange colours every other game")
      .decimal("-komi", o.komi, -1000, 1000, "K", "Komi (default: 6.5)")
      .whole("-size", o.size, 19, 19, "19", "Board size; the rules know 19 x 19 only")
      .whole("-maxmoves", o.maxMoves, 1, 100000, "N",
             "Moves (passes included) before a game is scored as it stands (default: 1000)")
      .text("-referee", o.referee, "CMD", "Command of the engine that scores the games "
            "(default: an area count)")
      .text("-sgffile", o.sgfPrefix, "PREFIX", "Save PREFIX-N.sgf per game and the table "
            "PREFIX.dat")
      .whole("-threads", o.threads, 1, 64, "N", "Games played at once (default: 1)")
      .decimal("-time", o.timeSeconds, 0, 1e7, "SECONDS",
               "Thinking time of each side per game; 0: no limit (default)")
      .flag("-force", o.force, "Start afresh even when PREFIX.dat holds games");
}

std::optional<int> parseMatchOptions(const std::vector<std::string>& args, MatchOptions& o,
                                     std::ostream& out, std::ostream& err) {
  CommandLine line("workbench-match",
                   "Games between two GTP engines, each game saved as a standard game file, a "
                   "table of results and a summary with confidence intervals.",
                   CommandLine::Dashes::OneDash);
  declareMatchOptions(line, o);
  if (auto status = line.parse(args, out, err)) return status;
  if (o.black.empty() || o.white.empty()) {
    err << "workbench-match: -black and -white are needed\n"
        << "Run 'workbench-match -help' for the options.\n";
    return 2;
  }
  return std::nullopt;
}

bool firstEnginePlaysBlack(int number, bool alternate) { return !alternate || number % 2 == 0; }

double firstEngineScore(const GameRow& row, bool alternate) {
  double black;
  if (row.result == "0") black = 0.5;
  else if (row.result.rfind("B+", 0) == 0) black = 1;
  else if (row.result.rfind("W+", 0) == 0) black = 0;
  else return -1;
  return firstEnginePlaysBlack(row.number, alternate) ? black : 1 - black;
}

std::string datHeader(const MatchOptions& o) {
  std::string h = "# workbench-match\n";
  h += "# black: " + field(o.black) + "\n# white: " + field(o.white) + "\n";
  h += "# referee: " + field(o.referee) + "\n";
  h += "# games: " + std::to_string(o.games) + (o.alternate ? " alternate" : "") +
       "  komi: " + number(o.komi, "%g") + "  maxmoves: " + std::to_string(o.maxMoves) + "\n";
  h += "#GAME\tBLACK\tWHITE\tRESULT\tMOVES\tCPU_B\tCPU_W\tTIME_B\tTIME_W\tGEN_B\tGEN_W\tREASON\tERR\n";
  return h;
}

std::string datRow(const GameRow& r) {
  return std::to_string(r.number) + "\t" + field(r.black) + "\t" + field(r.white) + "\t" +
         field(r.result) + "\t" + std::to_string(r.moves) + "\t" + number(r.cpuBlack) + "\t" +
         number(r.cpuWhite) + "\t" + number(r.timeBlack) + "\t" + number(r.timeWhite) + "\t" +
         std::to_string(r.genBlack) + "\t" + std::to_string(r.genWhite) + "\t" +
         field(r.reason) + "\t" + field(r.error) + "\n";
}

std::vector<GameRow> parseDat(const std::string& text) {
  std::vector<GameRow> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    size_t start = 0;
    for (;;) {
      const size_t tab = line.find('\t', start);
      f.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    GameRow r;
    if (f.size() != 13 || !parseInt(f[0], 0, 1000000, r.number) ||
        !parseInt(f[4], 0, 1000000, r.moves) || !parseDouble(f[5], -1, 1e9, r.cpuBlack) ||
        !parseDouble(f[6], -1, 1e9, r.cpuWhite) || !parseDouble(f[7], 0, 1e9, r.timeBlack) ||
        !parseDouble(f[8], 0, 1e9, r.timeWhite) || !parseInt(f[9], 0, 1000000, r.genBlack) ||
        !parseInt(f[10], 0, 1000000, r.genWhite))
      continue;
    r.black = f[1];
    r.white = f[2];
    r.result = f[3];
    r.reason = f[11];
    r.error = f[12];
    rows.push_back(r);
  }
  return rows;
}

Interval wilson(double successes, int n) {
  if (n <= 0) return {0, 1};
  const double z = 1.959963984540054;
  const double p = successes / n;
  const double denom = 1 + z * z / n;
  const double centre = (p + z * z / (2.0 * n)) / denom;
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n)) / denom;
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double eloOf(double p) {
  if (p <= 0) return -INFINITY;
  if (p >= 1) return INFINITY;
  return -400.0 * std::log10(1.0 / p - 1.0);
}

std::string matchSummary(const std::vector<GameRow>& rows, const MatchOptions& o,
                         const std::string& firstName, const std::string& secondName) {
  int n = 0, firstWins = 0, secondWins = 0, draws = 0, noResult = 0;
  double firstTime = 0, secondTime = 0;
  int firstMoves = 0, secondMoves = 0;
  for (const GameRow& r : rows) {
    const bool firstBlack = firstEnginePlaysBlack(r.number, o.alternate);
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
    if (s == 1) firstWins++;
    else if (s == 0) secondWins++;
    else draws++;
  }
  const auto line = [&](const std::string& who, int wins) {
    const Interval w = wilson(wins + 0.5 * draws, n);
    return who + ": " + std::to_string(wins) + " wins, " +
           number(n ? 100.0 * (wins + 0.5 * draws) / n : 0, "%.1f") + "% [" +
           number(100 * w.low, "%.1f") + "%, " + number(100 * w.high, "%.1f") + "%]\n";
  };
  std::string s = "games: " + std::to_string(n) + " scored";
  if (draws) s += ", " + std::to_string(draws) + " drawn";
  if (noResult) s += ", " + std::to_string(noResult) + " without result";
  s += "\n" + line("first (" + firstName + ")", firstWins) + line("second (" + secondName + ")", secondWins);
  const double score = n ? (firstWins + 0.5 * draws) / n : 0.5;
  const Interval w = wilson(firstWins + 0.5 * draws, n);
  s += "Elo of first minus second: " + number(eloOf(score), "%+.0f") + " [" +
       number(eloOf(w.low), "%+.0f") + ", " + number(eloOf(w.high), "%+.0f") + "]\n";
  s += "moves per second: first " + number(firstTime > 0 ? firstMoves / firstTime : 0, "%.1f") +
       ", second " + number(secondTime > 0 ? secondMoves / secondTime : 0, "%.1f") + "\n";
  return s;
}

std::string gameSgf(const GameRow& row, const std::vector<std::pair<int, GoMove>>& moves, double komi) {
  std::vector<std::string> lines;
  for (const auto& [color, m] : moves) {
    const int32_t blackToMove = color == BLACK ? 1 : 0;
    lines.push_back(m.isPass() ? passEntry(blackToMove) : moveEntry(blackToMove, m.a, m.b));
  }
  char komiText[32];
  std::snprintf(komiText, sizeof komiText, "%g", std::isfinite(komi) ? komi : 0.0);
  GameInfo info;
  info.properties = {{"PB", row.black}, {"PW", row.white}, {"KM", komiText}};
  info.comment = "Game " + std::to_string(row.number) + ": " + row.reason;
  if (!row.error.empty() && row.error != "-") info.comment += "; " + row.error;
  return gameToSgf(lines, info, row.result == "?" ? "Void" : row.result);
}

namespace {

struct Seat {
  EngineProcess process;
  std::string command;
  std::string name;  // "name version"
};

// Starts the engine when it is not running and asks its name and version.
bool ensureRunning(Seat& s, std::string& error) {
  if (s.process.running()) return true;
  if (!s.process.start(s.command, error)) return false;
  std::string name, version;
  if (s.process.send("name", name) != EngineProcess::Reply::Ok) {
    error = "cannot start " + s.command + ": " + name;
    s.process.stop();
    return false;
  }
  if (s.process.send("version", version) != EngineProcess::Reply::Ok) version.clear();
  s.name = version.empty() ? name : name + " " + version;
  return true;
}

double askCpu(EngineProcess& e) {
  std::string text;
  if (e.send("cputime", text, 10) != EngineProcess::Reply::Ok) return -1;
  double v = 0;
  return parseDouble(text, 0, 1e12, v) ? v : -1;
}

// Parses "B+7.5", "W+R", "0" as a final_score answer; false otherwise.
bool validScore(const std::string& s) {
  if (s == "0") return true;
  if (s.size() < 3 || (s[0] != 'B' && s[0] != 'W') || s[1] != '+') return false;
  return true;
}

// Plays one game between the two seats; fills the row and the moves.
void playGame(int gameNumber, Seat& first, Seat& second, Seat* referee, const MatchOptions& o,
              GameRow& row, std::vector<std::pair<int, GoMove>>& moves) {
  using Clock = std::chrono::steady_clock;
  const bool firstBlack = firstEnginePlaysBlack(gameNumber, o.alternate);
  Seat& black = firstBlack ? first : second;
  Seat& white = firstBlack ? second : first;
  row = {};
  row.number = gameNumber;
  row.black = black.name;
  row.white = white.name;
  row.result = "?";
  row.error = "-";
  moves.clear();
  std::vector<Seat*> seats = {&black, &white};
  if (referee) seats.push_back(referee);
  for (Seat* s : seats) {
    std::vector<std::string> setup = {"boardsize " + std::to_string(o.size), "clear_board",
                                      "komi " + number(o.komi, "%g")};
    if (o.timeSeconds > 0 && s != referee)
      setup.push_back("time_settings " + std::to_string(static_cast<long>(std::ceil(o.timeSeconds))) + " 0 0");
    for (const std::string& cmd : setup) {
      std::string text;
      const auto reply = s->process.send(cmd, text, 60);
      if (reply == EngineProcess::Reply::Ok || cmd.rfind("time_settings", 0) == 0) continue;
      row.reason = "setup failed";
      row.error = s->name + ": " + cmd + ": " + text;
      if (reply == EngineProcess::Reply::Lost) s->process.stop();
      return;
    }
  }
  const double cpuStart[2] = {askCpu(black.process), askCpu(white.process)};
  GoGame game;
  int passes = 0;
  int color = BLACK;
  double spent[2] = {0, 0};  // [0] Black, [1] White
  auto finish = [&](int winner, const std::string& how, const std::string& reason) {
    row.result = std::string(winner == BLACK ? "B+" : "W+") + how;
    row.reason = reason;
  };
  const char* colorName[3] = {"", "white", "black"};
  bool scored = false;
  for (;;) {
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
    if (o.timeSeconds > 0) timeout = std::max(0.001, o.timeSeconds - spent[side]);
    std::string answer;
    const auto t0 = Clock::now();
    const auto reply = mover.process.send(std::string("genmove ") + colorName[color], answer, timeout);
    spent[side] += std::chrono::duration<double>(Clock::now() - t0).count();
    (side == 0 ? row.timeBlack : row.timeWhite) = spent[side];
    if (reply == EngineProcess::Reply::Lost) {
      const bool onTime = answer == "time limit";
      finish(otherColor(color), onTime ? "T" : "F", std::string(1, letter) + (onTime ? " ran out of time" : " lost: " + answer));
      if (!onTime) row.error = mover.name + ": " + answer;
      mover.process.stop();
      break;
    }
    if (reply == EngineProcess::Reply::Failed) {
      finish(otherColor(color), "F", std::string(1, letter) + " could not move");
      row.error = mover.name + ": genmove: " + answer;
      break;
    }
    (side == 0 ? row.genBlack : row.genWhite) += 1;
    if (o.timeSeconds > 0 && spent[side] > o.timeSeconds) {
      finish(otherColor(color), "T", std::string(1, letter) + " ran out of time");
      break;
    }
    std::string lowered = answer;
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lowered == "resign") {
      finish(otherColor(color), "R", std::string(1, letter) + " resigned");
      break;
    }
    GoMove m;
    if (!parseVertex(answer, m)) {
      finish(otherColor(color), "F", std::string(1, letter) + " answered " + field(answer));
      row.error = mover.name + ": not a move";
      break;
    }
    const MoveRefusal fault = game.play(color, m);
    if (fault != MoveRefusal::None) {
      static const char* const why[] = {"", "off the board", "occupied", "suicide", "ko"};
      finish(otherColor(color), "F",
             std::string(1, letter) + " played the illegal move " + vertexText(m) + " (" +
                 why[static_cast<int>(fault)] + ")");
      break;
    }
    moves.push_back({color, m});
    row.moves++;
    std::vector<Seat*> listeners = {&other};
    if (referee) listeners.push_back(referee);
    bool refused = false;
    for (Seat* l : listeners) {
      std::string text;
      const auto r = l->process.send(std::string("play ") + colorName[color] + " " + vertexText(m), text, 60);
      if (r != EngineProcess::Reply::Ok) {
        row.reason = "a move was refused";
        row.error = l->name + ": play " + vertexText(m) + ": " + text;
        if (r == EngineProcess::Reply::Lost) l->process.stop();
        refused = true;
        break;
      }
    }
    if (refused) break;
    passes = m.isPass() ? passes + 1 : 0;
    if (passes >= 2) {
      row.reason = "two passes";
      scored = true;
      break;
    }
    color = otherColor(color);
  }
  if (scored) {
    std::string text;
    if (referee && referee->process.send("final_score", text, 120) == EngineProcess::Reply::Ok &&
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
    const double c = askCpu(black.process);
    row.cpuBlack = c >= 0 && cpuStart[0] >= 0 ? c - cpuStart[0] : -1;
  }
  if (white.process.running()) {
    const double c = askCpu(white.process);
    row.cpuWhite = c >= 0 && cpuStart[1] >= 0 ? c - cpuStart[1] : -1;
  }
}

}  // namespace

int runMatch(const MatchOptions& o, std::FILE* out, std::FILE* progress) {
  const std::string datPath = o.sgfPrefix.empty() ? "" : o.sgfPrefix + ".dat";
  std::map<int, GameRow> done;
  if (!datPath.empty() && !o.force) {
    std::string text;
    if (files::readText(datPath, text, 64u << 20).ok())
      for (const GameRow& r : parseDat(text))
        if (r.number >= 0 && r.number < o.games) done[r.number] = r;
  }
  std::vector<int> todo;
  for (int g = 0; g < o.games; g++)
    if (!done.count(g)) todo.push_back(g);
  if (!done.empty() && progress)
    std::fprintf(progress, "resuming: %zu of %d games already in %s\n", done.size(), o.games, datPath.c_str());

  std::mutex lock;
  size_t nextTodo = 0;
  std::string firstName, secondName, startError;
  int firstWins = 0, secondWins = 0;
  for (const auto& [n, r] : done) {
    const double s = firstEngineScore(r, o.alternate);
    firstWins += s == 1;
    secondWins += s == 0;
  }
  const auto writeDat = [&]() {
    if (datPath.empty()) return;
    std::string text = datHeader(o);
    for (const auto& [n, r] : done) text += datRow(r);
    const FileStatus st = files::writeText(datPath, text);
    if (!st.ok() && progress) std::fprintf(progress, "%s\n", st.message().c_str());
  };

  const auto worker = [&]() {
    Seat first, second, referee;
    first.command = o.black;
    second.command = o.white;
    referee.command = o.referee;
    std::vector<std::pair<int, GoMove>> moves;
    for (;;) {
      int number;
      {
        std::lock_guard<std::mutex> g(lock);
        if (nextTodo >= todo.size() || !startError.empty()) return;
        number = todo[nextTodo++];
      }
      std::string error;
      if (!ensureRunning(first, error) || !ensureRunning(second, error) ||
          (!o.referee.empty() && !ensureRunning(referee, error))) {
        std::lock_guard<std::mutex> g(lock);
        startError = error;
        return;
      }
      GameRow row;
      playGame(number, first, second, o.referee.empty() ? nullptr : &referee, o, row, moves);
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
        const FileStatus st = files::writeText(path, gameSgf(row, moves, o.komi));
        if (!st.ok() && progress) std::fprintf(progress, "%s\n", st.message().c_str());
      }
      writeDat();
      if (progress)
        std::fprintf(progress, "game %d: %s (%s, %d moves); %zu of %d done, first %d - second %d\n",
                     number, row.result.c_str(), row.reason.c_str(), row.moves, done.size(),
                     o.games, firstWins, secondWins);
    }
  };
  std::vector<std::thread> workers;
  const int threads = std::min<int>(o.threads, static_cast<int>(std::max<size_t>(todo.size(), 1)));
  for (int t = 1; t < threads; t++) workers.emplace_back(worker);
  worker();
  for (std::thread& t : workers) t.join();
  if (!startError.empty()) {
    if (progress) std::fprintf(progress, "workbench-match: %s\n", startError.c_str());
    return 1;
  }
  if (firstName.empty()) {
    // Every game was already played: the names come from the table.
    for (const auto& [n, r] : done) {
      const bool fb = firstEnginePlaysBlack(n, o.alternate);
      firstName = fb ? r.black : r.white;
      secondName = fb ? r.white : r.black;
      break;
    }
  }
  std::vector<GameRow> rows;
  for (const auto& [n, r] : done) rows.push_back(r);
  std::fputs(matchSummary(rows, o, firstName, secondName).c_str(), out);
  return 0;
}

}  // namespace wb
