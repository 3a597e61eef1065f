#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bittable/table_edits.h"
#include "core/chart.h"
#include "core/progress.h"
#include "core/shown.h"
#include "trees/one_step_run.h"
#include "trees/transform.h"

namespace wb {

// "Vi tree": the tree the triangle shows.
enum class ShownTree : uint8_t { Treein, Tree };

// The drawings of the triangle: "treein 1" (treein, with counts and level labels),
// "Sh tR 65" (treein without node texts, counts or level labels) and "tree 2".
enum class TriangleDrawing : uint8_t { Treein, TreeinPlain, Tree };

// Items of "GL": the table a series generates ("cteporst", then "N sqrt 16" .. 2048).
enum class SeriesTable : uint8_t { Cteporst, N16, N32, N64, N128, N256, N512, N1024, N2048 };

// What a person chose or typed in the tree window, read by its commands.
struct TreeWindowSettings {
  // Menu "PAR": the commands the pair sweep "3 v od 62" runs ("ias PAR" is read by none).
  bool iasPAR = true, iesAbB = true, iesBbA = true, iesdAB = true;
  bool testNEBR = false;  // "test NE BR": the generators keep the test row in the table
  bool estRECO = true;    // check mark of "estRECO"
  // Node texts in the triangle (off after "Sh tR 65" and the bench's layouts).
  bool nodeTexts = true;
  bool estVIK = false;                     // "estVIK": run 3 removes unused columns
  bool estNOT3 = false;                    // "estNOT3": the 512-row generators invert column 3
  bool estAmb = true;                      // "estAmb"; no command reads it
  ShownTree viTree = ShownTree::Treein;    // "Vi tree"
  int32_t randomRule = 0;                  // "Занесение случайных": item 0..3
  MaMItem inMaM = MaMItem::Pairs;          // "in MaM"
  RunChoice iRRab = RunChoice::PokTRR;     // "iRRab (3)"
  SeriesTable gl = SeriesTable::Cteporst;  // "GL": the generator a series runs
  bool va = false, a = true, v = false;    // check boxes "v a", "a", "v"; no command reads them
  int32_t intre = 0;       // "intre=": the stored tree of "Show 19" (0..kMaxTreeFiles-1)
  int32_t OO = 0;          // the record the record view shows (the field beside "OO=")
  int32_t Iobr = 0;        // "Iobr=": read by "0 82" as a signed byte
  int32_t kOk = 0;         // "kOk=", kept only
  int32_t GR1 = 0;         // "GR1=", kept only
  int32_t testest = 13;    // the field of "testest.h", kept only
  int32_t pathSlot = 0;    // the slot of "x53" (its field reads "nTR" until typed)
  int32_t evalFolds = 10;  // "k = 3" .. "k = 20": the folds of "k-fold"
  uint32_t evalSeed = 1;   // seed of the folds' deal; "New folds" moves it on
};

// A number a command put into a field (no value: the field reads "X").
using ShownNumber = Shown<std::optional<int32_t>>;

// The record statistics ("kTR=", "kTRt=", "Ntot=", "N122=", "NN1000=", "NNprav=",
// "Neizv=", "iLm=", "Nprav=", "Nddd=").
struct RecordStatsShown {
  int32_t kTR = 0, kTRt = 0, Ntot = 0, N12 = 0, N100 = 0;
  int32_t NNprav = 0, Neizv = 0, iLm = 0, Nprav = 0, Nddd = 0;
};

// The record view of the group "tRR[] tRR[]": one record, its path, and kTR + 1.
struct RecordShown {
  int32_t ikTR = 0, nomTR = 0, iLev = 0, velTR = 0, Nrat = 0;
  std::array<int32_t, 4> nomTRHex{};  // shown in hexadecimal
  int32_t OO = 0;                     // "OO=": kTR + 1
  int32_t dlput = 0;
  std::array<std::optional<int32_t>, 5> puti{};  // none past dlput
};

// The path of "x53" and its row counts.
struct PathShown {
  int32_t t = 0, t0 = 0, t1 = 0, dlput = 0;
  std::array<std::optional<int32_t>, 3> puti{};
};

// The inner counts before and after "RASH 10".
struct InnerCountsShown {
  int32_t before = 0, after = 0, noLeafBefore = 0, noLeafAfter = 0;
};

// What the tree window shows as its commands last left it: each value stays as it is
// until one of the commands named beside it sets it again, whatever else changes the
// data it came from in between.
// The table the tree window's list shows.
enum class ListedTable : uint8_t { bitTable, workTable };

struct TreeWindowShown {
  // Fields the commands fill: opening fills ppor=, Nmno=, GGG3=, NLEV=, NGLEV=, I0=,
  // Iobr=, kOk=, kTRmax=; stepping NLEV and "3 v od 62" fill NLEV=; "DO 89" and each
  // series step fill I0=; navigation, the walk, the tree reset and the runs fill
  // rootNom=; typing fills rootNom=, intre= and kTRmax= only with a value it clamped;
  // stepping fills intre=, kTRmax= and OO=; a one-step run sets i0= and i1= to "X" and
  // "3 v od 62" to its last pair.
  ShownNumber ppor, Nmno, GGG3, NLEV, NGLEV, I0, Iobr, kOk, rootNom, intre, kTRmax, OO, i0, i1;
  // Positions of the up-downs beside intre=, NLEV=, OO= and kTRmax=.
  int32_t intreStep = 0, nlevStep = 6, ooStep = 0, kTRmaxStep = 25;
  // The last drawing of the triangle a command asked for ("treein 1", "tree 2",
  // "Sh tR 65", "tRR -> trin 67" and the commands that run them), and how many were
  // asked for: the window draws it from the trees after such a command, and the
  // triangle stays as drawn (whatever changes the trees) until the next.
  Shown<TriangleDrawing> drawing{TriangleDrawing::Treein};
  // as last shown by "nah ttes 18" (D0, D1), "Show 19" (Lintre) and "test tr 20".
  int32_t D0 = 0, D1 = 0, Lintre = 0, NumTr = 0;
  RecordStatsShown recordStats;    // as last shown: "r tR 77", the walk, the PR set and the runs
  RecordShown record;              // as last shown: the record view (its button, OO=, the walk)
  PathShown path;                  // as last shown: "x53"
  std::vector<int32_t> resultRR;   // as last shown: velTR of records 0..9 after the walk
  std::vector<ChartSeries> chart;  // as last shown: GraphPnP after the walk
  std::optional<InnerCountsShown> innerCounts;  // as last shown: "RASH 10"
  std::optional<int32_t> innerCount;            // as last shown: the caption of "op tr 47"
  // The listing of the bit table ("Pok dt" and the commands that run it) or of the
  // work table ("Pok 2"): empty until one of them lists a table; from then on it shows
  // that table as every command leaves it (followTreeListing after each command).
  TableListing table;
  ListedTable tableListed = ListedTable::bitTable;
  // as last shown: the statistics line ("9:") by "9" and the commands that run it.
  Shown<std::string> statsLine;   // the field keeps what a person typed in between
  bool specialRowListed = false;  // the list of the special row shows its line
  // as last shown in the top right corner: rowTemp's class after the special-row
  // check, or the ones of column I0 after "chek col" ("X" before either), and the
  // special-row verdict ("NOT!" or "OK!"; "X" before the first).
  std::optional<int32_t> cornerNumber;
  std::optional<bool> testNOT;
  int32_t mismatches = 0;            // as last shown: rows "Check 70" answered wrong
  int32_t sumNOT = 0, sumEqtRR = 0;  // as last shown after run 3
  // as last shown: the report of the last "k-fold" or "Leave-one-out" (also added to
  // the log).
  std::vector<std::string> evaluation;
  std::string status;          // the status bar
  bool runPending = false;     // the run timer: a one-step run at its next tick
  bool seriesPending = false;  // the series timer: the series' next step at its next tick
};

// Everything of the tree window its commands keep.
struct TreeWindowState {
  TreeWindowSettings settings;
  TreeWindowShown shown;
};

}  // namespace wb
