#include "bench/test_bench.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bench/diagram_export.h"
#include "bittable/table_exchange.h"
#include "core/binfile.h"
#include "core/progress.h"
#include "core/text.h"

namespace wb {

namespace {
constexpr const char* kFlipSeries = "Flip series";  // its progress in the status bar
}  // namespace

namespace {
constexpr int kAreaRight = diagramArt::kAreaWidth, kAreaBottom = diagramArt::kAreaHeight;
}

void TestBench::finishCommand() {
  if (!drawingCommand_) return;
  drawingCommand_ = false;
  if (env_.canvas && v_.redraw != BenchRedraw::None) finishPicture(*env_.canvas);
}

// The end of a command with a picture: the listing, then the picture, or with deferred
// pictures only its pixels outside the drawing area.
void TestBench::finishPicture(Canvas& canvas) {
  if (v_.redraw == BenchRedraw::Full || v_.redraw == BenchRedraw::Highlighted)
    updateListing(env_.dt, v_.drawing);
  if (!env_.deferPictures) return paint(canvas);
  canvas.keepRect(0, 0, kAreaRight, kAreaBottom);
  drawPicture(canvas);
  canvas.keepNothing();
}

Generator TestBench::generatorFor(FileItem item, int bits) {
  bool square = item == FileItem::N7bitn2171 || item == FileItem::N7bitn2711;
  switch (bits) {
    case 7:
      return square ? Generator::Nsqrt128 : Generator::N128;
    case 8:
      return square ? Generator::Nsqrt256 : Generator::N256;
    case 9:
      return square ? Generator::Nsqrt512 : Generator::N512;
    default:
      return square ? Generator::Nsqrt64 : Generator::N64;
  }
}

void TestBench::paint(Canvas& canvas) {
  drawPicture(canvas);
  v_.redraw = BenchRedraw::None;
}

void TestBench::drawPicture(Canvas& canvas) {
  switch (v_.redraw) {
    case BenchRedraw::Full:
      drawDiagramPicture(canvas, d_, v_.leavesOnTerminals);
      break;
    case BenchRedraw::Highlighted:
      drawHighlightedPicture(canvas, d_, v_.leavesOnTerminals);
      break;
    case BenchRedraw::Symmetry:
      drawSymmetry(canvas, d_);
      break;
    case BenchRedraw::None:
      break;
  }
}

void TestBench::open() {
  drawingCommand_ = true;
  v_.note = false;
  v_.leavesOnTerminals = true;
  v_.fileItem = FileItem::N7bitn2171;
  v_.randomClasses = v_.invertRow0 = v_.invertRow17 = v_.swapColumns25 = false;
  chooseBits(0);
  chooseFunction(FileItem::N7bitn2171);
}

void TestBench::redrawCompleteTree() {
  drawingCommand_ = true;
  buildAndDraw();
}

void TestBench::chooseBits(int item) {
  if (item < 0 || item > 3) return;
  drawingCommand_ = true;
  v_.bitsItem = item;
  for (int k = 5; k < 8; k++) v_.nextEnabled[k] = k - 5 < item;  // rows "Next8".."Next10"
  rebuild(v_.fileItem);
}

void TestBench::chooseFunction(FileItem item) {
  drawingCommand_ = true;
  rebuild(item);
}

void TestBench::rebuild(FileItem item) {
  regenerate(item);
  buildAndDraw();
  clearResult();
}

void TestBench::clearResult() {
  d_.levelCount.fill(0);
  v_.result.fill(0);
  v_.resultTotal = 0;
}

void TestBench::regenerate(FileItem item) {
  d_.imported = {};
  d_.importedLevels.clear();
  v_.fileItem = item;
  env_.gen.reverseBits = item == FileItem::N7bitn2711 || item == FileItem::n2711;
  int n = bits();
  d_.nodeSlots = 2 << n;
  d_.leafCount = 1 << n;
  Generator g = generatorFor(item, n);
  if (env_.runGenerator)
    env_.runGenerator(g);
  else if (FileStatus st = fillGenerator(g, env_.dt, env_.gen); !st)
    v_.status = st.message();
  BitTable& dt = env_.dt;
  // A row beyond the classic table (or negative) is not flipped.
  const int32_t flip = series_.flipRow;
  if (flip >= 0 && flip < BitTable::NRAMA && flip < dt.rowCapacity()) dt.at(flip, 0) ^= 1;
  int32_t rows = dt.usedRows();
  if (v_.randomClasses)
    for (int32_t r = 0; r < rows; r++) dt.at(r, 0) = static_cast<uint8_t>(env_.rng.rand() & 1);
  if (v_.invertRow0) dt.at(0, 0) ^= 1;
  if (v_.invertRow17) dt.at(17, 0) ^= 1;
  if (v_.swapColumns25)
    for (int32_t r = 0; r < rows; r++) std::swap(dt.at(r, 2), dt.at(r, 5));
}

void TestBench::buildAndDraw() {
  buildCompleteTree(d_, env_.dt);
  ownOrderDrawn();
}

void TestBench::ownOrderDrawn() {
  v_.redraw = BenchRedraw::Full;
  // The own order's text has 2n-1 characters; remade only when it changes.
  if (!v_.ownOrder || v_.order.size() != static_cast<size_t>(2 * bits() - 1))
    v_.order = orderText(defaultOrder(bits()));
  v_.ownOrder = true;
}

void TestBench::showResult() {
  for (int k = 0; k < 9; k++) v_.result[k] = d_.levelCount[k + 2];
  v_.resultTotal = d_.totalNodes;
}

void TestBench::layoutsBuilt() {
  if (env_.layoutsBuilt) env_.layoutsBuilt();
}

void TestBench::findPairOf(int level) {
  if (findPair(d_, level, env_.trees.tree, env_.trees.treein)) layoutsBuilt();
  v_.redraw = BenchRedraw::Highlighted;
  v_.case0Enabled = d_.pairFound && d_.sharedParent;
  v_.case1Enabled = d_.pairFound && !d_.sharedParent;
}

void TestBench::case0() {
  if (mergeCase0(d_, env_.trees.tree, env_.trees.treein)) {
    layoutsBuilt();
    v_.redraw = BenchRedraw::Full;
  }
  v_.case0Enabled = false;
}

void TestBench::case1() {
  if (mergeCase1(d_, env_.trees.tree, env_.trees.treein)) {
    layoutsBuilt();
    v_.redraw = BenchRedraw::Full;
  }
  v_.case1Enabled = false;
}

// The body runs whole on every round, so the round whose "Next" finds nothing draws too.
void TestBench::dLevel(int level) {
  do {
    findPairOf(level);
    if (env_.rng.rand() & 1) std::swap(d_.nodeA, d_.nodeB);
    if (d_.sharedParent && d_.pairFound)
      case0();
    else if (d_.pairFound)
      case1();
  } while (d_.pairFound);
  countNodes(d_);
  showResult();
}

void TestBench::nextPair(int level) {
  if (level < 3 || level > 10 || !v_.nextEnabled[level - 3]) return;
  drawingCommand_ = true;
  findPairOf(level);
}

void TestBench::reduceLevel(int level) {
  if (level < 3 || level > 10 || !v_.nextEnabled[level - 3]) return;
  drawingCommand_ = true;
  dLevel(level);
}

void TestBench::applyCase0() {
  drawingCommand_ = true;
  case0();
}

void TestBench::applyCase1() {
  drawingCommand_ = true;
  case1();
}

void TestBench::reduceAllLevels() {
  int n = bits();
  if (reduceCompleteTopDown(d_, n, env_.rng, env_.trees.tree, env_.trees.treein))
    shortcutTaken();
  else
    for (int level = 3; level <= n + 1; level++) dLevel(level);
}

// What the last round of the last level leaves: a "Next" that found nothing.
void TestBench::shortcutTaken() {
  layoutsBuilt();
  v_.redraw = BenchRedraw::Highlighted;
  v_.case0Enabled = v_.case1Enabled = false;
  showResult();
}

void TestBench::allTopDown() {
  reduceAllLevels();
  countSeriesResult();
}

void TestBench::countSeriesResult() {
  if (!series_.running) return;
  BitTable& dt = env_.dt;
  FlipSeries& s = series_;
  bool flippedToOne = s.flipRow >= 0 && s.flipRow < dt.rowCapacity() && dt.at(s.flipRow, 0) == 1;
  int32_t *total, *d0, *d1;
  if (d_.totalNodes > s.nCheck)
    total = &s.yesCount, d0 = &s.yesD0, d1 = &s.yesD1;
  else if (d_.totalNodes < s.nCheck)
    total = &s.notCount, d0 = &s.notD0, d1 = &s.notD1;
  else
    total = &s.eqCount, d0 = &s.eqD0, d1 = &s.eqD1;
  (*total)++;
  (flippedToOne ? *d0 : *d1)++;
  v_.counters = {s.notCount, s.notD0,    s.notD1, s.eqCount, s.eqD0,
                 s.eqD1,     s.yesCount, s.yesD0, s.yesD1};
}

void TestBench::allBottomUp() {
  for (int level = bits() + 1; level >= 3; level--) dLevel(level);
}

// After "Best order" or "Sift" the diagram is that of another order: "ALL " starts
// again from the complete tree of the table.
void TestBench::reduceTopDown() {
  if (importedFunction()) return showImported(benchOrder(d_.imported.bits));
  drawingCommand_ = true;
  if (!v_.ownOrder) buildAndDraw();
  allTopDown();
}

void TestBench::showOrder(const VariableOrder& order, const std::string& name) {
  const int n = bits();
  buildCompleteTree(d_, reorderedClasses(functionClasses(env_.dt, n), n, order.columns));
  d_.orderColumns = order.columns;
  v_.redraw = BenchRedraw::Full;
  reduceAllLevels();
  v_.order = orderText(order.columns);
  v_.ownOrder = false;
  // Three counts show at once; each is named for what it counts.
  int32_t rows = 0;
  for (int k = 2; k <= 10; k++) rows += d_.levelCount[k];
  v_.status = name + " " + v_.order + ": " + std::to_string(order.innerNodes) +
              " inner nodes; S= " + std::to_string(d_.totalNodes) +
              " counts them with the leaves; 3= to 11= (levels 3 to 11) add up to " +
              std::to_string(rows);
}

void TestBench::showBestOrder() {
  if (const TruthTable* t = importedFunction()) {
    const VariableOrder o =
        t->bits <= kMaxExactBits ? truthTableExactOrder(*t) : truthTableSiftedOrder(*t);
    showImported(o.columns);
    v_.status = std::string(t->bits <= kMaxExactBits ? "Best order " : "Best order (sifting) ") +
                v_.order + ": " + std::to_string(o.innerNodes) + " inner nodes";
    return;
  }
  drawingCommand_ = true;
  showOrder(exactBestOrder(functionClasses(env_.dt, bits()), bits()), "Best order");
}

void TestBench::showSiftedOrder() {
  if (const TruthTable* t = importedFunction()) {
    const VariableOrder o = truthTableSiftedOrder(*t);
    showImported(o.columns);
    v_.status = "Sift " + v_.order + ": " + std::to_string(o.innerNodes) + " inner nodes";
    return;
  }
  drawingCommand_ = true;
  showOrder(siftedOrder(functionClasses(env_.dt, bits()), bits()), "Sift");
}

void TestBench::reduceBottomUp() {
  if (importedFunction()) return showImported(benchOrder(d_.imported.bits));
  drawingCommand_ = true;
  allBottomUp();
}

void TestBench::showSeriesGroup() {
  v_.timerGroupVisible = true;
  v_.log.clear();
}

void TestBench::hideSeriesGroup() {
  v_.timerGroupVisible = false;
  // The series is not stopped by hiding its group; the status bar says so.
  if (series_.running)
    v_.status = progressText(kFlipSeries, series_.flipRow, env_.dt.nra) +
                "; the group is hidden and the series goes on (\"Begin\" shows it)";
}

void TestBench::stopFlipSeries() {
  if (!series_.running || !v_.seriesTimerOn) return;
  series_.running = false;
  v_.seriesTimerOn = false;
  v_.status =
      stoppedText(kFlipSeries, std::clamp(series_.flipRow, 0, env_.dt.nra), env_.dt.nra, "rows");
}

void TestBench::startFlipSeries() {
  FlipSeries& s = series_;
  s.running = true;
  s.notCount = s.notD0 = s.notD1 = 0;
  s.eqCount = s.eqD0 = s.eqD1 = 0;
  s.yesCount = s.yesD0 = s.yesD1 = 0;
  for (int k : {0, 1, 2, 3, 6}) v_.counters[k] = 0;  // the totals and the "Not =" row
  s.flipRow = 0;
  v_.seriesTimerOn = true;
  v_.status = progressText(kFlipSeries, 0, env_.dt.nra);
}

// The series ends once flipRow is no longer a row of the table: at nra as it counts up,
// and at once when a row outside the table was typed as the flip row while it ran.
// A tick that goes on builds and reduces the new table in one step, without the
// complete tree's lists that the reduction would replace at once.
void TestBench::flipSeriesStep() {
  drawingCommand_ = true;
  regenerate(v_.fileItem);
  const bool goesOn = series_.flipRow >= 0 && series_.flipRow < env_.dt.nra;
  if (goesOn &&
      reduceTableTopDown(d_, env_.dt, bits(), env_.rng, env_.trees.tree, env_.trees.treein)) {
    ownOrderDrawn();
    shortcutTaken();
    countSeriesResult();
  } else {
    buildAndDraw();
    clearResult();
    if (goesOn) allTopDown();
  }
  if (!goesOn) {
    if (series_.running)
      v_.status =
          series_.flipRow == env_.dt.nra
              ? progressText(kFlipSeries, env_.dt.nra, env_.dt.nra) + ", ended"
              : std::string(kFlipSeries) + ": ended at row " + std::to_string(series_.flipRow);
    series_.running = false;
    v_.seriesTimerOn = false;
    return;
  }
  v_.log.push_back(std::to_string(series_.flipRow) + "  " + std::to_string(d_.totalNodes));
  showFlipRow();
  series_.flipRow++;
  if (series_.running) v_.status = progressText(kFlipSeries, series_.flipRow, env_.dt.nra);
}

// The flip row field shows flipRow, which sets flipRow to the same value and repeats it in the
// label.
void TestBench::showFlipRow() {
  v_.flipRowText = std::to_string(series_.flipRow);
  v_.flipRowLabel = v_.flipRowText;
}

void TestBench::typeCheckCount(const std::string& text) {
  v_.checkCountText = text;
  series_.nCheck = atol32(text);
}

// A text that is not a number means no flip (-1) rather than row 0.
void TestBench::typeFlipRow(const std::string& text) {
  v_.flipRowText = text;
  series_.flipRow = startsWithNumber(text) ? atol32(text) : -1;
  v_.flipRowLabel = std::to_string(series_.flipRow);
}

void TestBench::toggleNote() { v_.note = !v_.note; }

void TestBench::toggleAlignedRows() { v_.alignedRows = !v_.alignedRows; }

void TestBench::exportDot(const std::optional<std::string>& path) {
  if (!path) return;
  const FileStatus st = exportDiagramDot(d_, *path);
  if (!st.ok()) {
    v_.status = st.message();
    return;
  }
  int32_t nodes = 0;
  for (int32_t i = 1; i < d_.nodeSlots && i < kDiagramSlots; i++) nodes += d_.alive[i];
  v_.status = "Diagram written to " + *path + ": " + std::to_string(nodes) + " nodes";
}

void TestBench::drawSymmetric() {
  drawingCommand_ = true;
  v_.redraw = BenchRedraw::Symmetry;
}

void TestBench::toggleLeavesOnTerminals() {
  drawingCommand_ = true;
  v_.leavesOnTerminals = !v_.leavesOnTerminals;
  v_.redraw = BenchRedraw::Full;
}

// The imported function reduced in the order `columns`: its levels in the result group
// ("3=" .. "11=" show levels 3 to 11), the total beside "S=", the order.
void TestBench::showImported(const std::vector<int>& columns) {
  const TruthTable& t = d_.imported;
  d_.importedLevels = benchLevelCounts(reorderedTable(t, columns));
  for (int k = 0; k < 9; k++)
    v_.result[k] =
        k + 2 < static_cast<int>(d_.importedLevels.size()) ? d_.importedLevels[k + 2] : 0;
  v_.resultTotal = 0;
  for (int32_t c : d_.importedLevels) v_.resultTotal += c;
  v_.order = orderText(columns);
  v_.ownOrder = columns == benchOrder(t.bits);
  v_.status = "Function of " + std::to_string(t.bits) +
              " bits: S= " + std::to_string(v_.resultTotal) + " in " + std::to_string(t.bits + 1) +
              " levels (data levelCount); not drawn: the drawing takes 6 to 9 bits and still "
              "shows the bench's last diagram";
}

void TestBench::importFunction(const std::optional<std::string>& path) {
  if (!path) return;
  const std::string kept = "; the bench is unchanged";
  uint64_t size = 0;
  std::string text, error;
  if (FileStatus st = files::size(*path, size); !st) {
    v_.status = st.message() + kept;
    return;
  }
  if (size > kMaxImportBytes) {
    v_.status = "Could not import " + *path + ": larger than " +
                std::to_string(kMaxImportBytes >> 20) + " MiB" + kept;
    return;
  }
  if (FileStatus st = files::readText(*path, text, kMaxImportBytes); !st) {
    v_.status = st.message() + kept;
    return;
  }
  TruthTable t;
  if (!parseTruthTable(text, t, error)) {
    v_.status = "Could not import " + *path + ": " + error + kept;
    return;
  }
  const int n = t.bits;
  if (n < 6 || n > 9) {
    d_.imported = std::move(t);
    showImported(benchOrder(n));
    v_.status = "Function imported from " + *path + ". " + v_.status;
    return;
  }
  // A size the drawing takes: the function becomes the table (class, then the bits of
  // the row index as columns 1..n) and is reduced by "ALL " and drawn.
  drawingCommand_ = true;
  d_.imported = {};
  d_.importedLevels.clear();
  BitTable& dt = env_.dt;
  dt.reserve(1 << n, n + 1);
  dt.nra = 1 << n;
  dt.RAZz = n + 1;
  for (int32_t r = 0; r < dt.nra; r++) {
    dt.at(r, 0) = t.f[r];
    for (int k = 1; k <= n; k++) dt.at(r, k) = static_cast<uint8_t>(r >> (k - 1) & 1);
  }
  v_.bitsItem = n - 6;
  for (int k = 5; k < 8; k++) v_.nextEnabled[k] = k - 5 < v_.bitsItem;
  d_.nodeSlots = 2 << n;
  d_.leafCount = 1 << n;
  buildAndDraw();
  clearResult();
  allTopDown();
  v_.status = "Function imported from " + *path + ": " + std::to_string(n) +
              " bits, S= " + std::to_string(v_.resultTotal);
}

}  // namespace wb
