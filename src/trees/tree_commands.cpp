#include "trees/tree_commands.h"

#include <algorithm>
#include <cstdio>

#include "core/text.h"
#include "trees/tree_export.h"
#include "trees/tree_files.h"

namespace wb {

namespace {
std::string num(int64_t v) { return std::to_string(v); }
}  // namespace

void showTriangle(TreeView& shown, const TreeView& drawn) {
  shown.fields = drawn.fields;
  shown.deep = drawn.deep;
  for (int k = 0; k < drawn.countsDrawn; k++) shown.counts[k] = drawn.counts[k];
  if (!drawn.levelsDrawn) return;
  for (int k = 0; k < TreeView::kLevels; k++) {
    shown.levels[k].text = drawn.levels[k].text;
    if (drawn.levelVisibility) shown.levels[k].visible = drawn.levels[k].visible;
  }
}

void TreeCommands::open() {
  TreeSettings& set = e_.settings;
  e_.an.GGG3 = -1;
  v_.edit84 = num(v_.Iobr);
  v_.edit85 = num(v_.kOk);
  v_.estRECO = true;
  v_.nodeTexts = true;
  v_.testNEBR = false;
  v_.edit83 = "-1";
  set.I0 = -1;
  v_.upDown4 = e_.walk.kTRmax;
  v_.groupChecked.fill(false);
  v_.groupChecked[static_cast<int>(TreeGroup::GraphPnP)] = true;
  v_.iasPAR = v_.iesAbB = v_.iesBbA = v_.iesdAB = true;
  v_.upDown1 = 0;
  v_.viTree = 0;
  v_.edit69 = num(e_.an.GGG3);
  v_.edit70 = num(set.NLEV);
  v_.upDown2 = std::clamp(set.NLEV, 0, 24);
  v_.edit71 = num(set.NGLEV);
  setColumnCount(e_.dt, 1);
  e_.trees.RAZz0 = 1;
  v_.label100 = "0";
  chooseRule(0);
  v_.edit67 = num(e_.registers.ppor);
  v_.edit68 = num(e_.ops.Nmno);
  v_.edit81 = num(e_.walk.kTRmax);
  v_.estAmb = true;
  v_.inMaM = 1;
  v_.va = false, v_.a = true, v_.v = false;
  v_.estNOT3 = false;
  v_.estVIK = false;
  v_.iRRab = 0;
  v_.glItem = 0;
  drawTreein();
}

void TreeCommands::drawTreein() {
  v_.viTree = 0;
  const TreeSettings& set = e_.settings;
  showTriangle(v_.triangle, wb::drawTreein(e_.trees, v_.nodeTexts, set.rootNom, set.NLEV));
}

void TreeCommands::drawTree() {
  v_.viTree = 1;
  showTriangle(v_.triangle, wb::drawTree(e_.trees));
}

// Node texts go off for this drawing and later ones; the menu check stays.
void TreeCommands::drawTreeinPlain() {
  v_.nodeTexts = false;
  v_.viTree = 0;
  const TreeSettings& set = e_.settings;
  showTriangle(v_.triangle, wb::drawTreein(e_.trees, false, set.rootNom, set.NLEV, false));
}

void TreeCommands::clearTrees() {
  TreeStore& s = e_.trees;
  s.treein.fill(node::kNone);
  s.tree.fill(node::kNone);
  s.nodeCount.fill(0);
  drawTreein();
}

void TreeCommands::redraw() {
  if (e_.walk.viewRecords)
    recordsToTriangle();
  else
    drawTreein();
}

void TreeCommands::navigate(int64_t rootNom, bool fromRecords) {
  v_.viTree = 0;
  e_.settings.rootNom = clampRootNom(rootNom);
  v_.edit76 = num(e_.settings.rootNom);
  if (fromRecords)
    recordsToTriangle();
  else
    redraw();
}

void TreeCommands::goUp() { navigate(rootNomUp(e_.settings.rootNom), false); }

void TreeCommands::goDown(int levels, int32_t branch) {
  navigate((int64_t{e_.settings.rootNom} << levels) + branch, true);
}

void TreeCommands::goChild(int branch) { navigate(2LL * e_.settings.rootNom + branch, false); }

void TreeCommands::goTop() { navigate(e_.walk.viewRecords ? 1 : 0, false); }

void TreeCommands::typeRootNom(const std::string& text) {
  const int32_t value = atol32(text);
  e_.settings.rootNom = clampRootNom(value);
  v_.edit76 = e_.settings.rootNom == value ? text : num(e_.settings.rootNom);
  redraw();
}

void TreeCommands::loadExample(ExampleTree which) {
  if (exampleTreeColumns(which) > e_.dt.RAZz - 1) {
    e_.messages.push_back({"Warning", "RARz+1<22"});
    return;
  }
  loadExampleTree(e_.trees, which);
  drawTreein();
}

void TreeCommands::copyTreeToTreein() {
  wb::copyTreeToTreein(e_.trees, e_.settings.rootNom);
  drawTreein();
}

void TreeCommands::classifyWithTreein() {
  copyTreeToTreein();
  classifyRows(e_.trees, e_.dt, e_.treeStats);
  v_.D0 = num(e_.treeStats.D0);
  v_.D1 = num(e_.treeStats.D1);
}

void TreeCommands::treeinToRecords() {
  v_.recordView.OO = num(wb::treeinToRecords(e_.trees, e_.settings.NLEV));
}

void TreeCommands::recordsToTriangle() {
  v_.viTree = 0;
  const TreeSettings& set = e_.settings;
  recordsToWindow(e_.trees, set.rootNom, v_.nodeTexts);
  showTriangle(v_.triangle, wb::drawTreein(e_.trees, v_.nodeTexts, set.rootNom, set.NLEV));
}

void TreeCommands::showRecordStats(bool withNddd) {
  const TreeStore& s = e_.trees;
  const TreeStats& t = e_.treeStats;
  RecordStatsText& r = v_.recordStats;
  r.kTR = num(s.kTR);
  r.kTRt = num(s.kTRt);
  r.Ntot = num(s.kTRt);
  r.N12 = num(t.N12);
  r.N100 = num(t.N100);
  r.NNprav = num(t.NNprav);
  r.Neizv = num(t.Neizv);
  r.iLm = num(t.iLm);
  r.Nprav = num(t.Nprav);
  if (withNddd) r.Nddd = num(t.Nddd);
}

void TreeCommands::showColumns() { v_.label100 = num(int64_t{e_.trees.RAZz0} - 1); }

void TreeCommands::readRecords() {
  if (FileStatus st = readRecordFiles(e_.trees, e_.dt.RAZz, e_.treeStats); !st)
    v_.status = st.message();
  showRecordStats(true);
  recordsToTriangle();
}

void TreeCommands::writeRecords() {
  if (FileStatus st = writeRecordList(e_.trees, kXxxRecords); !st) v_.status = st.message();
}

void TreeCommands::clearRecords() {
  clearRecordList(e_.trees);
  recordsToTriangle();
}

void TreeCommands::walkRecords() {
  TreeStore& s = e_.trees;
  const bool quiet = e_.walk.quietRun;
  if (!quiet) clearTrees();
  recordWalk(s, e_.dt, e_.treeStats, e_.walk, e_.settings.rootNom);
  v_.edit76 = num(e_.settings.rootNom);
  if (!quiet) {
    recordsToTriangle();
    showRecord();
    v_.resultRR.clear();
    for (int32_t i = 0; i < 10; i++) v_.resultRR.push_back(num(i) + "   " + num(s.tRR[i].velTR));
  }
  showRecordStats(false);
  if (!quiet) {
    const std::array<ChartSeries, 3> series = walkChart(s, e_.dt.nra);
    v_.chart.assign(series.begin(), series.end());
  }
}

// "RA (P) 68" and "RASH 10" start with this: the record view off, both trees cleared,
// the top node 0, the sweep of `tree`, and the tree drawn.
void TreeCommands::resetTree(bool pending) {
  e_.walk.viewRecords = false;
  clearTrees();
  e_.settings.rootNom = 0;
  v_.edit76 = "0";
  const int32_t last = sweepTree(e_.trees, e_.settings.NLEV, pending);
  // The builder's per-node column state of the slots swept is cleared with them.
  TreeDecoding& dec = e_.decoding;
  const size_t bytes = std::min(dec.colState.size(),
                                static_cast<size_t>(last + 1) * static_cast<size_t>(dec.colStride));
  std::fill_n(dec.colState.begin(), bytes, uint8_t{0});
  v_.status = num(dec.NumTr) + "  " + num(last);
  drawTree();
}

void TreeCommands::resetPendingTree() {
  resetTree(true);
  classifyWithTreein();
  countInnerNodes();
}

void TreeCommands::resetTreeAndCount() {
  resetTree(false);
  classifyWithTreein();
  countInnerNodes();
  const TreeStats& t = e_.treeStats;
  v_.panel1 = num(t.innerCountPrev) + "  " + num(t.innerCount) + "  " +
              num(t.innerCount - t.innerCountPrev) + "    " + num(t.innerNoLeafPrev) + "  " +
              num(t.innerNoLeaf) + "  " + num(t.innerNoLeaf - t.innerNoLeafPrev);
}

void TreeCommands::countInnerNodes() {
  countInner(e_.trees, e_.treeStats);
  v_.button47 = num(e_.treeStats.innerCount);
}

void TreeCommands::showSlotPath() {
  TreeStore& s = e_.trees;
  const PathRows rows = slotRows(s, e_.dt, atol32(v_.edit77));
  e_.treeStats.lastPathRows = rows.t;
  PathText& p = v_.path;
  p.t = num(rows.t);
  p.t0 = num(rows.t0);
  p.t1 = num(rows.t1);
  p.dlput = num(s.dlput);
  for (int k = 0; k < 3; k++) p.puti[k] = k < s.dlput ? num(s.puti[k]) : "";
}

void TreeCommands::countSlotRows() {
  e_.treeStats.lastPathRows = slotRows(e_.trees, e_.dt, atol32(v_.edit77)).t;
}

void TreeCommands::showStoredTree() {
  if (FileStatus st = wb::showStoredTree(e_.trees, v_.intre, e_.treeStats.Lintre); !st)
    v_.status = st.message();
  v_.Lintre = num(e_.treeStats.Lintre);
  drawTree();
}

void TreeCommands::testStoredTrees() {
  TreeStats& t = e_.treeStats;
  const int32_t trees = wb::testStoredTrees(e_.trees, e_.dt, e_.settings.rootNom,
                                            e_.decoding.NumTr, t.Lintre, t);
  v_.NumTr = num(e_.decoding.NumTr);
  if (trees > 0) {
    drawTreein();
    v_.Lintre = num(t.Lintre);
    v_.D0 = num(t.D0);
    v_.D1 = num(t.D1);
    showColumns();
  }
  tableView();
}

void TreeCommands::showRecord() {
  TreeStore& s = e_.trees;
  // The records the list or the last conversion or walk made.
  const int32_t bound = std::clamp(std::max(s.kTRt, s.kTR + 1), 1, NBRANC);
  const int32_t k = std::clamp(v_.OO, 0, bound - 1);
  const TreeRecord& rec = s.tRR[k];
  RecordViewText& r = v_.recordView;
  r.ikTR = num(rec.ikTR);
  r.nomTR = num(rec.nomTR[0]);
  r.iLev = num(rec.iLev);
  r.velTR = num(rec.velTR);
  r.Nrat = num(rec.Nrat);
  for (int e = 0; e < 4; e++) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", rec.nomTR[e]);
    r.nomTRHex[e] = hex;
  }
  r.OO = num(int64_t{s.kTR} + 1);
  r.dlput = num(recordViewPath(s, k));
  for (int e = 0; e < 5; e++) r.puti[e] = e < s.dlput ? num(s.puti[e]) : "";
}

