#include "bench/test_bench.h"

#include <string>
#include <utility>

#include "core/text.h"

namespace wb {

// Counts nesting so that only the outermost command draws, once, at its end.
struct TestBench::Command {
  explicit Command(TestBench& b) : bench(b) { bench.depth_++; }
  ~Command() {
    if (--bench.depth_ == 0 && bench.env_.canvas && bench.v_.redraw != BenchRedraw::None)
      bench.paint(*bench.env_.canvas);
  }
  TestBench& bench;
};

Generator TestBench::generatorFor(FileItem item, int bits) {
  bool square = item == FileItem::N7bitn2171 || item == FileItem::N7bitn2711;
  switch (bits) {
    case 7: return square ? Generator::Nsqrt128 : Generator::N128;
    case 8: return square ? Generator::Nsqrt256 : Generator::N256;
    case 9: return square ? Generator::Nsqrt512 : Generator::N512;
    default: return square ? Generator::Nsqrt64 : Generator::N64;
  }
}

void TestBench::paint(Canvas& canvas) {
  switch (v_.redraw) {
    case BenchRedraw::Full: drawDiagram(canvas, d_, env_.dt, v_.drawing); break;
    case BenchRedraw::Highlighted: drawHighlighted(canvas, d_, env_.dt, v_.drawing); break;
    case BenchRedraw::Symmetry: drawSymmetry(canvas, d_); break;
    case BenchRedraw::None: break;
  }
  v_.redraw = BenchRedraw::None;
}

void TestBench::FormShow() {
  Command cmd(*this);
  d_.F11 = false;
  v_.noteVisible = false;
  d_.istoYesNo1 = true;
  d_.fileItem = FileItem::N7bitn2171;
  d_.rand1 = d_.D0D01 = d_.D1 = d_.D2D51 = false;
  RadioGroup1Click(0);
  N7bitn2171Click();
}

void TestBench::FormPaint() {
  Command cmd(*this);
  buildAndDraw();
}

void TestBench::FormClose() { v_.closeProgram = true; }

void TestBench::RadioGroup1Click(int item) {
  if (item < 0 || item > 3) return;
  Command cmd(*this);
  d_.bitsItem = item;
  for (int k = 5; k < 8; k++) v_.nextEnabled[k] = k - 5 < item;  // rows "Next8".."Next10"
  rebuild(d_.fileItem);
}

void TestBench::fileItemClick(FileItem item) {
  Command cmd(*this);
  rebuild(item);
}

void TestBench::rebuild(FileItem item) {
  d_.fileItem = item;
  env_.gen.reverseBits = item == FileItem::N7bitn2711 || item == FileItem::n2711;
  int n = bits();
  d_.nodeSlots = 2 << n;
  d_.leafCount = 1 << n;
  Generator g = generatorFor(item, n);
  if (env_.runGenerator)
    env_.runGenerator(g);
  else
    fillGenerator(g, env_.dt, env_.gen);
  BitTable& dt = env_.dt;
  // A row beyond the classic table (or negative) is not flipped.
  if (d_.flipRow >= 0 && d_.flipRow < BitTable::NRAMA && d_.flipRow < dt.rowCapacity())
    dt.at(d_.flipRow, 0) ^= 1;
  int32_t rows = dt.usedRows();
  if (d_.rand1)
    for (int32_t r = 0; r < rows; r++) dt.at(r, 0) = static_cast<uint8_t>(env_.rng.rand() & 1);
  if (d_.D0D01) dt.at(0, 0) ^= 1;
  if (d_.D1) dt.at(17, 0) ^= 1;
  if (d_.D2D51)
    for (int32_t r = 0; r < rows; r++) std::swap(dt.at(r, 2), dt.at(r, 5));
  buildAndDraw();
  d_.levelCount.fill(0);
  v_.result.fill(0);
  v_.resultTotal = 0;
}

void TestBench::buildAndDraw() {
  buildCompleteTree(d_, env_.dt);
  v_.redraw = BenchRedraw::Full;
}

void TestBench::showResult() {
  for (int k = 0; k < 9; k++) v_.result[k] = d_.levelCount[k + 2];
  v_.resultTotal = d_.totalNodes;
}

void TestBench::layoutsBuilt() {
  if (env_.nodeTextsOn) *env_.nodeTextsOn = false;
}

void TestBench::next(int level) {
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
    next(level);
    if (env_.rng.rand() & 1) std::swap(d_.nodeA, d_.nodeB);
    if (d_.sharedParent && d_.pairFound)
      case0();
    else if (d_.pairFound)
      case1();
  } while (d_.pairFound);
  countNodes(d_);
  showResult();
}

