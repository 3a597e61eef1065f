/*
 * Turns typed texts, menu choices and file paths into operations on the shared environment e_,
 * then copies what the window has to show into sh_. Sizes and settings are stored first and used
 * by later commands, so ranking, scoring and decoding work with the values current at the time of
 * the call. The status line mostly speaks only on a fault or an adjusted value; otherwise its
 * earlier text stays.
 */
#include "trees/table_commands.h"

#include "bittable/table_exchange.h"
#include "bittable/table_files.h"
#include "core/text.h"
#include "trees/tree_files.h"

namespace wb {

void TableCommands::open() {
  set_.isZAP = true;
  set_.ifRand = true;
  set_.rule = kRuleLow;
  // These two are copied from the shared state, not reset, so a newly opened window shows the
  // values already in force.
  sh_.ppor.put(e_.registers.ppor);
  sh_.ggg3 = e_.an.GGG3;
}

namespace {

// Why a typed table size is taken as the nearest one a table holds.
std::string columnsWhy() {
  // One less than kMaxCols, because column 0 holds the class.
  return "a table holds 0 to " + std::to_string(BitTable::kMaxCols - 1) + " feature columns";
}
std::string rowsWhy() {
  return "a table holds 0 to " + std::to_string(BitTable::kMaxRows) + " rows";
}

}  // namespace

void TableCommands::typeBitCount(const std::string& text) {
  const int32_t typed = atol32(text);
  // setBitCount returns the count it really set; a difference from the typed number means it was
  // adjusted, and the note names both.
  if (const int32_t taken = setBitCount(e_.dt, typed); taken != typed)
    sh_.status = clampNote("RAZz=", typed, taken, columnsWhy());
}

void TableCommands::typeRowCount(const std::string& text) {
  const int32_t typed = atol32(text);
  if (const int32_t taken = setRowCount(e_.dt, typed); taken != typed)
    sh_.status = clampNote("nra=", typed, taken, rowsWhy());
}

void TableCommands::doubleRows() {
  // Doubled in 64 bits, so a large nra cannot overflow and the note can name the count that was
  // asked for.
  const int64_t doubled = 2 * int64_t{e_.dt.nra};
  if (const int32_t taken = wb::doubleRows(e_.dt); taken != doubled)
    sh_.status = clampNote("*2: nra=", doubled, taken, rowsWhy());
}

void TableCommands::halveRows() { wb::halveRows(e_.dt); }

void TableCommands::clearRows() { wb::clearRows(e_.dt, set_.NNac, sh_.listing, e_.stats); }

void TableCommands::typeNNac(const std::string& text) { set_.NNac = atol32(text); }

void TableCommands::listTable() { wb::listTable(e_.dt, set_.NNac, sh_.listing, e_.stats); }

void TableCommands::makeStatsTexts() { sh_.stats.put(showColumnStats(e_.dt, e_.stats, set_.NNac)); }

void TableCommands::makeStatsTextsThenList() {
  makeStatsTexts();
  listTable();
}

void TableCommands::saveTable() {
  if (FileStatus st = wb::saveTable(e_.dt); !st) sh_.status = "Wr DT: " + st.message();
}

void TableCommands::loadTable() {
  if (FileStatus st = wb::loadTable(e_.dt); !st) sh_.status = "Re DT: " + st.message();
}

void TableCommands::exportTable(const std::optional<std::string>& path) {
  // Without a path nothing happens and the status stays; with one, the message is shown for
  // success and failure alike.
  if (path) sh_.status = wb::exportTable(e_.dt, *path).message;
}

void TableCommands::importTable(const std::optional<std::string>& path) {
  if (path) sh_.status = wb::importTable(e_.dt, *path).message;
}

void TableCommands::chooseCorrection(int item) { e_.an.correction = static_cast<uint8_t>(item); }

void TableCommands::choosePositivesOnly(int item) {
  e_.an.positivesOnly = static_cast<uint8_t>(item);
}

void TableCommands::typeGGG3(const std::string& text) {
  e_.an.GGG3 = atol32(text);
  // The window gets the parsed number back, not the typed text.
  sh_.ggg3 = e_.an.GGG3;
}

void TableCommands::noteNvih(int ranks) {
  // Slots count from 0 but ranks from 1: ranks = 3 fills slots 0 to 2 with ranks 1 to 3. Slots
  // beyond the given count keep their earlier texts, and the count must not exceed the size of
  // nvih.
  for (int rank = 0; rank < ranks; rank++)
    sh_.nvih[rank] = nvihTexts(e_.an, e_.stats.iVER, rank + 1);
}

void TableCommands::rankColumns() {
  // A failure is only reported; the chart and texts below are still rebuilt from whatever the
  // analysis then holds.
  if (FileStatus st = wb::rankColumns(e_.an, e_.dt, e_.stats.iVER, set_.isZAP); !st)
    sh_.status = st.message();
  sh_.chart = scoreChart(e_.an, e_.dt.usedCols());
  noteNvih(1);
  makeStatsTexts();
}

void TableCommands::scoreStoredAnalysis() {
  if (FileStatus st = wb::scoreStoredAnalysis(e_.an, e_.dt, e_.stats.iVER); !st)
    sh_.status = st.message();
  makeStatsTexts();
  sh_.chart = scoreChart(e_.an, e_.dt.usedCols());
  // Refreshes three ranks, where rankColumns refreshes only the first.
  noteNvih(3);
}

// Takes the place of the score chart, since both use the same chart slot.
void TableCommands::showIverHistogram() { sh_.chart = iverHistogram(e_.stats.iVER, e_.dt.RAZz); }

void TableCommands::typeNLEV(const std::string& text) {
  // The number is stored as typed even when a note follows; decodeTree repeats the note for as
  // long as the value calls for it.
  e_.settings.NLEV = atol32(text);
  if (std::string note = decodeLevelsNote(e_.settings.NLEV); !note.empty())
    sh_.status = std::move(note);
}

void TableCommands::decodeTree() {
  const DecodeResult d =
      wb::decodeTree(e_.dt, e_.an, e_.stats.iVER, e_.settings.NLEV, e_.trees.tree, e_.decoding,
                     DecodeOptions{.majorityLeaves = e_.settings.majorityLeaves});
  DecodeShown& shown = sh_.decode;
  shown.decoded = true;
  // Combined with the earlier value, so a split noted by a previous decoding is not wiped by this
  // one.
  shown.nodeSplit |= d.nodeSplit;
  shown.nodesExamined = d.nodesExamined;
  shown.rootStates = d.rootStates;
  if (d.statusNode >= 0) sh_.status = std::to_string(d.statusNode);
  // Parts are joined with a semicolon only when the status already has text: status node 12 and 3
  // majority leaves give "12; majority leaves: 3".
  if (e_.settings.majorityLeaves)
    sh_.status += (sh_.status.empty() ? "" : "; ") + std::string("majority leaves: ") +
                  std::to_string(d.majorityLeaves);
  if (const std::string note = decodeLevelsNote(e_.settings.NLEV); !note.empty())
    sh_.status += (sh_.status.empty() ? "" : "; ") + note;
  // When the root did not split, the previous chart stays on show.
  if (d.rootSplit) sh_.chart = d.rootChart;
  // Copied back because the decoding works on e_.an itself and may leave another GGG3 there.
  sh_.ggg3 = e_.an.GGG3;
}

void TableCommands::saveTree() {
  TreeDecoding& dec = e_.decoding;
  // A tree that was not written is not counted: NumTr and TR/NumTr.dat stay as they were.
  if (FileStatus st =
          writeTreeFiles(e_.trees.tree, colStateBytes(dec), e_.settings.NLEV, dec.NumTr);
      !st) {
    sh_.status = "WR +1 18: " + st.message() + "; the tree is not counted.";
    return;
  }
  dec.NumTr++;
  sh_.numTr = dec.NumTr;
  // If only this write fails, the count in memory stays raised and the status tells of the fault.
  if (FileStatus st = writeTreeCount(dec.NumTr); !st) sh_.status = "WR +1 18: " + st.message();
}

void TableCommands::loadTree() {
  TreeDecoding& dec = e_.decoding;
  // Takes the tree, column states, NLEV and NumTr as saveTree passes them, with the values set
  // now; a success leaves the status as it was.
  if (FileStatus st = readTreeFiles(e_.trees.tree, colStateBytes(dec), e_.settings.NLEV, dec.NumTr);
      !st)
    sh_.status = "RE Numtr 19: " + st.message();
}

}  // namespace wb
