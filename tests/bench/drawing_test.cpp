// The picture of the diagram, the table listing and the two view options.
#include <gtest/gtest.h>

#include <set>

#include "bench/diagram_drawing.h"
#include "bench_fixture.h"

namespace wb {
namespace {

TEST(DiagramDrawing, ListingOfTheOpeningTable) {
  BenchFixture f(true);
  f.bench->open();
  const auto& lines = f.view.drawing.listing.lines;
  ASSERT_EQ(lines.size(), 64u);
  EXPECT_EQ(lines[5], "5   0    101000");
  int32_t ones = 0;
  for (int r = 0; r < 64; r++) ones += f.dt.at(r, 0);
  EXPECT_EQ(f.view.drawing.d1, ones);
  for (int r = 0; r < 64; r++)
    if (f.dt.at(r, 0)) {
      EXPECT_EQ(lines[r].substr(std::to_string(r).size(), 9), "   1     ") << r;
      break;
    }
}

// The listing remade line by line after edits equals the listing made whole.
TEST(DiagramDrawing, ListingUpdatesOnlyWhatChangedAndEqualsTheWholeListing) {
  BitTable dt;
  GeneratorState gen;
  (void)fillGenerator(Generator::Nsqrt512, dt, gen);
  DrawingText text;
  Rng rng;
  rng.seed(5);
  for (int round = 0; round < 30; round++) {
    updateListing(dt, text);
    std::vector<std::string> whole;
    int32_t d1 = 0;
    for (int32_t r = 0; r < dt.nra; r++) {
      whole.push_back(tableViewLine(dt, r));
      d1 += dt.at(r, 0);
    }
    ASSERT_EQ(text.listing.lines, whole) << "round " << round;
    ASSERT_EQ(text.d1, d1);
    switch (round % 4) {
      case 0:
        dt.at(rng.rand() % dt.nra, 0) ^= 1;
        break;  // a flip as the series makes
      case 1:
        dt.at(rng.rand() % dt.nra, 1 + rng.rand() % 9) ^= 1;
        break;
      case 2:
        dt.nra = 100 + rng.rand() % 400;
        break;  // fewer or more rows
      default:
        dt.RAZz = 5 + rng.rand() % 8;
        break;  // other columns
    }
  }
}

// Commands whose pictures wait for paint() and commands that draw at once leave the
// same pixels and texts whenever the waiting picture is painted, however many pictures
// were skipped: the pixels below the drawing area pile up the same way.
TEST(DiagramDrawing, DeferredPicturesEqualPicturesDrawnAtOnce) {
  for (int bitsItem : {0, 3}) {
    BenchFixture now(true), later(true);
    later.env.deferPictures = true;
    for (BenchFixture* f : {&now, &later}) f->rng.seed(3);
    int step = 0;
    auto both = [&](auto command, bool show) {
      for (BenchFixture* f : {&now, &later}) {
        command(f->commands);
        f->commands.finishCommand();  // the end of the window's command
      }
      step++;
      if (!show) return;
      if (later.bench->picturePending()) later.bench->paint(*later.canvas);
      ASSERT_EQ(now.canvas->pixels(), later.canvas->pixels())
          << "bits item " << bitsItem << " step " << step;
      ASSERT_EQ(now.view.drawing.listing.lines, later.view.drawing.listing.lines);
      ASSERT_EQ(now.view.drawing.d1, later.view.drawing.d1);
    };
    both([](TestBench& b) { b.open(); }, true);
    both([&](TestBench& b) { b.chooseBits(bitsItem); }, false);
    both([](TestBench& b) { b.toggleLeavesOnTerminals(); }, false);  // leaf lines to the terminals
    both([&](TestBench& b) { b.nextPair(bitsItem + 7); }, false);
    both([](TestBench& b) { b.applyCase1(); }, true);
    both([](TestBench& b) { b.drawSymmetric(); }, false);
    both([](TestBench& b) { b.reduceTopDown(); }, true);
    both([](TestBench& b) { b.toggleLeavesOnTerminals(); }, false);
    both([](TestBench& b) { b.chooseFunction(FileItem::n2711); }, false);
    both([](TestBench& b) { b.nextPair(5); }, true);
    both([](TestBench& b) { b.startFlipSeries(); }, false);
    for (int tick = 0; tick < 40; tick++)
      both([](TestBench& b) { b.flipSeriesStep(); }, tick % 13 == 12);
    both([](TestBench& b) { b.drawSymmetric(); }, true);
  }
}

TEST(DiagramDrawing, StandardPositionsByLevel) {
  struct Case {
    int32_t node, x, y;
  } cases[] = {{1, 392, 6},
               {2, 200, 36},
               {3, 584, 36},
               {7, 680, 66},
               {8, 56, 96},
               {31, 32 + 48 * 15, 126},
               {63, 20 + 24 * 31, 156},
               {64, 14, 186},
               {255, 14 + 6 * 127, 216},
               {300, 14 + 3 * 44, 246},
               {1023, 14 + 3 * 511 / 2, 276},
               {0, 0, 0}};
  for (const Case& c : cases) {
    int32_t x, y;
    standardPosition(c.node, x, y);
    EXPECT_EQ(x, c.x) << c.node;
    EXPECT_EQ(y, c.y) << c.node;
  }
}

// Symmetry on diagrams with one and with two nodes on level 3.
TEST(DiagramDrawing, SymmetrySpreadsEachLevel) {
  BenchFixture f(true);
  f.bench->open();
  f.setFunction([](int32_t r) { return (r >> 3) & 1; });
  f.bench->reduceTopDown();
  ASSERT_EQ(f.d.levelCount[2], 1);
  f.bench->drawSymmetric();
  for (int i = 4; i < 8; i++) {
    if (f.d.alive[i]) {
      EXPECT_EQ(f.d.nodeX[i], 388);
    }
  }

  f.setFunction([](int32_t r) { return ((r >> 3) ^ (r >> 5)) & 1; });
  f.bench->reduceTopDown();
  int32_t total = f.view.resultTotal;
  f.d.levelCount.fill(0);
  f.bench->drawSymmetric();
  std::vector<int32_t> xs;
  for (int i = 4; i < 8; i++)
    if (f.d.alive[i]) xs.push_back(f.d.nodeX[i]);
  EXPECT_EQ(xs, (std::vector<int32_t>{258, 517}));
  EXPECT_EQ(f.d.levelCount[2], 2);  // recounted, the result group untouched
  EXPECT_EQ(f.view.resultTotal, total);
}

TEST(DiagramDrawing, IsToYesNoLeavesAtMostTwoLeafCircles) {
  BenchFixture f(true);
  f.bench->open();
  ASSERT_TRUE(f.view.leavesOnTerminals);
  f.bench->reduceTopDown();
  std::set<std::pair<int32_t, int32_t>> places;
  for (int i = 64; i < 128; i++)
    if (f.d.alive[i]) places.insert({f.d.nodeX[i], f.d.nodeY[i]});
  EXPECT_EQ(places, (std::set<std::pair<int32_t, int32_t>>{{292, 400}, {492, 400}}));
  EXPECT_EQ(f.canvas->pixel(292 - 3, 400), colors::black);  // circle outlines on the points

  f.bench->toggleLeavesOnTerminals();  // off: leaves on their level with dotted lines
  EXPECT_FALSE(f.view.leavesOnTerminals);
  for (int i = 64; i < 128; i++)
    if (f.d.alive[i]) {
      EXPECT_EQ(f.d.nodeY[i], 186);
      EXPECT_EQ(f.d.nodeX[i], 14 + 12 * (i - 64));
    }
  bool fuchsia = false, lime = false;
  for (Color c : f.canvas->pixels()) fuchsia |= c == diagramArt::fuchsia, lime |= c == colors::lime;
  EXPECT_TRUE(fuchsia);
  EXPECT_TRUE(lime);
}

TEST(DiagramDrawing, LevelLineOfTheCurrentLevelIsSolidAndTwoPixelsWide) {
  BenchFixture f(true);
  f.bench->open();
  f.bench->nextPair(5);  // "Next5": currentLevel 4
  for (int x = 775; x < 784; x++) {
    EXPECT_EQ(f.canvas->pixel(x, 6 + 30 * 4), colors::black) << x;
    EXPECT_EQ(f.canvas->pixel(x, 7 + 30 * 4), colors::black) << x;
  }
  int gaps = 0;
  for (int x = 775; x < 784; x++) gaps += f.canvas->pixel(x, 6 + 30 * 3) != colors::black;
  EXPECT_GT(gaps, 0);  // the others are dotted
  EXPECT_EQ(f.canvas->pixel(792, 6 + 30 * 4), colors::windowFace);
}

TEST(DiagramDrawing, HighlightMarksThePair) {
  BenchFixture f(true);
  f.bench->open();
  f.setFunction([](int32_t r) { return r & 1; });
  f.bench->nextPair(3);
  ASSERT_TRUE(f.d.pairFound);
  EXPECT_EQ(f.canvas->pixel(f.d.nodeX[f.d.nodeA], f.d.nodeY[f.d.nodeA]), colors::blue);
  EXPECT_EQ(f.canvas->pixel(f.d.nodeX[f.d.nodeB], f.d.nodeY[f.d.nodeB]), colors::black);
  EXPECT_EQ(f.canvas->pixel(f.d.nodeX[f.d.parentNode], f.d.nodeY[f.d.parentNode]), colors::yellow);
}

// Edges come from the lists; the picture must equal one drawn by scanning every pair.
TEST(DiagramDrawing, EdgesFromListsEqualTheScanOfAllPairs) {
  BenchFixture f(true);
  f.rng.seed(5);
  f.bench->open();
  f.bench->chooseBits(1);
  f.bench->toggleRandomClasses();
  f.bench->chooseFunction(FileItem::N7bitn2171);
  f.bench->nextPair(7), f.bench->applyCase1(), f.bench->applyCase0();  // leave some sharing
  f.bench->reduceLevel(4);
  f.bench->toggleLeavesOnTerminals();
  RasterCanvas scan(820, 420);
  DrawingText text;
  drawDiagram(scan, f.d, f.dt, f.view.leavesOnTerminals, text);
  // Redraw the edges the slow way over the same picture: nothing may change.
  std::vector<Color> before = scan.pixels();
  scan.setPenStyle(PenStyle::Solid);
  scan.setPenWidth(3);
  for (int i = 1; i < f.d.nodeSlots; i++)
    for (int j = 1; j < f.d.nodeSlots; j++) {
      if (!f.d.alive[i] || !f.d.alive[j]) continue;
      if (f.d.hasLo(i, j)) {
        scan.setPenColor(colors::red);
        scan.moveTo(f.d.nodeX[i], f.d.nodeY[i]);
        scan.lineTo(f.d.nodeX[j], f.d.nodeY[j]);
      }
      if (f.d.hasHi(i, j)) {
        scan.setPenColor(colors::green);
        scan.moveTo(f.d.nodeX[i], f.d.nodeY[i]);
        scan.lineTo(f.d.nodeX[j], f.d.nodeY[j]);
      }
    }
  // Circles and level lines were drawn over the edges; compare only where edges show.
  size_t differ = 0, edgePixels = 0;
  for (size_t k = 0; k < before.size(); k++) {
    if (before[k] == colors::red || before[k] == colors::green) edgePixels++;
    if ((before[k] == colors::red || before[k] == colors::green) && scan.pixels()[k] != before[k])
      differ++;
  }
  EXPECT_GT(edgePixels, 100u);
  EXPECT_EQ(differ, 0u);
  // The window's own picture is the same drawing inside the cleared area.
  for (int y = 0; y < diagramArt::kAreaHeight; y++)
    for (int x = 0; x < diagramArt::kAreaWidth; x++)
      ASSERT_EQ(f.canvas->pixel(x, y), before[static_cast<size_t>(y) * 820 + x]) << x << "," << y;
}

TEST(DiagramDrawing, TerminalCaptions) {
  auto caps = terminalCaptions();
  EXPECT_EQ(caps[0].text, "NO");
  EXPECT_EQ(caps[0].x, 280);
  EXPECT_EQ(caps[1].text, "YES");
  EXPECT_EQ(caps[1].x, 464);
  EXPECT_EQ(caps[1].y, 408);
}

}  // namespace
}  // namespace wb