void TreeCommands::typeSetting(std::string& field, int32_t& value, const std::string& text) {
  field = text;
  value = atol32(text);
}

void TreeCommands::typeNLEV(const std::string& text) {
  v_.edit70 = text;
  e_.settings.NLEV = atol32(text);
  v_.upDown2 = std::clamp(e_.settings.NLEV, 0, 24);
}

void TreeCommands::stepNLEV(int position) {
  v_.upDown2 = position;
  typeNLEV(num(position));
}

void TreeCommands::typeIntre(const std::string& text) {
  const int32_t value = atol32(text);
  v_.intre = std::clamp(value, 0, kMaxTreeFiles - 1);
  v_.upDown1 = v_.intre;
  v_.edit72 = v_.intre == value ? text : num(v_.intre);
}

void TreeCommands::stepIntre(int position) {
  typeIntre(num(position));
  showStoredTree();
}

void TreeCommands::typeKTRmax(const std::string& text) {
  const int32_t value = atol32(text);
  e_.walk.kTRmax = std::clamp(value, 0, kTRmaxLimit);
  v_.upDown4 = e_.walk.kTRmax;
  v_.edit81 = e_.walk.kTRmax == value ? text : num(e_.walk.kTRmax);
}

void TreeCommands::stepKTRmax(int position) {
  typeKTRmax(num(position));
  walkRecords();
}