void TestBench::nextClick(int level) {
  if (level < 3 || level > 10 || !v_.nextEnabled[level - 3]) return;
  Command cmd(*this);
  next(level);
}

void TestBench::dClick(int level) {
  if (level < 3 || level > 10 || !v_.nextEnabled[level - 3]) return;
  Command cmd(*this);
  dLevel(level);
}

void TestBench::Button13Click() {
  Command cmd(*this);
  case0();
}

void TestBench::Button15Click() {
  Command cmd(*this);
  case1();
}

void TestBench::allTopDown() {
  int n = bits();
  for (int level = 3; level <= n + 1; level++) dLevel(level);
  if (!d_.seriesRunning) return;
  BitTable& dt = env_.dt;
  bool flippedToOne = d_.flipRow >= 0 && d_.flipRow < dt.rowCapacity() && dt.at(d_.flipRow, 0) == 1;
  int32_t *total, *d0, *d1;
  if (d_.totalNodes > d_.nCheck)
    total = &d_.yesCount, d0 = &d_.yesD0, d1 = &d_.yesD1;
  else if (d_.totalNodes < d_.nCheck)
    total = &d_.notCount, d0 = &d_.notD0, d1 = &d_.notD1;
  else
    total = &d_.eqCount, d0 = &d_.eqD0, d1 = &d_.eqD1;
  (*total)++;
  (flippedToOne ? *d0 : *d1)++;
  v_.counters = {d_.notCount, d_.notD0, d_.notD1, d_.eqCount, d_.eqD0,
                 d_.eqD1,     d_.yesCount, d_.yesD0, d_.yesD1};
}

void TestBench::allBottomUp() {
  for (int level = bits() + 1; level >= 3; level--) dLevel(level);
}

void TestBench::Button42Click() {
  Command cmd(*this);
  allTopDown();
}

void TestBench::Button32Click() {
  Command cmd(*this);
  allBottomUp();
}

void TestBench::Beginning1Click() {
  v_.timerGroupVisible = true;
  v_.log.clear();
}

void TestBench::End1Click() { v_.timerGroupVisible = false; }

void TestBench::Do1Click() {
  d_.seriesRunning = true;
  d_.notCount = d_.notD0 = d_.notD1 = 0;
  d_.eqCount = d_.eqD0 = d_.eqD1 = 0;
  d_.yesCount = d_.yesD0 = d_.yesD1 = 0;
  for (int k : {0, 1, 2, 3, 6}) v_.counters[k] = 0;  // the totals and the "Not =" row
  d_.flipRow = 0;
  v_.timer2On = true;
}

void TestBench::Timer2Timer() {
  Command cmd(*this);
  rebuild(d_.fileItem);
  if (d_.flipRow == env_.dt.nra) {
    d_.seriesRunning = false;
    v_.timer2On = false;
    return;
  }
  allTopDown();
  v_.log.push_back(std::to_string(d_.flipRow) + "  " + std::to_string(d_.totalNodes));
  std::string text = std::to_string(d_.flipRow);
  if (env_.showInEdit4)
    env_.showInEdit4(text);
  else
    Edit4Change(text);
  d_.flipRow++;
}

void TestBench::Edit3Change(const std::string& text) { d_.nCheck = atol32(text); }

// A text that is not a number means no flip (-1) rather than row 0.
void TestBench::Edit4Change(const std::string& text) {
  d_.flipRow = startsWithNumber(text) ? atol32(text) : -1;
  v_.edit4Label = std::to_string(d_.flipRow);
}

void TestBench::F11Click() {
  d_.F11 = !d_.F11;
  v_.noteVisible = d_.F11;
}

void TestBench::Symmetry1Click() {
  Command cmd(*this);
  v_.redraw = BenchRedraw::Symmetry;
}

void TestBench::istoYesNo1Click() {
  Command cmd(*this);
  d_.istoYesNo1 = !d_.istoYesNo1;
  v_.redraw = BenchRedraw::Full;
}

}  // namespace wb
