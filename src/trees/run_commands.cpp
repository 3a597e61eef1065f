#include "trees/run_commands.h"

#include "trees/transform.h"
#include "trees/tree_files.h"

namespace wb {

RunContext RunCommands::context() {
  return RunContext{e_.dt,  e_.trees, e_.treeStats, e_.walk,        e_.settings,
                    e_.ops, e_.run,   e_.lists,     set_.nodeTexts, set_.estVIK};
}

void RunCommands::setUpMatrix() {
  setupMaM(e_.trees, e_.dt, set_.inMaM, nBits_, bitOrder_, static_cast<int8_t>(set_.Iobr));
  writeMatrix();
}

void RunCommands::convertTable() {
  wb::convertTable(e_.trees, e_.dt);
  table_.listTableAndStats();
}

void RunCommands::report(const FileStatus& st) {
  if (!st) sh_.status = e_.run.fileFault = st.message();
}

void RunCommands::report(const FileReport& files) {
  if (!files) sh_.status = e_.run.fileFault = files.message();
}

void RunCommands::writeMatrix() {
  RunContext c = context();
  wb::writeMatrix(c);
  report(c.files);
}

void RunCommands::readMatrix() { report(readMaM(e_.trees, e_.dt, treepaths::kMaM)); }

void RunCommands::writeMatrixText() {
  report(writeMaMText(e_.trees, e_.dt.RAZz, treepaths::kMaMt));
}

void RunCommands::writeMatrixTextPR() {
  report(writeMaMText(e_.trees, e_.dt.RAZz, treepaths::kMaMtp));
}

void RunCommands::writePrSet() {
  RunContext c = context();
  wb::writePrSet(c);
  report(c.files);
}

// After "99 r4 2": the special row listed, the table listed with its statistics
// line, the record statistics kept, and the records drawn.
void RunCommands::afterPrSet() {
  sh_.specialRowListed = true;
  table_.listTableAndStats();
  trees_.noteRecordStats(true);
  trees_.recordsToTriangle();
}

void RunCommands::readPrSet() {
  RunContext c = context();
  wb::readPrSet(c);
  afterPrSet();
  report(c.files);
}

void RunCommands::readSpecialRow() {
  report(readRowTemp(e_.trees, e_.dt.RAZz, treepaths::kDTtemp));
  e_.lists.specialRow = specialRowLine(e_.trees, e_.dt.RAZz);
  sh_.specialRowListed = true;
}

void RunCommands::writeSpecialRow() {
  const FileStatus st = writeRowTemp(e_.trees, e_.dt.RAZz, treepaths::kDTtemp);
  readSpecialRow();
  report(st);
}

// The special-row check's verdict and rowTemp's class, kept as shown.
void RunCommands::noteSpecialRowCheck() {
  sh_.testNOT = e_.run.NOT;
  sh_.cornerNumber = e_.trees.rowTemp[0];
}

void RunCommands::checkSpecialRow() {
  RunContext c = context();
  wb::checkSpecialRow(c);
  afterPrSet();
  noteSpecialRowCheck();
  report(c.files);
}

void RunCommands::checkRows() {
  RunContext c = context();
  wb::checkRows(c);
  afterPrSet();
  sh_.mismatches = e_.run.mismatches;
  report(c.files);
}

void RunCommands::addAnswerColumn() {
  if (!wb::addAnswerColumn(e_.dt, e_.trees)) return;
  table_.listTable();
  trees_.resetTreeAndCount();
  trees_.walkRecords();
}

void RunCommands::removeUnusedColumns() { wb::removeUnusedColumns(e_.trees, e_.dt); }

// What a one-step run leaves: the special row listed, i0= and i1= reading "X", the
// top node, the table listed with its statistics line, the records drawn, the record
// statistics (run 2: the walk's copies) and run 3's check; the run timer off, and the series
// timer on in a series.
void RunCommands::finishRun(bool variant3) {
  sh_.specialRowListed = true;
  sh_.i0.put(std::nullopt);
  sh_.i1.put(std::nullopt);
  sh_.rootNom.put(e_.settings.rootNom);
  table_.listTableAndStats();
  trees_.recordsToTriangle();
  RecordStatsShown& r = sh_.recordStats;
  if (variant3) {
    trees_.noteRecordStats(true);
    noteSpecialRowCheck();
    sh_.sumNOT = e_.run.sumNOT;
    sh_.sumEqtRR = e_.run.sumEqtRR;
  } else {
    trees_.noteRecordStats(false);
    r.Ntot = e_.run.saved.kTRt;
    r.N12 = e_.run.saved.N12;
    r.N100 = e_.run.saved.N100;
    r.Nddd = e_.run.saved.Nddd;
  }
  sh_.runPending = false;
  if (seriesOn_) sh_.seriesPending = true;
}

void RunCommands::oneStepRun2() {
  RunContext c = context();
  wb::oneStepRun2(c);
  finishRun(false);
  report(c.files);
}

void RunCommands::oneStepRun3() {
  RunContext c = context();
  wb::oneStepRun3(c);
  finishRun(true);
  report(c.files);
}

void RunCommands::runStep() {
  switch (stepFor(set_.iRRab)) {
    case StepKind::Run2:
      oneStepRun2();
      break;
    case StepKind::Run3:
      oneStepRun3();
      break;
    case StepKind::None:
      break;
  }
}

}  // namespace wb