void TreeCommands::typeOO(const std::string& text) {
  v_.edit80 = text;
  v_.OO = atol32(text);
  v_.upDown3 = std::clamp(v_.OO, 0, 1000);
  showRecord();
}

void TreeCommands::stepOO(int position) {
  v_.OO = position;
  v_.upDown3 = position;
  v_.edit80 = num(position);
  showRecord();
}

void TreeCommands::typeIobr(const std::string& text) {
  v_.edit84 = text;
  v_.Iobr = static_cast<int8_t>(atol32(text));
}

void TreeCommands::typeStrobe(const std::string& text) {
  typeSetting(v_.edit79, e_.walk.kTstrob, text);
}

void TreeCommands::typeI0(const std::string& text) { typeSetting(v_.edit73, e_.ops.i0, text); }

void TreeCommands::typeI1(const std::string& text) { typeSetting(v_.edit74, e_.ops.i1, text); }

void TreeCommands::typeTableSize(bool columns, const std::string& text) {
  if (columns)
    setBitCount(e_.dt, atol32(text));
  else
    setRowCount(e_.dt, atol32(text));
}

void TreeCommands::toggleNodeTexts(bool checked) {
  v_.estRECO = checked;
  v_.nodeTexts = checked;
}

void TreeCommands::chooseRule(int item) {
  v_.ruleItem = item;
  if (e_.links.chooseTableRule) e_.links.chooseTableRule(item);
}

void TreeCommands::tableView() { wb::tableView(e_.dt, v_.table, e_.stats); }

void TreeCommands::statsLine() { v_.statsLine = wb::statsLine(e_.dt, e_.stats, e_.ops.Nmno); }

void TreeCommands::exportDot(const std::optional<std::string>& path) {
  if (!path) return;
  const bool shownTree = v_.viTree == 1;
  const HeapTree& t = shownTree ? e_.trees.tree : e_.trees.treein;
  const char* name = shownTree ? "tree" : "treein";
  const FileStatus st = exportHeapTreeDot(t, name, *path);
  if (!st.ok()) {
    v_.status = st.message();
    return;
  }
  int nodes = 0;
  for (int16_t code : t) nodes += code != node::kNone;
  v_.status = std::string(name) + " written to " + *path + ": " + std::to_string(nodes) + " nodes";
}

}  // namespace wb
