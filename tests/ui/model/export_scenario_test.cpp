// Pictures out from the windows: "Export DOT..." and "Save picture..." driven by the
// runner, as a person would use the File menus.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/graphviz.h"
#include "tree_scenario.h"
#include "ui/model/application.h"
#include "ui/model/export_panel.h"

namespace wb::ui {
namespace {

class ExportScenario : public TreeScenarioTest {
 protected:
  void SetUp() override {
    TreeScenarioTest::SetUp();
    startProgram();
  }
  std::string status(const char* window) {
    return run({std::string("show ") + window + " StatusBar1"});
  }
};

// The bench's diagram after "ALL " exports through the dialog's answer; rendered with
// dot it has S nodes. A cancelled dialog writes nothing and leaves the status bar.
TEST_F(ExportScenario, BenchExportsItsDiagramWithSNodes) {
  run({"press bench \"ALL \"", "press bench \"Export DOT...\""});
  EXPECT_EQ(status("bench"), "StatusBar1 = \n");
  EXPECT_TRUE(std::filesystem::is_empty("."));

  run({"answer out.dot", "press bench ExportDOT1"});
  EXPECT_EQ(status("bench"), "StatusBar1 = Diagram written to out.dot: 23 nodes\n");
  EXPECT_EQ(run({"data totalNodes"}), "23\n");
  if (!graphviz::haveDot()) GTEST_SKIP() << graphviz::kNoDot;
  const auto g = graphviz::renderDot("out.dot");
  ASSERT_TRUE(g.ok);
  EXPECT_EQ(g.nodeLabel.size(), 23u);
}

// The tree window's File -> "Export DOT" offers the grown tree and treein, each item
// naming its node count; a grown tree is written whole whatever "Vi tree" shows.
TEST_F(ExportScenario, TreeWindowExportsTheTreeThePersonChooses) {
  run({"press tree Button12"});  // the example tree "4" into treein
  EXPECT_EQ(tree()["ExportDOTTreein1"].text(), "treein (9 nodes)...");
  run({"answer in.dot", "press tree ExportDOTTreein1"});
  EXPECT_EQ(run({"show tree StatusBar1"}), "StatusBar1 = treein written to in.dot: 9 nodes\n");
  std::string text;
  ASSERT_TRUE(files::readText("in.dot", text).ok());
  EXPECT_NE(text.find("s3 -> s8 [color=green"), std::string::npos) << text;

  // A tree grown from "N sqrt 64" while the triangle shows treein.
  run({"press tree \"N sqrt 64\"", "press board \"Show parameters\"",
       "press table \"RASHIFR DEREVO (6)\""});
  int grown = 0;
  for (int16_t code : app().wb.trees.tree) grown += code != 0;
  ASSERT_GT(grown, 3);
  const std::string nodes = std::to_string(grown) + " nodes";
  EXPECT_EQ(tree()["ExportDOTTree1"].text(), "tree (" + nodes + ")...");
  run({"answer t.dot", "press tree ExportDOTTree1"});
  EXPECT_EQ(run({"show tree StatusBar1"}), "StatusBar1 = tree written to t.dot: " + nodes + "\n");
  ASSERT_TRUE(files::readText("t.dot", text).ok());
  EXPECT_NE(text.find("digraph \"tree\""), std::string::npos);
  EXPECT_NE(text.find("s0 -> s1"), std::string::npos) << text;
  if (!graphviz::haveDot()) GTEST_SKIP() << graphviz::kNoDot;
  const auto g = graphviz::renderDot("t.dot");
  ASSERT_TRUE(g.ok);
  EXPECT_EQ(g.nodeLabel.size(), static_cast<size_t>(grown));
}

// "Save picture..." writes what a person sees on the surface: the pixels of the png step
// (a picture still waiting is drawn first: the bench draws when looked at) with the
// labels that lie on it, "NO" in red and "YES" in green on the bench, and nothing else.
TEST_F(ExportScenario, SavedPicturesAreTheSurfaceWithTheLabelsOnIt) {
  struct Case {
    const char* window;
    std::vector<std::string> before;                    // what puts a picture on the surface
    std::vector<std::pair<const char*, Color>> labels;  // labels on the surface
  } cases[] = {
      {"bench", {"press bench Button7"}, {{"LabelNo", colors::red}, {"LabelYes", colors::green}}},
      {"bench", {"press bench Symmetry1"}, {{"LabelNo", colors::red}, {"LabelYes", colors::green}}},
      {"board", {"click board 60 60 left", "click board 100 60 left"}, {}},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.before[0]);
    const std::string saved = "saved" + std::to_string(k++) + ".png";
    run(c.before);
    const std::string w = c.window;
    run({"answer " + saved, "press " + w + " SavePicture1"});
    EXPECT_EQ(status(c.window), "StatusBar1 = Picture saved to " + saved + "\n");
    Window& window = *app().window(w);
    const RasterCanvas surface = *window.surface();
    const RasterCanvas picture = composedPicture(window);
    EXPECT_TRUE(bytesOf(saved) == encodePng(picture.pixels(), picture.width(), picture.height()));

    // Inside each label's box the picture gains pixels of the label's colour; outside
    // every box it is the surface.
    auto inBox = [](const Geometry& g, int x, int y) {
      return x >= g.x && x < g.x + g.w && y >= g.y && y < g.y + g.h;
    };
    for (const auto& [name, color] : c.labels) {
      const Geometry g = window[name].spec().geo;
      int gained = 0;
      for (int y = g.y; y < g.y + g.h; y++)
        for (int x = g.x; x < g.x + g.w; x++)
          gained += picture.pixel(x, y) == color && surface.pixel(x, y) != color;
      EXPECT_GT(gained, 20) << name;
    }
    int elsewhere = 0;
    for (int y = 0; y < picture.height(); y++)
      for (int x = 0; x < picture.width(); x++) {
        bool boxed = false;
        for (const auto& label : c.labels)
          boxed = boxed || inBox(window[label.first].spec().geo, x, y);
        elsewhere += !boxed && picture.pixel(x, y) != surface.pixel(x, y);
      }
    EXPECT_EQ(elsewhere, 0);
  }
}

// A hidden label, or one off the surface, is left out of the picture.
TEST_F(ExportScenario, HiddenLabelsStayOutOfThePicture) {
  Window& bench = app().bench;
  bench["LabelNo"].setVisible(false);
  const RasterCanvas surface = *bench.surface();
  const RasterCanvas picture = composedPicture(bench);
  const Geometry no = bench["LabelNo"].spec().geo;
  for (int y = no.y; y < no.y + no.h; y++)
    for (int x = no.x; x < no.x + no.w; x++) ASSERT_EQ(picture.pixel(x, y), surface.pixel(x, y));
  const Geometry yes = bench["LabelYes"].spec().geo;
  int changed = 0;
  for (int y = yes.y; y < yes.y + yes.h; y++)
    for (int x = yes.x; x < yes.x + yes.w; x++)
      changed += picture.pixel(x, y) != surface.pixel(x, y);
  EXPECT_GT(changed, 0);
}

// A picture that cannot be written keeps the file it would replace and says so.
TEST_F(ExportScenario, FailedPictureSaveKeepsTheOldFile) {
  makeDirs({"pic.png"});
  run({"answer pic.png", "press bench SavePicture1"});
  EXPECT_NE(status("bench").find("pic.png"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory("pic.png"));
  run({"press bench SavePicture1"});  // cancelled: the status stays
  EXPECT_NE(status("bench").find("pic.png"), std::string::npos);
}

// A bare name chosen in a save dialog gets the dialog's suffix; a name with one, or a
// filter with none, is kept.
TEST(SaveNames, BareNamesGetTheFilterSuffix) {
  struct Case {
    const char* path;
    const char* filter;
    const char* expected;
  } cases[] = {
      {"game", "sgf files|*.sgf", "game.sgf"},
      {"game.sgf", "sgf files|*.sgf", "game.sgf"},
      {"game.txt", "sgf files|*.sgf", "game.txt"},
      {"dir.v2/pic", "PNG pictures|*.png", "dir.v2/pic.png"},
      {"/tmp/out", "DOT files|*.dot", "/tmp/out.dot"},
      {".hidden", "DOT files|*.dot", ".hidden"},
      {"folder/", "PNG pictures|*.png", "folder/"},
      {"kernel", "19 x 19 kernel|*.*", "kernel"},
      {"record", "Rich text|*.rtf|All files|*", "record.rtf"},
      {"record", "All files|*|Rich text|*.rtf", "record"},
  };
  for (const Case& c : cases) EXPECT_EQ(withSuffix(c.path, c.filter), c.expected) << c.path;
}

// The dialogs complete a bare answer, and the status bar names the file written.
TEST_F(ExportScenario, BareAnswersAreCompletedAndTheFileIsNamed) {
  run({"answer pic", "press board SavePicture1", "answer graph", "press bench ExportDOT1",
       "click board 60 60 left", "answer game", "press board ExportSGF1"});
  EXPECT_EQ(status("board"), "StatusBar1 = Game saved to game.sgf\n");
  EXPECT_EQ(status("bench").rfind("StatusBar1 = Diagram written to graph.dot", 0), 0u);
  for (const char* name : {"pic.png", "graph.dot", "game.sgf"})
    EXPECT_TRUE(std::filesystem::is_regular_file(name)) << name;
  EXPECT_FALSE(std::filesystem::exists("pic"));
}

// A filter of several pairs splits into them in order; a lone description has no patterns.
TEST(SaveNames, FiltersSplitIntoTheirPairs) {
  const std::vector<FileFilter> f = fileFilters("Record lists|*.rtf *.txt|All files|*");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].description, "Record lists");
  EXPECT_EQ(f[0].patterns, "*.rtf *.txt");
  EXPECT_EQ(f[1].description, "All files");
  EXPECT_EQ(f[1].patterns, "*");
  ASSERT_EQ(fileFilters("Anything").size(), 1u);
  EXPECT_EQ(fileFilters("Anything")[0].patterns, "");
  EXPECT_TRUE(fileFilters("").empty());
}

