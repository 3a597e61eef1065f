#include "trees/run_commands.h"

#include "trees/transform.h"
#include "trees/tree_files.h"

namespace wb {

namespace {
std::string num(int64_t v) { return std::to_string(v); }
}  // namespace

RunContext RunCommands::context() {
  return RunContext{e_.dt,  e_.trees, e_.treeStats, e_.walk,       e_.settings,
                    e_.ops, e_.run,   e_.lists,     v_.nodeTexts, v_.estVIK};
}

void RunCommands::setUpMatrix() {
  if (v_.inMaM >= 0 && v_.inMaM <= 3)
    setupMaM(e_.trees, e_.dt, static_cast<MaMItem>(v_.inMaM), nBits_, bitOrder_, v_.Iobr);
  trees_.showColumns();
  writeMatrix();
}

void RunCommands::convertTable() {
  wb::convertTable(e_.trees, e_.dt);
  table_.tableView();
  table_.statsLine();
}

void RunCommands::report(const FileStatus& st) {
  if (!st) v_.status = e_.run.fileFault = st.message();
}

void RunCommands::report(const FileReport& files) {
  if (!files) v_.status = e_.run.fileFault = files.message();
}

void RunCommands::writeMatrix() {
  RunContext c = context();
  wb::writeMatrix(c);
  report(c.files);
}

void RunCommands::readMatrix() {
  report(readMaM(e_.trees, e_.dt, treepaths::kMaM));
  trees_.showColumns();
}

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

// What "99 r4 2" shows: the table view and statistics, the records and their tree.
void RunCommands::showPrSet(bool /*tables*/) {
  v_.specialRowListed = true;
  trees_.showColumns();
  table_.tableView();
  table_.statsLine();
  trees_.showRecordStats(true);
  trees_.recordsToTriangle();
}

void RunCommands::readPrSet() {
  RunContext c = context();
  wb::readPrSet(c);
  showPrSet(!e_.run.specialRowCheck);
  report(c.files);
}

void RunCommands::readSpecialRow() {
  report(readRowTemp(e_.trees, e_.dt.RAZz, treepaths::kDTtemp));
  e_.lists.specialRow = specialRowLine(e_.trees, e_.dt.RAZz);
  v_.specialRowListed = true;
}

void RunCommands::writeSpecialRow() {
  const FileStatus st = writeRowTemp(e_.trees, e_.dt.RAZz, treepaths::kDTtemp);
  readSpecialRow();
  report(st);
}

void RunCommands::showSpecialRow() {
  v_.label92 = e_.run.NOT ? "NOT!" : "OK!";
  v_.label91 = num(e_.trees.rowTemp[0]);
}

void RunCommands::checkSpecialRow() {
  RunContext c = context();
  wb::checkSpecialRow(c);
  showPrSet(false);
  showSpecialRow();
  report(c.files);
}

void RunCommands::checkRows() {
  RunContext c = context();
  wb::checkRows(c);
  showPrSet(true);
  v_.label2 = num(e_.run.mismatches);
  report(c.files);
}

void RunCommands::addAnswerColumn() {
  if (!wb::addAnswerColumn(e_.dt, e_.trees)) return;
  trees_.showColumns();
  table_.tableView();
  trees_.resetTreeAndCount();
  trees_.walkRecords();
}

void RunCommands::removeUnusedColumns() {
  wb::removeUnusedColumns(e_.trees, e_.dt);
  trees_.showColumns();
}

// What a one-step run leaves shown; Timer1 off, and Timer2 on in a series.
void RunCommands::finishRun(bool variant3) {
  v_.specialRowListed = true;
  v_.edit73 = "X";
  v_.edit74 = "X";
  v_.edit76 = num(e_.settings.rootNom);
  trees_.showColumns();
  table_.tableView();
  table_.statsLine();
  trees_.recordsToTriangle();
  RecordStatsText& r = v_.recordStats;
  if (variant3) {
    trees_.showRecordStats(true);
    showSpecialRow();
    v_.sumNOT = num(e_.run.sumNOT);
    v_.sumEqtRR = num(e_.run.sumEqtRR);
  } else {
    trees_.showRecordStats(false);
    r.Ntot = num(e_.run.saved.kTRt);
    r.N12 = num(e_.run.saved.N12);
    r.N100 = num(e_.run.saved.N100);
    r.Nddd = num(e_.run.saved.Nddd);
  }
  v_.timer1On = false;
  if (seriesOn_) v_.timer2On = true;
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
  switch (stepFor(v_.iRRab)) {
    case StepKind::Run2: oneStepRun2(); break;
    case StepKind::Run3: oneStepRun3(); break;
    case StepKind::None: break;
  }
}

}  // namespace wb
