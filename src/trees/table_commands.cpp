#include "trees/table_commands.h"

#include "bittable/table_exchange.h"
#include "bittable/table_files.h"
#include "core/text.h"
#include "trees/tree_files.h"

namespace wb {

void TableCommands::open() {
  v_.isZAP = true;
  v_.ifRand = true;
  v_.ruleItem = 2;
  v_.edit5 = std::to_string(e_.registers.ppor);
  v_.label44 = std::to_string(e_.an.GGG3);
}

void TableCommands::typeBitCount(const std::string& text) { setBitCount(e_.dt, atol32(text)); }

void TableCommands::typeRowCount(const std::string& text) { setRowCount(e_.dt, atol32(text)); }

void TableCommands::doubleRows() { wb::doubleRows(e_.dt); }

void TableCommands::halveRows() { wb::halveRows(e_.dt); }

void TableCommands::clearRows() { wb::clearRows(e_.dt, v_.NNac, v_.listing, e_.stats); }

void TableCommands::typeNNac(const std::string& text) {
  v_.edit12 = text;
  v_.NNac = atol32(text);
}

void TableCommands::listTable() { wb::listTable(e_.dt, v_.NNac, v_.listing, e_.stats); }

void TableCommands::showStats() { v_.stats = showColumnStats(e_.dt, e_.stats, v_.NNac); }

void TableCommands::showStatsThenList() {
  showStats();
  listTable();
}

void TableCommands::saveTable() {
  if (FileStatus st = wb::saveTable(e_.dt); !st) v_.status = "Wr DT: " + st.message();
}

void TableCommands::loadTable() {
  if (FileStatus st = wb::loadTable(e_.dt); !st) v_.status = "Re DT: " + st.message();
}

void TableCommands::exportTable(const std::optional<std::string>& path) {
  if (path) v_.status = wb::exportTable(e_.dt, *path).message;
}

void TableCommands::importTable(const std::optional<std::string>& path) {
  if (path) v_.status = wb::importTable(e_.dt, *path).message;
}

void TableCommands::chooseCorrection(int item) { e_.an.correction = static_cast<uint8_t>(item); }

void TableCommands::choosePositivesOnly(int item) {
  e_.an.positivesOnly = static_cast<uint8_t>(item);
}

void TableCommands::typeGGG3(const std::string& text) {
  v_.edit6 = text;
  e_.an.GGG3 = atol32(text);
  v_.label44 = std::to_string(e_.an.GGG3);
}

void TableCommands::showNvih(int ranks) {
  for (int rank = 0; rank < ranks; rank++) v_.nvih[rank] = nvihTexts(e_.an, e_.stats.iVER, rank + 1);
}

void TableCommands::rankColumns() {
  if (FileStatus st = wb::rankColumns(e_.an, e_.dt, e_.stats.iVER, v_.isZAP); !st)
    v_.status = st.message();
  v_.chart = scoreChart(e_.an, e_.dt.usedCols());
  showNvih(1);
  showStats();
}

void TableCommands::scoreStoredAnalysis() {
  if (FileStatus st = wb::scoreStoredAnalysis(e_.an, e_.dt, e_.stats.iVER); !st)
    v_.status = st.message();
  showStats();
  v_.chart = scoreChart(e_.an, e_.dt.usedCols());
  showNvih(3);
}

void TableCommands::showIverHistogram() { v_.chart = iverHistogram(e_.stats.iVER, e_.dt.RAZz); }

void TableCommands::typeNLEV(const std::string& text) {
  v_.edit8 = text;
  e_.settings.NLEV = atol32(text);
}

void TableCommands::decodeTree() {
  const DecodeResult d = wb::decodeTree(e_.dt, e_.an, e_.stats.iVER, e_.settings.NLEV, e_.trees.tree,
                                e_.decoding);
  if (d.nodeSplit) v_.label8 = "aaa";
  v_.label9 = std::to_string(d.nodesExamined);
  v_.xLabels.fill("x");
  for (int k = 0; k < 6; k++) v_.stateLabels[k] = std::to_string(d.rootStates[k]);
  if (d.statusNode >= 0) v_.status = std::to_string(d.statusNode);
  if (d.rootSplit) v_.chart = d.rootChart;
  v_.label44 = std::to_string(e_.an.GGG3);
}

void TableCommands::saveTree() {
  TreeDecoding& dec = e_.decoding;
  // A tree that was not written is not counted: NumTr and TR/NumTr.dat stay as they were.
  if (FileStatus st = writeTreeFiles(e_.trees.tree, colStateBytes(dec), e_.settings.NLEV, dec.NumTr);
      !st) {
    v_.status = "WR +1 18: " + st.message() + "; the tree is not counted.";
    return;
  }
  dec.NumTr++;
  v_.label89 = std::to_string(dec.NumTr);
  if (FileStatus st = writeTreeCount(dec.NumTr); !st) v_.status = "WR +1 18: " + st.message();
}

void TableCommands::loadTree() {
  TreeDecoding& dec = e_.decoding;
  if (FileStatus st = readTreeFiles(e_.trees.tree, colStateBytes(dec), e_.settings.NLEV, dec.NumTr);
      !st)
    v_.status = "RE Numtr 19: " + st.message();
}

}  // namespace wb
