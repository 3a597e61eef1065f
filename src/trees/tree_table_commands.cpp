/*
 * Runs the tree window's table commands: each hands the shared table to a table function, then
 * refreshes whatever that change makes stale. Column commands pass through afterColumnEdit, which
 * decides between listing, walking the records and doing nothing. Lower-case i0 and i1 come from
 * the column operands in e_.ops, while upper-case I0 and I1 come from e_.settings, so the two
 * pairs can differ. File errors and sweep results go to the status text.
 */
#include "trees/tree_table_commands.h"

#include "bittable/table_files.h"
#include "trees/tree_files.h"

namespace wb {

// Only the geometry is taken from dt; no cells are copied here. The reserve must come before nra
// and RAZz are set, so that dt2 has room for the size it then claims.
void TreeTableCommands::workTableView() {
  const BitTable& dt = e_.dt;
  BitTable& dt2 = e_.trees.dt2;
  dt2.reserve(dt.usedRows(), dt.usedCols());
  dt2.nra = dt.nra;
  dt2.RAZz = dt.RAZz;
  wb::tableView(dt2, sh_.table, e_.stats);
  sh_.tableListed = ListedTable::workTable;
}

void followTreeListing(const BitTable& dt, const BitTable& dt2, TreeWindowShown& shown) {
  followTable(shown.tableListed == ListedTable::workTable ? dt2 : dt, shown.table);
}

void TreeTableCommands::listTableAndStats() {
  listTable();
  makeStatsLine();
}

// A failed read sets the status but does not return early, so the listing and the stats line still
// show what dt holds afterwards.
void TreeTableCommands::readTable() {
  if (FileStatus st = readTableFiles(e_.dt, kXxxTable); !st) sh_.status = st.message();
  listTableAndStats();
}

void TreeTableCommands::writeTable() {
  if (FileStatus st = writeTableFiles(e_.dt, kXxxTable); !st) sh_.status = st.message();
}

void TreeTableCommands::writeTable2() {
  if (FileStatus st = writeTableFiles(e_.dt, kXxxTable2); !st) sh_.status = st.message();
}

// An edit that reports no change leaves the listing and the walk results alone. With thenWalk the
// table is listed even during a quiet run, and listed before the records are walked.
void TreeTableCommands::afterColumnEdit(bool changed, bool thenWalk) {
  if (!changed) return;
  if (!e_.walk.quietRun || thenWalk) listTable();
  if (thenWalk) trees_.walkRecords();
}

void TreeTableCommands::xorI0WithI1() {
  afterColumnEdit(xorColumns(e_.dt, e_.ops.i0, e_.ops.i1), false);
}

void TreeTableCommands::xorI1WithI0() {
  afterColumnEdit(xorColumns(e_.dt, e_.ops.i1, e_.ops.i0), false);
}

void TreeTableCommands::negateI0() { afterColumnEdit(negateColumn(e_.dt, e_.ops.i0), true); }

void TreeTableCommands::negateI1() { afterColumnEdit(negateColumn(e_.dt, e_.ops.i1), true); }

void TreeTableCommands::appendI0AndI1() {
  afterColumnEdit(appendAndColumn(e_.dt, e_.ops.i0, e_.ops.i1), false);
}

void TreeTableCommands::dropLastColumn() { afterColumnEdit(wb::dropLastColumn(e_.dt), false); }

void TreeTableCommands::insertOnesAtI0() {
  afterColumnEdit(insertOnesColumn(e_.dt, e_.ops.i0), true);
}

void TreeTableCommands::deleteColumnI0() { afterColumnEdit(deleteColumn(e_.dt, e_.ops.i0), true); }

// NLEV 12, the table read back from XXX/data/ and the tree reset, then every pair of
// columns through the checked commands of the menu PAR.
void TreeTableCommands::pairSweep(LongWork* work) {
  trees_.stepNLEV(12);
  readTable();
  trees_.resetTreeAndCount();
  const SweepItems items{set_.iesAbB, set_.iesBbA, set_.iesdAB};
  SweepProgress reached;
  SweepMonitor monitor;
  // Without work the monitor stays empty and the sweep gets no progress callback. The lambda holds
  // reached by reference, so reached must outlive the sweep call; it supplies the counts for the
  // stopped message.
  if (work)
    monitor = [work, &reached](const SweepProgress& p) {
      reached = p;
      return work->step(p.done, p.total);
    };
  const int32_t lastJ = wb::pairSweep(e_.dt, items, e_.ops, monitor);
  // A negative result skips the i0 and i1 fields, the status and the last listing, but the reread
  // table and the reset tree remain.
  if (lastJ < 0) return;
  sh_.i0.put(e_.ops.i0);
  sh_.i1.put(e_.ops.i1);
  if (work && work->stopped())
    sh_.status = stoppedText(work->what(), reached.done, reached.total, "pairs");
  else
    sh_.status = std::to_string(lastJ);
  if (!e_.walk.quietRun) listTable();
}

void TreeTableCommands::countOnesInI0() { sh_.cornerNumber = countOnes(e_.dt, e_.settings.I0); }

void TreeTableCommands::deleteRandomRows() {
  wb::deleteRandomRows(e_.dt, e_.rng, e_.settings.I1);
  listTableAndStats();
}

void TreeTableCommands::keepRowI0() { keepRow(e_.trees, e_.dt, e_.settings.I0); }

void TreeTableCommands::deleteColumnAtI0() {
  deleteColumnAt(e_.dt, e_.settings.I0);
  listTableAndStats();
}

void TreeTableCommands::appendZeroColumn() {
  wb::appendZeroColumn(e_.dt);
  listTableAndStats();
}

void TreeTableCommands::randomColumns() {
  if (wb::randomColumns(e_.dt, e_.rng, e_.ops.i0)) listTable();
}

void TreeTableCommands::swapClasses() {
  if (wb::swapClasses(e_.dt, e_.ops.i0, e_.ops.i1)) listTable();
}

// Unlike negateI0, this neither lists the table nor walks the records.
void TreeTableCommands::negateColumnI0() { negateColumn(e_.dt, e_.ops.i0); }

void TreeTableCommands::negateCell11() { negateCell(e_.dt, 1, 1); }

void TreeTableCommands::randomClasses() {
  wb::randomClasses(e_.dt, e_.rng);
  listTable();
}

void TreeTableCommands::negateCell40() {
  negateCell(e_.dt, 4, 0);
  listTable();
}

void TreeTableCommands::enterRandomRegisters() {
  // An empty root slot means there is no input tree, so a warning is queued and the table stays
  // untouched.
  if (e_.trees.treein[0] == node::kNone) {
    e_.messages.push_back({"Warning", "tree=0"});
    return;
  }
  if (e_.links.fillRandomTable) e_.links.fillRandomTable();
  listTable();
  makeStatsLine();
}

}  // namespace wb
