/*
 * Carries out the tree window's commands on the trees, records, table and settings that TreeEnv
 * refers to, and leaves what the window should show in the shown state. A typical command changes
 * the data, calls a free function of the tree modules, copies the results into sh_ and asks for a
 * drawing. Order matters where commands build on each other: the top node is set before a
 * conversion or copy that uses it, and results are copied after the call that computes them. Typed
 * fields are not written back unless their value had to be limited, while up-downs also refresh
 * their field.
 */
#include "trees/tree_commands.h"

#include <algorithm>
#include <cstdio>

#include "core/text.h"
#include "trees/evaluation.h"
#include "trees/tree_export.h"
#include "trees/tree_files.h"
#include "trees/tree_view.h"

namespace wb {

// Painting is not done here: the wish is put into the shown state, so when a command asks more
// than once, the last request names the tree it ends on.
void TreeCommands::askDrawing(TriangleDrawing drawing) { sh_.drawing.put(drawing); }

void TreeCommands::open() {
  TreeSettings& set = e_.settings;
  // GGG3, I0 and the marks are reset to fixed values, while Iobr, kOk, NLEV, NGLEV, ppor, Nmno and
  // kTRmax keep theirs and are merely shown again.
  e_.an.GGG3 = -1;
  sh_.Iobr.put(static_cast<int8_t>(set_.Iobr));
  sh_.kOk.put(set_.kOk);
  set_.estRECO = true;
  set_.nodeTexts = true;
  set_.testNEBR = false;
  sh_.I0.put(-1);
  set.I0 = -1;
  sh_.kTRmaxStep = e_.walk.kTRmax;
  set_.iasPAR = set_.iesAbB = set_.iesBbA = set_.iesdAB = true;
  sh_.intreStep = 0;
  set_.viTree = ShownTree::Treein;
  sh_.GGG3.put(e_.an.GGG3);
  sh_.NLEV.put(set.NLEV);
  sh_.nlevStep = std::clamp(set.NLEV, 0, 24);
  sh_.NGLEV.put(set.NGLEV);
  // One column leaves just column 0, and RAZz0 = 1 likewise leaves no source columns, so the
  // matrix loops have nothing to run over.
  setColumnCount(e_.dt, 1);
  e_.trees.RAZz0 = 1;
  chooseRule(0);
  sh_.ppor.put(e_.registers.ppor);
  sh_.Nmno.put(e_.ops.Nmno);
  sh_.kTRmax.put(e_.walk.kTRmax);
  set_.estAmb = true;
  set_.inMaM = MaMItem::Pairs;
  set_.va = false, set_.a = true, set_.v = false;
  set_.estNOT3 = false;
  set_.estVIK = false;
  set_.iRRab = RunChoice::PokTRR;
  set_.gl = SeriesTable::Cteporst;
  drawTreein();
}

void TreeCommands::drawTreein() {
  set_.viTree = ShownTree::Treein;
  askDrawing(TriangleDrawing::Treein);
}

void TreeCommands::drawTree() {
  set_.viTree = ShownTree::Tree;
  askDrawing(TriangleDrawing::Tree);
}

// Node texts go off for this drawing and later ones; the menu check stays.
void TreeCommands::drawTreeinPlain() {
  set_.nodeTexts = false;
  set_.viTree = ShownTree::Treein;
  askDrawing(TriangleDrawing::TreeinPlain);
}

// The record list is left alone, so the triangle can be made from it again. This also asks for
// treein; a caller that wants the other tree drawn must ask after it.
void TreeCommands::clearTrees() {
  TreeStore& s = e_.trees;
  s.treein.fill(node::kNone);
  s.tree.fill(node::kNone);
  s.nodeCount.fill(0);
  drawTreein();
}

// The triangle drawn from the record list while the record view is on, else from treein.
void TreeCommands::drawFromRecordsOrTreein() {
  if (e_.walk.viewRecords)
    recordsToTriangle();
  else
    drawTreein();
}

void TreeCommands::navigate(int64_t rootNom, bool fromRecords) {
  set_.viTree = ShownTree::Treein;
  // Set before drawing, because recordsToTriangle takes the top node from the settings. The number
  // arrives in 64 bits, so that it can be limited before it is narrowed.
  e_.settings.rootNom = clampRootNom(rootNom);
  sh_.rootNom.put(e_.settings.rootNom);
  if (fromRecords)
    recordsToTriangle();
  else
    drawFromRecordsOrTreein();
}

void TreeCommands::goUp() { navigate(rootNomUp(e_.settings.rootNom), false); }

void TreeCommands::goDown(int levels, int32_t branch) {
  // From node 3, two levels down with branch 1 leads to 3 * 4 + 1 = 13. The widening comes before
  // the shift, which would otherwise overflow for a large top node.
  navigate((int64_t{e_.settings.rootNom} << levels) + branch, true);
}

void TreeCommands::goChild(int branch) { navigate(2LL * e_.settings.rootNom + branch, false); }

// Record numbers start at 1, so the record view has its top there, while the plain triangle goes
// back to 0.
void TreeCommands::goTop() { navigate(e_.walk.viewRecords ? 1 : 0, false); }

void TreeCommands::typeRootNom(const std::string& text) {
  const int32_t value = atol32(text);
  e_.settings.rootNom = clampRootNom(value);
  // The field is rewritten only when the number was limited; otherwise the user's text stays as
  // typed.
  if (e_.settings.rootNom != value) {
    sh_.rootNom.put(e_.settings.rootNom);
    sh_.status = clampNote("rootNom=", value, e_.settings.rootNom,
                           "the triangle shows nodes 0 to " + std::to_string(kRootNomMax));
  }
  drawFromRecordsOrTreein();
}

void TreeCommands::loadExample(ExampleTree which) {
  // RAZz counts column 0 too: an example that needs 22 columns is refused at RAZz = 22 and
  // accepted at 23. A refusal leaves treein as it was.
  if (exampleTreeColumns(which) > e_.dt.RAZz - 1) {
    e_.messages.push_back({"Warning", "RARz+1<22"});
    return;
  }
  loadExampleTree(e_.trees, which);
  drawTreein();
  sh_.status = "treein: example tree of " + treeSummary(e_.trees.treein);
}

void TreeCommands::copyTreeToTreein() {
  // The wb:: is needed here and in the other methods named like the free function they call:
  // inside the class the member's name hides the free one.
  wb::copyTreeToTreein(e_.trees, e_.settings.rootNom);
  drawTreein();
}

void TreeCommands::classifyWithTreein() {
  // The copy comes first, so the rows are classified by the current grown tree and not by whatever
  // treein held before, such as an example.
  copyTreeToTreein();
  classifyRows(e_.trees, e_.dt, e_.treeStats);
  sh_.D0 = e_.treeStats.D0;
  sh_.D1 = e_.treeStats.D1;
}

void TreeCommands::treeinToRecords() {
  // Of the record view only OO is refreshed; its other fields wait for showRecord.
  sh_.record.OO = wb::treeinToRecords(e_.trees, e_.settings.NLEV);
}

void TreeCommands::recordsToTriangle() {
  recordsToWindow(e_.trees, e_.settings.rootNom, set_.nodeTexts);
  drawTreein();
}

void TreeCommands::noteRecordStats(bool withNddd) {
  const TreeStore& s = e_.trees;
  const TreeStats& t = e_.treeStats;
  RecordStatsShown& r = sh_.recordStats;
  r.kTR = s.kTR;
  r.kTRt = s.kTRt;
  r.Ntot = s.kTRt;
  r.N12 = t.N12;
  r.N100 = t.N100;
  r.NNprav = t.NNprav;
  r.Neizv = t.Neizv;
  r.iLm = t.iLm;
  r.Nprav = t.Nprav;
  // Without this, Nddd keeps the value shown earlier, which is what walkRecords asks for.
  if (withNddd) r.Nddd = t.Nddd;
}

void TreeCommands::readRecords() {
  // A failed read does not end the command: its message goes to the status bar, and the statistics
  // and the triangle are still brought in line with the store.
  if (FileStatus st = readRecordFiles(e_.trees, e_.dt.RAZz, e_.treeStats); !st)
    sh_.status = st.message();
  noteRecordStats(true);
  recordsToTriangle();
}

void TreeCommands::writeRecords() {
  if (FileStatus st = writeRecordList(e_.trees, kXxxRecords); !st) sh_.status = st.message();
}

void TreeCommands::clearRecords() {
  clearRecordList(e_.trees);
  recordsToTriangle();
}

void TreeCommands::walkRecords() {
  TreeStore& s = e_.trees;
  // A quiet run leaves trees, record view, result list and chart alone, and updates just the top
  // node field and the record statistics.
  const bool quiet = e_.walk.quietRun;
  if (!quiet) clearTrees();
  recordWalk(s, e_.dt, e_.treeStats, e_.walk, e_.settings.rootNom);
  // Shown after the walk, so the field has the value that holds once it is over.
  sh_.rootNom.put(e_.settings.rootNom);
  if (!quiet) {
    recordsToTriangle();
    showRecord();
    sh_.resultRR.clear();
    // The first ten records are listed whatever the length of the record list.
    for (int32_t i = 0; i < 10; i++) sh_.resultRR.push_back(s.tRR[i].velTR);
  }
  noteRecordStats(false);
  if (!quiet) {
    const std::array<ChartSeries, 3> series = walkChart(s, e_.dt.nra);
    sh_.chart.assign(series.begin(), series.end());
  }
}

// "RA (P) 68" and "RASH 10" start with this: the record view off, both trees cleared,
// the top node 0, the sweep of `tree`, and the tree drawn.
void TreeCommands::resetTree(bool pending) {
  e_.walk.viewRecords = false;
  clearTrees();
  // Must be 0 before the callers go on: classifyWithTreein copies the tree from this top node.
  e_.settings.rootNom = 0;
  sh_.rootNom.put(0);
  const int32_t last = sweepTree(e_.trees, e_.settings.NLEV, pending);
  // The builder's per-node column state of the slots swept is cleared with them.
  TreeDecoding& dec = e_.decoding;
  // Slots 0..last take colStride bytes each: last = 14 and a stride of 10 clear 150 bytes. The
  // smaller size wins, so a colState that is shorter or still empty is not overrun.
  const size_t bytes = std::min(dec.colState.size(),
                                static_cast<size_t>(last + 1) * static_cast<size_t>(dec.colStride));
  std::fill_n(dec.colState.begin(), bytes, uint8_t{0});
  sh_.status = std::to_string(dec.NumTr) + "  " + std::to_string(last);
  drawTree();
}

void TreeCommands::resetPendingTree() {
  resetTree(true);
  // This draws treein after resetTree has drawn the grown tree, so the command ends with treein as
  // the shown tree.
  classifyWithTreein();
  countInnerNodes();
}

void TreeCommands::resetTreeAndCount() {
  resetTree(false);
  classifyWithTreein();
  countInnerNodes();
  const TreeStats& t = e_.treeStats;
  // Taken after countInnerNodes, which brings the counts up to date; each present count stands
  // beside its previous one.
  sh_.innerCounts =
      InnerCountsShown{t.innerCountPrev, t.innerCount, t.innerNoLeafPrev, t.innerNoLeaf};
}

void TreeCommands::countInnerNodes() {
  countInner(e_.trees, e_.treeStats);
  sh_.innerCount = e_.treeStats.innerCount;
}

void TreeCommands::showSlotPath() {
  TreeStore& s = e_.trees;
  const PathRows rows = slotRows(s, e_.dt, set_.pathSlot);
  e_.treeStats.lastPathRows = rows.t;
  PathShown& p = sh_.path;
  p.t = rows.t;
  p.t0 = rows.t0;
  p.t1 = rows.t1;
  p.dlput = s.dlput;
  // Fields past the path's length are emptied, so no step of an earlier, longer path stays
  // visible: with dlput = 2 the third is blank.
  for (int k = 0; k < 3; k++)
    p.puti[k] = k < s.dlput ? std::optional<int32_t>(s.puti[k]) : std::nullopt;
}

void TreeCommands::countSlotRows() {
  e_.treeStats.lastPathRows = slotRows(e_.trees, e_.dt, set_.pathSlot).t;
}

void TreeCommands::showStoredTree() {
  // On failure the message is shown, and Lintre and the tree are still refreshed from what the
  // store holds.
  if (FileStatus st = wb::showStoredTree(e_.trees, set_.intre, e_.treeStats.Lintre); !st)
    sh_.status = st.message();
  sh_.Lintre = e_.treeStats.Lintre;
  drawTree();
}

void TreeCommands::testStoredTrees() {
  TreeStats& t = e_.treeStats;
  const int32_t trees =
      wb::testStoredTrees(e_.trees, e_.dt, e_.settings.rootNom, e_.decoding.NumTr, t.Lintre, t);
  sh_.NumTr = e_.decoding.NumTr;
  // If no tree was tested, the old drawing and the old D0, D1 and Lintre stay. The table is listed
  // in both cases.
  if (trees > 0) {
    drawTreein();
    sh_.Lintre = t.Lintre;
    sh_.D0 = t.D0;
    sh_.D1 = t.D1;
  }
  listTable();
}

void TreeCommands::showRecord() {
  TreeStore& s = e_.trees;
  // The records the list or the last conversion or walk made.
  const int32_t bound = std::clamp(std::max(s.kTRt, s.kTR + 1), 1, NBRANC);
  const int32_t k = std::clamp(set_.OO, 0, bound - 1);
  const TreeRecord& rec = s.tRR[k];
  RecordShown& r = sh_.record;
  r.ikTR = rec.ikTR;
  r.nomTR = rec.nomTR[0];
  r.iLev = rec.iLev;
  r.velTR = rec.velTR;
  r.Nrat = rec.Nrat;
  for (int e = 0; e < 4; e++) r.nomTRHex[e] = rec.nomTR[e];
  r.OO = s.kTR + 1;
  // Asked for before the loop below, which reads the path's steps and length from the store.
  r.dlput = recordViewPath(s, k);
  for (int e = 0; e < 5; e++)
    r.puti[e] = e < s.dlput ? std::optional<int32_t>(s.puti[e]) : std::nullopt;
}

// Values are stored as parsed, without limits, redrawing or recomputing. Note the similar names:
// I0 and I1 go to the tree settings, I0Column and I1Column to the table operands.
void TreeCommands::typeNumber(TreeNumber which, const std::string& text) {
  const int32_t value = atol32(text);
  switch (which) {
    case TreeNumber::Ppor:
      e_.registers.ppor = value;
      break;
    case TreeNumber::Nmno:
      e_.ops.Nmno = value;
      break;
    case TreeNumber::GGG3:
      e_.an.GGG3 = value;
      break;
    case TreeNumber::NGLEV:
      e_.settings.NGLEV = value;
      break;
    case TreeNumber::I0:
      e_.settings.I0 = value;
      break;
    case TreeNumber::I1:
      e_.settings.I1 = value;
      break;
    case TreeNumber::kOk:
      set_.kOk = value;
      break;
    case TreeNumber::GR1:
      set_.GR1 = value;
      break;
    case TreeNumber::Testest:
      set_.testest = value;
      break;
    case TreeNumber::KTstrob:
      e_.walk.kTstrob = value;
      break;
    case TreeNumber::I0Column:
      e_.ops.i0 = value;
      break;
    case TreeNumber::I1Column:
      e_.ops.i1 = value;
      break;
    case TreeNumber::Iobr:
      set_.Iobr = value;
      break;
  }
}

void TreeCommands::typeNLEV(const std::string& text) {
  e_.settings.NLEV = atol32(text);
  // Only the up-down is limited: a typed 30 stays 30 in NLEV while the up-down stands at 24.
  sh_.nlevStep = std::clamp(e_.settings.NLEV, 0, 24);
  noteNLEV();
}

void TreeCommands::stepNLEV(int position) {
  e_.settings.NLEV = position;
  sh_.NLEV.put(position);
  sh_.nlevStep = std::clamp(position, 0, 24);
  noteNLEV();
}

void TreeCommands::noteNLEV() {
  // An empty note leaves the status bar's present text in place.
  if (std::string note = decodeLevelsNote(e_.settings.NLEV); !note.empty())
    sh_.status = std::move(note);
}

// intre limited to the stored trees; the field shows the number when asked or when
// the value typed was out of range.
void TreeCommands::setIntre(int32_t value, bool showIt) {
  // A typed -3 is stored as 0, written back to the field and explained in the status bar. Typing
  // loads nothing; stepIntre goes on to show the tree.
  set_.intre = std::clamp(value, 0, kMaxTreeFiles - 1);
  sh_.intreStep = set_.intre;
  if (showIt || set_.intre != value) sh_.intre.put(set_.intre);
  if (set_.intre != value)
    sh_.status =
        clampNote("intre=", value, set_.intre,
                  "the stored trees are numbered 0 to " + std::to_string(kMaxTreeFiles - 1));
}

void TreeCommands::typeIntre(const std::string& text) { setIntre(atol32(text), false); }

void TreeCommands::stepIntre(int position) {
  setIntre(position, true);
  showStoredTree();
}

void TreeCommands::setKTRmax(int32_t value, bool showIt) {
  // The up-down gets the limited value, so it agrees with what the next walk uses. Typing does not
  // start that walk, stepping does.
  e_.walk.kTRmax = std::clamp(value, 0, kTRmaxLimit);
  sh_.kTRmaxStep = e_.walk.kTRmax;
  if (showIt || e_.walk.kTRmax != value) sh_.kTRmax.put(e_.walk.kTRmax);
  if (e_.walk.kTRmax != value)
    sh_.status = clampNote("kTRmax=", value, e_.walk.kTRmax,
                           "its range is 0 to " + std::to_string(kTRmaxLimit));
}

void TreeCommands::typeKTRmax(const std::string& text) { setKTRmax(atol32(text), false); }

void TreeCommands::stepKTRmax(int position) {
  setKTRmax(position, true);
  walkRecords();
}

void TreeCommands::typeOO(const std::string& text) {
  set_.OO = atol32(text);
  // The up-down ends at 1000, but OO keeps a larger typed number; showRecord limits it to the
  // existing records when it reads one.
  sh_.ooStep = std::clamp(set_.OO, 0, 1000);
  showRecord();
}

void TreeCommands::stepOO(int position) {
  set_.OO = position;
  sh_.ooStep = position;
  sh_.OO.put(position);
  showRecord();
}

void TreeCommands::typePathSlot(const std::string& text) { set_.pathSlot = atol32(text); }

void TreeCommands::typeTableSize(bool columns, const std::string& text) {
  if (columns)
    setBitCount(e_.dt, atol32(text));
  else
    setRowCount(e_.dt, atol32(text));
}

void TreeCommands::toggleNodeTexts(bool checked) {
  // Two flags, because drawTreeinPlain turns off nodeTexts alone and leaves the menu check;
  // toggling brings them back together.
  set_.estRECO = checked;
  set_.nodeTexts = checked;
}

void TreeCommands::setMark(TreeMark which, bool on) {
  switch (which) {
    case TreeMark::IasPAR:
      set_.iasPAR = on;
      break;
    case TreeMark::IesAbB:
      set_.iesAbB = on;
      break;
    case TreeMark::IesBbA:
      set_.iesBbA = on;
      break;
    case TreeMark::IesdAB:
      set_.iesdAB = on;
      break;
    case TreeMark::TestNEBR:
      set_.testNEBR = on;
      break;
    case TreeMark::EstVIK:
      set_.estVIK = on;
      break;
    case TreeMark::EstNOT3:
      set_.estNOT3 = on;
      break;
    case TreeMark::EstAmb:
      set_.estAmb = on;
      break;
    // The three boxes are independent: setting one does not clear the others.
    case TreeMark::Va:
      set_.va = on;
      break;
    case TreeMark::A:
      set_.a = on;
      break;
    case TreeMark::V:
      set_.v = on;
      break;
  }
}

void TreeCommands::chooseRule(int item) {
  set_.randomRule = item;
  // The test is needed because calling an empty std::function throws.
  if (e_.links.chooseTableRule) e_.links.chooseTableRule(item);
}

void TreeCommands::listTable() {
  // Also refreshes e_.stats, which makeStatsLine reads, so the statistics line follows the last
  // listing and not later edits of the table.
  wb::tableView(e_.dt, sh_.table, e_.stats);
  sh_.tableListed = ListedTable::bitTable;
}

void TreeCommands::makeStatsLine() {
  sh_.statsLine.put(wb::statsLine(e_.dt, e_.stats, e_.ops.Nmno));
}

namespace {

// The slots a DOT file of the tree draws: every slot holding a code.
int dotNodes(const HeapTree& t) {
  int nodes = 0;
  // Leaves count as well as inner nodes, since both hold a code.
  for (int16_t code : t) nodes += code != node::kNone;
  return nodes;
}

// The tree "Vi tree" names, and its name.
std::pair<const HeapTree*, const char*> shownTree(const TreeStore& s, ShownTree which) {
  return which == ShownTree::Tree ? std::pair{&s.tree, "tree"} : std::pair{&s.treein, "treein"};
}

std::string writtenNote(const char* name, const std::string& path, size_t nodes) {
  return std::string(name) + " written to " + path + ": " + std::to_string(nodes) + " nodes";
}

// Writes render(tree, name, cols, counts) of the tree `which` names, with the table's
// rows counted through its slots; returns the status line.
template <class Render>
std::string exportCounted(const TreeStore& s, const BitTable& dt, ShownTree which,
                          const std::string& path, Render render) {
  const auto [t, name] = shownTree(s, which);
  const int32_t cols = dt.usedCols();
  // Counted once and handed both to render and to exportNodes, so the number in the status line
  // rests on the same row counts as the written text.
  const SlotRows counts = slotRows(*t, dt.row(0), dt.stride(), dt.usedRows(), cols);
  const FileStatus st = files::writeText(path, render(*t, name, cols, counts));
  return st.ok() ? writtenNote(name, path, exportNodes(*t, cols, counts).size()) : st.message();
}

}  // namespace

void TreeCommands::exportDot(ShownTree which, const std::optional<std::string>& path) {
  if (!path) return;
  // The caller names the tree here, whereas the JSON and text exports take the one chosen in the
  // window.
  const auto [t, name] = shownTree(e_.trees, which);
  const FileStatus st = exportHeapTreeDot(*t, name, *path);
  sh_.status = st.ok() ? writtenNote(name, *path, dotNodes(*t)) : st.message();
}

std::string TreeCommands::dotCaption(ShownTree which) const {
  const auto [t, name] = shownTree(e_.trees, which);
  const int nodes = dotNodes(*t);
  return std::string(name) + " (" + std::to_string(nodes) +
         (nodes == 1 ? " node)..." : " nodes)...");
}

void TreeCommands::exportJson(const std::optional<std::string>& path) {
  if (!path) return;
  sh_.status =
      exportCounted(e_.trees, e_.dt, set_.viTree, *path,
                    [](const HeapTree& t, const char* name, int32_t cols, const SlotRows& counts) {
                      return heapTreeJson(t, name, cols, counts);
                    });
}

void TreeCommands::exportText(const std::optional<std::string>& path) {
  if (!path) return;
  sh_.status = exportCounted(e_.trees, e_.dt, set_.viTree, *path,
                             [](const HeapTree& t, const char*, int32_t cols,
                                const SlotRows& counts) { return heapTreeText(t, cols, counts); });
}

void TreeCommands::evaluate(bool leaveOneOut, LongWork* work) {
  // Zero folds stands for leave-one-out. The seed stays the same between calls until newFolds
  // raises it.
  const EvaluationPlan plan{.folds = leaveOneOut ? 0 : set_.evalFolds, .seed = set_.evalSeed};
  EvaluationMonitor monitor;
  // Without work the monitor stays empty. Otherwise the result of step is passed back, which is
  // how the evaluation learns whether to go on.
  if (work) monitor = [work](int32_t done, int32_t total) { return work->step(done, total); };
  const Evaluation result =
      evaluateDecoding(e_.dt, e_.an, e_.settings.NLEV, e_.settings.majorityLeaves, plan, monitor);
  sh_.evaluation = evaluationReport(result);
  // The shown report is replaced by each evaluation, while the result list is appended to and so
  // keeps the earlier ones.
  for (const std::string& line : sh_.evaluation) e_.lists.result.push_back(line);
  sh_.status = evaluationSummary(result);
}

}  // namespace wb