// A host whose dialogs answer one name and remember what they offered.
class DialogLog : public Host {
 public:
  std::optional<std::string> saveFileName(const std::string& filter,
                                          const std::string& proposed) override {
    offered = {filter, proposed};
    return answer;
  }
  std::optional<std::string> openFileName(const std::string& filter) override {
    offered = {filter, ""};
    return answer;
  }
  std::pair<std::string, std::string> offered;
  std::optional<std::string> answer;
};

// "Write SGF" saves rich text: its dialog offers an .rtf name and filter, a bare answer
// gets ".rtf", and "Read SGF" offers that kind of file and reads the list back.
TEST_F(ExportScenario, WriteSgfOffersRichTextThatReadSgfReadsBack) {
  DialogLog host;
  Application app(host);
  for (int x : {60, 100, 140}) app.board.mouseDown(x, 60, MouseButton::Left);
  const std::vector<std::string> written = app.board["RichEdit1"].lines();
  ASSERT_EQ(written.size(), 3u);

  host.answer = "rec";
  ASSERT_TRUE(app.board.press(app.board["Button6"]));  // "Write SGF"
  EXPECT_EQ(host.offered.second, "record.rtf");
  ASSERT_FALSE(fileFilters(host.offered.first).empty());
  EXPECT_EQ(fileFilters(host.offered.first)[0].patterns, "*.rtf");
  EXPECT_EQ(fileFilters(host.offered.first).back().patterns, "*");
  std::string text;
  ASSERT_TRUE(files::readText("rec.rtf", text).ok());
  EXPECT_EQ(text.rfind("{\\rtf1", 0), 0u);
  EXPECT_TRUE(app.board["RichEdit1"].lines() == written);

  host.answer = "rec.rtf";
  ASSERT_TRUE(app.board.press(app.board["Button33"]));  // "Read SGF"
  EXPECT_NE(fileFilters(host.offered.first)[0].patterns.find("*.rtf"), std::string::npos);
  EXPECT_TRUE(app.board["RichEdit1"].lines() == written);
}

}  // namespace
}  // namespace wb::ui
