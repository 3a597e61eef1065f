// The test bench's diagram exported as Graphviz DOT, rendered back with `dot`.
#include "bench/diagram_export.h"

#include <gtest/gtest.h>

#include <functional>

#include "bench_fixture.h"
#include "support/graphviz.h"
#include "support/work_dir.h"

namespace wb {
namespace {

using ::wb::graphviz::haveDot;
using ::wb::graphviz::kNoDot;
using ::wb::graphviz::renderDot;

int32_t livingNodes(const Diagram& d) {
  int32_t n = 0;
  for (int32_t i = 1; i < d.nodeSlots; i++) n += d.alive[i];
  return n;
}

class DiagramExport : public WorkDirTest {};

// Every diagram the bench can leave renders with one node per living node (after
// "ALL ", the bench's S), one red 0-edge and one green 1-edge from each inner node,
// and edges only between the nodes it shows.
TEST_F(DiagramExport, RenderedGraphHasTheBenchNodesAndEdges) {
  if (!haveDot()) GTEST_SKIP() << kNoDot;
  struct Case {
    const char* name;
    int bitsItem;
    std::function<bool(int32_t)> f;  // empty: the start-up function
    bool reduce;
    int32_t S;  // nodes expected (-1: the bench's count decides)
  } cases[] = {
      {"start-up function, ALL", 0, {}, true, 23},
      {"parity, ALL", 0, [](int32_t r) { return __builtin_popcount(r) % 2 == 1; }, true, 13},
      {"constant, ALL", 0, [](int32_t) { return false; }, true, 1},
      {"complete 6-bit tree", 0, {}, false, 127},
      {"8-bit start-up function, ALL", 2, {}, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BenchFixture fx;
    fx.bench->open();
    if (c.bitsItem) fx.bench->chooseBits(c.bitsItem);
    if (c.f) fx.setFunction(c.f);
    if (c.reduce) fx.bench->reduceTopDown();
    const int32_t expected = c.reduce ? fx.view.resultTotal : livingNodes(fx.d);
    if (c.S >= 0) {
      EXPECT_EQ(expected, c.S);
    }

    ASSERT_TRUE(exportDiagramDot(fx.d, "d.dot").ok());
    const auto g = renderDot("d.dot");
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(static_cast<int32_t>(g.nodeLabel.size()), expected);

    int32_t inner = 0;
    for (int32_t i = 1; i < fx.d.nodeSlots; i++)
      inner += fx.d.alive[i] && !fx.d.yesLeaf[i] && !fx.d.noLeaf[i];
    std::map<std::string, int> red, green;
    for (const auto& e : g.edges) {
      EXPECT_TRUE(g.nodeLabel.count(e.from) && g.nodeLabel.count(e.to)) << e.from << e.to;
      ASSERT_TRUE(e.color == "red" || e.color == "green") << e.color;
      (e.color == "red" ? red : green)[e.from]++;
    }
    EXPECT_EQ(static_cast<int32_t>(red.size()), inner);
    EXPECT_EQ(static_cast<int32_t>(green.size()), inner);
    for (const auto& [from, k] : red) EXPECT_EQ(k, 1) << from;
    for (const auto& [from, k] : green) EXPECT_EQ(k, 1) << from;
  }
}

// A function of one bit reduces to one inner node and the two leaves: the node shows
// its level and the bit it tests, its 0-edge goes red to "NO" and its 1-edge green to
// "YES".
TEST_F(DiagramExport, OneBitFunctionsShowTheTestedBitAndTheTwoLeaves) {
  struct Case {
    int bit;
    int level;  // the level of the one inner node left
  } cases[] = {{5, 1}, {0, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bit);
    BenchFixture fx;
    fx.bench->open();
    fx.setFunction([&c](int32_t r) { return (r >> c.bit) & 1; });
    fx.bench->reduceTopDown();
    ASSERT_EQ(fx.view.resultTotal, 3);
    const std::string dot = diagramDot(fx.d);
    int32_t yes = 0, no = 0, inner = 0;
    for (int32_t i = 1; i < fx.d.nodeSlots; i++) {
      if (!fx.d.alive[i]) continue;
      (fx.d.yesLeaf[i] ? yes : fx.d.noLeaf[i] ? no : inner) = i;
    }
    ASSERT_TRUE(yes && no && inner);
    ASSERT_EQ(levelOf(inner), c.level);
    const std::string n = "n" + std::to_string(inner);
    EXPECT_NE(dot.find(n + " [label=\"" + std::to_string(inner) + "\\nL" + std::to_string(c.level) +
                       " b" + std::to_string(c.bit) + "\"]"),
              std::string::npos)
        << dot;
    EXPECT_NE(dot.find(n + " -> n" + std::to_string(no) + " [color=red"), std::string::npos);
    EXPECT_NE(dot.find(n + " -> n" + std::to_string(yes) + " [color=green"), std::string::npos);
    EXPECT_NE(dot.find("n" + std::to_string(yes) + " [shape=box, label=\"YES"), std::string::npos);
    EXPECT_NE(dot.find("n" + std::to_string(no) + " [shape=box, label=\"NO"), std::string::npos);
  }
}

// "Export DOT..." from the bench: the status bar names the file and the node count; a
// cancelled dialog does nothing; a write that cannot happen keeps the old file and
// says so.
TEST_F(DiagramExport, CommandReportsWhatItWroteAndKeepsTheOldFileOnFailure) {
  BenchFixture fx;
  fx.bench->open();
  fx.bench->reduceTopDown();
  fx.bench->exportDot(std::nullopt);
  EXPECT_EQ(fx.view.status, "");
  fx.bench->exportDot("diagram.dot");
  EXPECT_EQ(fx.view.status, "Diagram written to diagram.dot: 23 nodes");
  std::string text;
  ASSERT_TRUE(files::readText("diagram.dot", text).ok());
  EXPECT_EQ(text, diagramDot(fx.d));

  makeDirs({"folder.dot"});
  fx.bench->exportDot("folder.dot");
  EXPECT_NE(fx.view.status.find("folder.dot"), std::string::npos) << fx.view.status;
  EXPECT_TRUE(std::filesystem::is_directory("folder.dot"));
  fx.bench->exportDot("missing/diagram.dot");
  EXPECT_NE(fx.view.status.find("missing/diagram.dot"), std::string::npos) << fx.view.status;
}

}  // namespace
}  // namespace wb
