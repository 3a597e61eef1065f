#pragma once
#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "gtp/go_game.h"

namespace wb {

struct MatchOptions {
  std::string black;       // command of the first engine (Black in game 0)
  std::string white;       // command of the second engine
  std::string referee;     // command of the scoring engine; empty: area count
  std::string sgfPrefix;   // PREFIX of PREFIX-N.sgf and PREFIX.dat; empty: no files
  int games = 1;           // games of this run
  int firstGame = 0;       // number of the first: a slice of a larger match starts later
  bool alternate = false;  // the engines exchange colours every other game
  double komi = 6.5;
  int size = 19;
  int maxMoves = 1000;           // moves (passes included) before a game is scored as it stands
  int threads = 1;               // games played at once
  double timeSeconds = 0;        // thinking time of each side per game; 0 = no limit
  bool force = false;            // start afresh even when PREFIX.dat holds games
  std::optional<uint32_t> seed;  // given: each engine gets a seed of its own per game
  // Longest wait for an answer other than a move (start-up included); -time lowers it
  // to the per-game time, but not below a second. The referee's final_score may take
  // twice this, whatever -time says.
  double replySeconds = 60;
  bool merging = false;            // -merge: join tables instead of playing
  std::vector<std::string> merge;  // the tables to join
};

// The match tool's options, written in its convention with one dash (-black CMD ...).
void declareMatchOptions(CommandLine& line, MatchOptions& o);

// Reads the words after the program name into `o`; nothing when the match goes on, else
// the exit status: 0 after -help or -version (printed on out), 2 after the reason on err
// (an unknown option, a missing value, a value out of range, no -black or -white).
std::optional<int> parseMatchOptions(const std::vector<std::string>& args, MatchOptions& o,
                                     std::ostream& out, std::ostream& err);

// One finished game: a row of PREFIX.dat.
struct GameRow {
  int number = 0;
  std::string black;  // name and version of the engine that played Black
  std::string white;
  std::string result;    // "B+7.5", "W+R", "B+T", "W+F" (forfeit), "0", or "?" without one
  int moves = 0;         // moves played, passes included
  double cpuBlack = -1;  // CPU seconds by cputime; -1 when the engine does not tell
  double cpuWhite = -1;
  double timeBlack = 0;  // wall seconds spent in genmove
  double timeWhite = 0;
  int genBlack = 0;  // genmove answers
  int genWhite = 0;
  std::string reason;  // why the game ended
  std::string error;   // what went wrong, "-" when nothing
};

// 1 when the first engine (-black) won the game, 0.5 for a draw, 0 when it lost, -1 for
// a game without a result. The first engine plays Black unless colours alternate and the
// game number is odd.
double firstEngineScore(const GameRow& row, bool alternate);
bool firstEnginePlaysBlack(int number, bool alternate);

// PREFIX.dat: comment lines starting with '#' (the header: what the run played), then one
// tab-separated row per game in the order the games ended.
std::string datHeader(const MatchOptions& o);
std::string datRow(const GameRow& row);
// Reads one row; false for a line that is not a whole row.
bool parseDatRow(const std::string& line, GameRow& row);
// The rows of a PREFIX.dat text; lines that are not whole rows are skipped.
std::vector<GameRow> parseDat(const std::string& text);

// The header's fields by name ("black", "games", "komi", ...).
using DatHeader = std::map<std::string, std::string>;
DatHeader datHeaderFields(const MatchOptions& o);
// A table read whole: its header fields, its rows and the line of each row.
struct DatTable {
  DatHeader header;
  std::vector<GameRow> rows;
  std::vector<int> lines;
};
// Reads PREFIX.dat line by line, however large. False with `error` (naming the line) for
// a row that cannot be read, a game that comes twice or a header that is not one.
bool readDatTable(const std::string& path, DatTable& table, std::string& error);
// The name of the first field where `table` differs from `run` ("" when none); with
// `slices` the fields that tell slices of one match apart (games, first game) are not
// compared. A field an older table lacks takes its value of that time.
std::string headerDifference(const DatHeader& table, const DatHeader& run, bool slices);

// 95% Wilson score interval of a proportion of n.
struct Interval {
  double low = 0, high = 0;
};
Interval wilson(double successes, int n);
// Elo difference of a score fraction: -400 log10(1/p - 1); +-infinity at 1 and 0.
double eloOf(double p);

// The summary lines: games, wins of each engine with their 95% Wilson interval, the
// Elo difference of the first engine with its interval, moves per second of each side.
std::string matchSummary(const std::vector<GameRow>& rows, const MatchOptions& o,
                         const std::string& firstName, const std::string& secondName);

// The game as a standard game file: moves, PB/PW, KM, RU, DT (`date`, "YYYY-MM-DD"),
// RE and the reason as a comment.
std::string gameSgf(const GameRow& row, const std::vector<std::pair<int, GoMove>>& moves,
                    double komi, const std::string& date, int size = kBoardSize);

// Plays the whole match: games not yet in PREFIX.dat (all of them with -force), on
// `threads` workers each with its own engine processes, progress to `progress`, the
// summary to `out`. A table whose header differs from the options, or with a row that
// cannot be read, stops the run before any game. Returns 0; 1 when an engine could not
// be started, the table could not be read or any result, record or table could not be
// written.
int runMatch(const MatchOptions& o, std::FILE* out, std::FILE* progress);

// Joins the tables of o.merge (slices of one match) into PREFIX.dat and prints the
// summary; refuses tables whose headers differ or whose games overlap. Returns 0, or 1
// with the reason on `progress`.
int mergeMatches(const MatchOptions& o, std::FILE* out, std::FILE* progress);

}  // namespace wb
