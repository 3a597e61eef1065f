/*
 * Runs the record-tree commands on state that the caller owns and passes in by reference through a
 * RunContext. Both one-step runs load the table and matrix, convert and walk, then compare the
 * records with the last snapshot, write the PR set and list the matrix. Run 3 also reads that PR
 * set back to judge the special row, so the set must be on disk before the check. File faults are
 * collected in c.files and stop nothing: a step after a failed read works on what memory already
 * held.
 */
#include "trees/one_step_run.h"

#include <algorithm>

#include "bittable/table_edits.h"
#include "bittable/table_files.h"
#include "bittable/table_listing.h"
#include "trees/transform.h"
#include "trees/tree_files.h"

namespace wb {

namespace {

std::string num(int64_t v) { return std::to_string(v); }

const std::string kDashes = "-----------------------";
const std::string kLongDashes = "-------------------------";

// The head of the matrix block both runs write: dashes, the column numbers mod 10
// and the column-used flags. Returns the used-flags line.
std::string addMatrixHead(RunContext& c) {
  const TreeStore& s = c.s;
  const int32_t RAZz = c.dt.RAZz;
  std::vector<std::string>& m = c.lists.matrix;
  m.push_back(kDashes);
  // Only the last digit of a column number is shown, so column 12 appears as 2 and each column
  // takes one character.
  m.push_back(groupedLine(s, RAZz, [](int32_t i) { return num(i % 10); }));
  const std::string used = groupedLine(s, RAZz, [&](int32_t i) { return num(s.colUsed[i]); });
  m.push_back(used);
  return used;
}

template <class CellText>
void addMatrixRows(RunContext& c, CellText cell) {
  const TreeStore& s = c.s;
  // Row 0 is not listed, and the clamp keeps j inside the matrix: RAZz0 = 5 lists rows 1 to 4,
  // while 0 or 1 lists none.
  const int32_t sources = std::clamp(s.RAZz0, 1, kMaMSize);
  for (int32_t j = 1; j < sources; j++)
    c.lists.matrix.push_back(groupedLine(s, c.dt.RAZz, [&](int32_t i) { return cell(i, j); }));
}

// The walk of a run, quiet, and its statistics saved.
void walkAndSave(RunContext& c) {
  // The copies are needed because run 3's special-row check hands c.stats to readRecordFiles
  // before resultLine is built; the result line must still show the figures of this walk.
  recordWalk(c.s, c.dt, c.stats, c.walk, c.set.rootNom);
  SavedStats& v = c.run.saved;
  v.kTRt = c.s.kTRt;
  v.N100 = c.stats.N100;
  v.N12 = c.stats.N12;
  v.Nddd = c.stats.Nddd;
  v.iLm = c.stats.iLm;
  v.nU = c.stats.nU;
}

// Steps shared by the start of both runs: operands off, quiet, "R 14", "r m 81",
// "conv MA 85", the walk.
void startRun(RunContext& c) {
  c.ops.i0 = -1;
  c.ops.i1 = -1;
  c.walk.quietRun = true;
  // The table comes first because the matrix file brings its own RAZz, which then holds for the
  // conversion and the walk.
  c.files.add(readTableFiles(c.dt, kXxxTable));
  readMatrix(c);
  convertTable(c.s, c.dt);
  walkAndSave(c);
}

}  // namespace

void readMatrix(RunContext& c) { c.files.add(readMaM(c.s, c.dt, treepaths::kMaM)); }

void writeMatrix(RunContext& c) {
  c.files.add(writeMaM(c.s, c.dt.RAZz, treepaths::kMaM));
  c.files.add(writeMaMText(c.s, c.dt.RAZz, treepaths::kMaMt));
}

void writePrSet(RunContext& c) {
  c.files.add(writeMaM(c.s, c.dt.RAZz, treepaths::kPrMaM));
  c.files.add(writeRecordList(c.s, kPrRecords));
  c.walk.ISAmb = c.run.ambiguity;
}

void readPrSet(RunContext& c) {
  // During a special-row check the table in memory stays as it is; only the row, the matrix and
  // the records are read again.
  if (!c.run.specialRowCheck) {
    c.files.add(readTableFiles(c.dt, kPrTable));
    c.s.RAZz0 = c.dt.RAZz;
  }
  c.files.add(readRowTemp(c.s, c.dt.RAZz, treepaths::kDTtemp));
  // This line shows the row as read; checkSpecialRow builds it again after transforming the row.
  c.lists.specialRow = specialRowLine(c.s, c.dt.RAZz);
  c.files.add(readMaM(c.s, c.dt, treepaths::kPrMaM));
  c.lists.matrix = mamLines(c.s, c.dt.RAZz);
  convertTable(c.s, c.dt);
  c.files.add(readRecordFiles(c.s, c.dt.RAZz, c.stats, kPrRecords));
  recordsToWindow(c.s, c.set.rootNom, c.nodeTexts);
}

bool checkSpecialRow(RunContext& c) {
  // The flag is up only around readPrSet, so a later plain read loads the table files again.
  c.run.specialRowCheck = true;
  readPrSet(c);
  c.run.specialRowCheck = false;
  transformRowTemp(c.s, c.dt.RAZz);
  c.lists.specialRow = specialRowLine(c.s, c.dt.RAZz);
  // The width is held to the size of rowTemp as well as to the table's column limit, so the tree
  // is not told of cells the row lacks.
  const int32_t width =
      std::min<int32_t>(BitTable::clampCols(c.dt.RAZz), static_cast<int32_t>(c.s.rowTemp.size()));
  const int32_t answer = recordTreeAnswer(c.s, c.s.rowTemp.data(), width);
  // Element 0 is the row's class: an answer of 1 against a class of 0 sets NOT.
  c.run.NOT = answer != c.s.rowTemp[0];
  return c.run.NOT;
}

int32_t checkRows(RunContext& c) {
  readPrSet(c);
  // Both sizes are taken after readPrSet, which may have replaced the table.
  const int32_t rows = c.dt.usedRows();
  const int32_t width = c.dt.usedCols();
  int32_t wrong = 0;
  for (int32_t r = 0; r < rows; r++) {
    const int32_t answer = recordTreeAnswer(c.s, c.dt.row(r), width);
    c.s.predRR[r] = static_cast<uint8_t>(answer);
    if (answer != c.dt.at(r, 0)) wrong++;
  }
  c.run.mismatches = wrong;
  return wrong;
}

bool addAnswerColumn(BitTable& dt, const TreeStore& s) {
  // Taken before the table grows, the old column count is the index of the new column: with 12
  // columns, 0 to 11, the answers go to column 12.
  const int32_t cols = dt.usedCols();
  if (!growColumns(dt)) return false;
  const int32_t rows = dt.usedRows();
  for (int32_t r = 0; r < rows; r++) dt.at(r, cols) = s.predRR[r];
  return true;
}

void oneStepRun2(RunContext& c) {
  TreeStore& s = c.s;
  startRun(c);
  recordsToWindow(s, c.set.rootNom, c.nodeTexts);
  c.files.add(writeRecordList(s, kXxxRecords));
  // This comparison has to come before the loop below that copies velTR to velTRold; after it,
  // every record would match itself.
  c.run.Eq = recordsUnchanged(s);
  writeMatrix(c);
  c.files.add(writeTableFiles(c.dt, kXxxTable2));
  writePrSet(c);

  const std::string used = addMatrixHead(c);
  c.lists.result.push_back(used + "    " + num(s.kTRt));
  c.lists.matrix.push_back(kDashes);
  // Cells are reduced to their sign to stay one character wide: 0 stays 0, 2 becomes 1 and -3
  // becomes M.
  addMatrixRows(c, [&](int32_t i, int32_t j) {
    const int32_t m = mamAt(s, i, j);
    return std::string(m == 0 ? "0" : (m > 0 ? "1" : "M"));
  });
  c.lists.matrix.push_back(kLongDashes);

  c.run.nK++;
  // This is the snapshot that later runs compare with. Run 3 takes none of its own, so consecutive
  // runs 3 are measured against the same records.
  for (int32_t i = 0; i < s.recordCount(); i++) s.velTRold[i] = s.tRR[i].velTR;
  writeMatrix(c);
  c.run.continueFlag = false;
  c.walk.quietRun = false;
}

std::string resultLine(const RunContext& c) {
  // Uses the walk's saved counts but the current RAZz, I0 and nK, so the place of the call within
  // a run matters.
  const SavedStats& v = c.run.saved;
  return " I0= " + num(c.set.I0) + " nK=" + num(c.run.nK) + " Nt= " + num(v.kTRt) +
         " R-nU= " + num(int64_t{c.dt.RAZz} - v.nU) + " iL= " + num(v.iLm) +
         " N10= " + num(v.N100) + " N122= " + num(v.N12) + (c.run.NOT ? "   NOT" : "    OK") +
         (c.run.Eq ? "    Eq" : "   not Eq") + "     ISAmb=" + num(c.walk.ISAmb);
}

void oneStepRun3(RunContext& c) {
  TreeStore& s = c.s;
  startRun(c);
  c.lists.matrix.clear();
  // These lines are built before nK is raised, the result line after it: the first run shows nK 0
  // here and 1 there.
  c.lists.matrix.push_back(" nK= " + num(c.run.nK) + " Nt= " + num(s.kTRt) +
                           " iLm= " + num(c.stats.iLm) + " Rz-1= " + num(c.dt.RAZz - 1));
  // R-n leaves out the class column, unlike R-nU of the result line: RAZz = 40 and nU = 12 give 27
  // here and, with no column removed, 28 there.
  c.lists.matrix.push_back(" nU= " + num(c.stats.nU) + " R-n= " + num(c.dt.RAZz - c.stats.nU - 1) +
                           " N100= " + num(c.stats.N100) + " N12= " + num(c.stats.N12));

  recordsToWindow(s, c.set.rootNom, c.nodeTexts);
  c.files.add(writeRecordList(s, kXxxRecords));
  // Columns go before the comparison and the writes below, so the matrix and table files describe
  // the same reduced table.
  if (c.estVIK) removeUnusedColumns(s, c.dt);
  c.run.Eq = recordsUnchanged(s);
  writePrSet(c);
  writeMatrix(c);
  c.files.add(writeTableFiles(c.dt, kXxxTable2));

  addMatrixHead(c);
  c.lists.matrix.push_back(kDashes);
  addMatrixRows(c, [&](int32_t i, int32_t j) { return num(mamAt(s, i, j)); });
  c.lists.matrix.push_back(kLongDashes);

  c.run.nK++;
  c.run.continueFlag = false;
  if (c.run.Eq) c.run.sumEqtRR++;
  // Must precede resultLine, which prints NOT.
  checkSpecialRow(c);
  if (c.run.NOT) c.run.sumNOT++;

  c.lists.result.push_back(resultLine(c));
  // The whole accumulated list is written, not just the new line.
  c.files.add(writeResultText(c.lists.result, treepaths::kResult));

  // Raised last so that the result line carries the I0 this run worked with.
  c.set.I0++;
  c.walk.quietRun = false;
}

StepKind stepFor(int iRRab) {
  switch (iRRab) {
    case 0:
    case 2:
      return StepKind::Run2;
    case 1:
    case 3:
      return StepKind::Run3;
    default:
      return StepKind::None;
  }
}

}  // namespace wb
