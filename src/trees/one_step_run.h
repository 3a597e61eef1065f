#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bittable/bit_table.h"
#include "bittable/table_edits.h"
#include "trees/tree_conversion.h"
#include "trees/tree_store.h"
#include "trees/tree_walk.h"

namespace wb {

// Copies of the record statistics taken right after the walk of a run.
struct SavedStats {
  int32_t kTRt = 0;
  int32_t N100 = 0;
  int32_t N12 = 0;
  int32_t Nddd = 0;
  int32_t iLm = 0;
  int32_t nU = 0;
};

// State of the one-step runs and the checks of the record tree.
struct RunState {
  int32_t nK = 0;                // one-step runs done
  int32_t sumNOT = 0;            // runs whose special-row check answered NOT
  int32_t sumEqtRR = 0;          // runs whose record tree equalled the last snapshot
  bool Eq = false;               // every record's velTR equals its velTRold
  bool NOT = false;              // the record tree misjudged rowTemp
  bool continueFlag = false;     // set by the series commands, cleared by every run
  bool specialRowCheck = false;  // while set, "99 r4 2" leaves the table files alone
  int32_t ambiguity = 0;         // ambiguity count saved as ISAmb; nothing raises it
  int32_t mismatches = 0;        // rows "Check 70" answered against their class
  std::string fileFault;         // the last file fault a command met, until a series shows it
  SavedStats saved;
};

// The lists the commands write: the matrix list, the result list (never cleared
// here) and the first line of the special-row list.
struct RunLists {
  std::vector<std::string> matrix;
  std::vector<std::string> result;
  std::string specialRow;
};

// Everything a one-step command works on; the window builds one per command.
struct RunContext {
  BitTable& dt;
  TreeStore& s;
  TreeStats& stats;
  WalkSettings& walk;
  TreeSettings& set;
  TableOperands& ops;
  RunState& run;
  RunLists& lists;
  bool nodeTexts = true;  // "estRECO": node texts from MaM rows
  bool estVIK = false;    // "estVIK": run 3 removes unused columns
  // Faults of the files the command read or wrote, in order; each failed read left
  // its targets as they were, each failed write its files. The window shows
  // files.message() in its status bar when it is not empty.
  FileReport files{};
};

// "r m 81": RAZz0, RAZz and MaM from XXX/MaM.dat.
void readMatrix(RunContext& c);
// "w m 80": MaM to XXX/MaM.dat (an existing file), then "w83" (XXX/MaMt.txt).
void writeMatrix(RunContext& c);

// "98 w4 2": MaM, the count and the records to the PR set (existing files);
// ISAmb := the ambiguity count.
void writePrSet(RunContext& c);

// "99 r4 2": unless a special-row check runs, the table from XXX/PR/nraPR.dat and
// DT_PR.dat (RAZz0 := RAZz); then rowTemp from XXX/PR/DTtemp.dat, MaM from
// XXX/PR/MaM.dat, the matrix list rewritten with its lines, "conv MA 85", the record
// list from the PR set with references and statistics, and the records into treein.
void readPrSet(RunContext& c);

// "ch s zap 21": "99 r4 2" without the table files, rowTemp transformed (signs
// ignored), the special-row line, and the record tree's answer for rowTemp.
// Returns NOT (the answer differs from rowTemp's class), also kept in run.NOT.
bool checkSpecialRow(RunContext& c);

// "Check 70": "99 r4 2", then predRR[r] := the record tree's answer for every row.
// Returns the rows whose answer differs from their class (kept in run.mismatches).
int32_t checkRows(RunContext& c);

// "ADD" before its redraw and walk: a new last column holding predRR. The table
// grows like the other column-adding commands of the tree window (up to 800
// columns); returns false, changing nothing, when it is full.
bool addAnswerColumn(BitTable& dt, const TreeStore& s);

// The one-step runs "1 st PR (2) 75" and "1 st PR (3) 78", every step in its order.
// Timers are the caller's: both switch the run timer off, and with seriesOn set they
// start the series timer. Run 3 raises I0 by one and writes XXX/result.txt.
void oneStepRun2(RunContext& c);
void oneStepRun3(RunContext& c);

// Which one-step run a tick of the run timer performs for an item of "iRRab (3)".
enum class StepKind : uint8_t { None, Run2, Run3 };
// 0 or 2: "1 st PR (2) 75"; 1 or 3: "1 st PR (3) 78"; anything else: none.
StepKind stepFor(int iRRab);

// Items of "iRRab (3)": "Pok tRR", "Pok 256 tRR", "Pok PRod", "Pok 256 PRog".
enum class RunChoice : uint8_t { PokTRR, Pok256TRR, PokPRod, Pok256PRog };
inline StepKind stepFor(RunChoice c) { return stepFor(static_cast<int>(c)); }

// The result line of run 3.
std::string resultLine(const RunContext& c);

}  // namespace wb
