// What a person at the windows meets: the board start, the Window menus, the layout
// of every window, the help table and the guide.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "board/board_view.h"
#include "ui/model/layout.h"
#include "ui/model/runner.h"

namespace wb::ui {
namespace {

struct Started {
  std::ostringstream out, err;
  Runner runner;
  explicit Started(StartMode mode) : runner(out, err, std::nullopt, std::nullopt, mode) {}
  Application& app() { return runner.app(); }
  std::string run(const std::string& step) {
    out.str("");
    EXPECT_TRUE(runner.step(step)) << step << ": " << err.str();
    return out.str();
  }
};

TEST(BoardStart, TheBoardIsReadyForPlayAndTheBenchStaysClosed) {
  Started s(StartMode::Board);
  BoardWindow& board = s.app().board;
  EXPECT_TRUE(board.shown());
  EXPECT_FALSE(s.app().bench.shown());
  EXPECT_FALSE(board["Notpaint1"].checked());
  EXPECT_FALSE(board["N9x9Board1"].checked());
  EXPECT_TRUE(board["N19x19Board1"].checked());
  EXPECT_FALSE(board["Mousedeleting1"].checked());
  EXPECT_EQ(board["RadioGroup1"].index(), 0);
  EXPECT_TRUE(board["Window1"].visible());
  // The board is drawn: the empty point (5, 5) shows the board's colour, not the face.
  EXPECT_EQ(board.surface()->pixel(22 * 5 + 3, 22 * 5 + 5), kBoardBackground);

  // One click places one black stone at the 19 x 19 point under it and nothing else.
  s.run("click board " + std::to_string(22 * 3 + 11) + " " + std::to_string(22 * 3 + 11));
  const std::string p = s.run("data p");
  EXPECT_EQ(p[3 * 20 + 3], '2') << p;  // row 3, column 3 (one text line per row)
  size_t stones = 0;
  for (char ch : p) stones += ch == '1' || ch == '2';
  EXPECT_EQ(stones, 1u) << p;
  EXPECT_EQ(s.run("data blackToMove"), "0\n");
}

TEST(BoardStart, TheDefaultStartIsUnchanged) {
  Started s(StartMode::Bench);
  BoardWindow& board = s.app().board;
  EXPECT_TRUE(s.app().bench.shown());
  EXPECT_TRUE(s.app().bench.modal());
  for (const char* mark : {"Notpaint1", "N9x9Board1", "N19x19Board1", "Mousedeleting1"})
    EXPECT_TRUE(board[mark].checked()) << mark;
  EXPECT_EQ(board["RadioGroup1"].index(), -1);
  EXPECT_FALSE(board["Window1"].visible());
}

TEST(WindowMenus, GoBoardLetsGoOfTheProgramAndClosingTheBenchStillEndsIt) {
  Started s(StartMode::Bench);
  s.run("press bench GoBoard1");
  EXPECT_TRUE(s.app().bench.shown());
  EXPECT_FALSE(s.app().bench.modal());
  EXPECT_FALSE(s.app().quitRequested());
  // One step gives the board as the board start does, and both status bars say so.
  BoardWindow& board = s.app().board;
  for (const char* mark : {"Notpaint1", "N9x9Board1", "Mousedeleting1"})
    EXPECT_FALSE(board[mark].checked()) << mark;
  EXPECT_EQ(board["RadioGroup1"].index(), 0);
  EXPECT_EQ(board["StatusBar1"].text(), kBoardReadyText);
  EXPECT_EQ(s.app().bench["StatusBar1"].text(), kBoardReadyText);
  s.run("click board " + std::to_string(22 * 3 + 11) + " " + std::to_string(22 * 3 + 11));
  EXPECT_EQ(s.run("data p")[3 * 20 + 3], '2');
  s.app().bench.close();
  EXPECT_TRUE(s.app().quitRequested());
}

TEST(WindowMenus, TheBenchOpenedFromTheBoardStartClosesAlone) {
  Started s(StartMode::Board);
  s.run("press board TestBench1");
  EXPECT_TRUE(s.app().bench.shown());
  EXPECT_FALSE(s.app().bench.modal());
  s.run("press bench \"ALL \"");
  const std::string reduced = s.run("show bench S=");
  EXPECT_EQ(reduced, "S= = 23\n");
  // Asking again only brings it forward: the reduction is not started over.
  s.run("press board TestBench1");
  EXPECT_EQ(s.run("show bench S="), reduced);
  s.app().bench.close();
  EXPECT_FALSE(s.app().quitRequested());
  EXPECT_TRUE(s.app().board.shown());
}

// Every window, in its start state and with its hidden groups brought up by their
// commands: no control outside the client area or its group, no two overlapping.
TEST(Layout, NoWindowHasControlsOutsideOrOverlapping) {
  Started s(StartMode::Bench);
  auto check = [&](const char* when) {
    for (Window* w : s.app().windows()) {
      SCOPED_TRACE(std::string(when) + ": window " + w->id());
      EXPECT_EQ(controlsOutside(*w), std::vector<std::string>{});
      EXPECT_EQ(overlappingControls(*w), (std::vector<std::pair<std::string, std::string>>{}));
    }
  };
  check("at start");
  s.run("press bench Beginning1");
  s.run("press bench F11");
  s.run("press board ButtonGame");
  // Every group of the tree window's View menu shown at once.
  for (const char* item : {"testtest1", "testtree1", "oroverk1", "nputik1", "i0XOR1", "tRR1",
                           "ResultRR1", "GraphPnP1"})
    if (!s.app().tree[item].checked()) s.run(std::string("press tree ") + item);
  check("with the hidden groups shown");
}

TEST(Layout, TheCheckFindsOverlapAndSpill) {
  Window w("w", "W", 200, 100,
           {{.name = "G", .kind = ControlKind::Group, .caption = "g", .geo = {100, 0, 100, 100}},
            {.name = "InG", .kind = ControlKind::Button, .parent = "G", .geo = {60, 10, 50, 20}},
            {.name = "A", .kind = ControlKind::Button, .geo = {0, 0, 60, 20}},
            {.name = "B", .kind = ControlKind::Label, .geo = {59, 19, 20, 20}},
            {.name = "C", .kind = ControlKind::Label, .geo = {0, 40, 80, 20}, .visible = false},
            {.name = "Surface", .kind = ControlKind::Canvas, .geo = {0, 0, 200, 100}}});
  EXPECT_EQ(overlappingControls(w), (std::vector<std::pair<std::string, std::string>>{{"A", "B"}}));
  EXPECT_EQ(controlsOutside(w), std::vector<std::string>{"InG"});  // 60 + 50 > the group's 100
  const std::vector<Placed> placed = placedControls(w);
  ASSERT_EQ(placed.size(), 5u);  // C is hidden
  EXPECT_EQ(placed[1].control->name(), "InG");
  EXPECT_EQ(placed[1].rect.x, 160);  // offset by its group
}

// Controls on two pages of tabs share pixels without overlapping, as only one page
// shows; a control beside the pages still must not overlap them.
TEST(Layout, PagesOfTabsHoldTheirControlsApart) {
  Window w("w", "W", 300, 200,
           {{.name = "Tabs",
             .kind = ControlKind::Pages,
             .geo = {0, 0, 200, 200},
             .items = {"One", "Two"}},
            {.name = "P1", .kind = ControlKind::Group, .parent = "Tabs", .geo = {0, 20, 200, 180}},
            {.name = "P2", .kind = ControlKind::Group, .parent = "Tabs", .geo = {0, 20, 200, 180}},
            {.name = "A", .kind = ControlKind::Button, .parent = "P1", .geo = {10, 10, 60, 20}},
            {.name = "G", .kind = ControlKind::Group, .parent = "P2", .geo = {0, 0, 100, 100}},
            {.name = "B", .kind = ControlKind::Button, .parent = "G", .geo = {10, 10, 60, 20}},
            {.name = "C", .kind = ControlKind::Button, .parent = "P2", .geo = {150, 170, 20, 20}},
            {.name = "D", .kind = ControlKind::Label, .geo = {190, 0, 40, 20}}});
  EXPECT_EQ(overlappingControls(w),
            (std::vector<std::pair<std::string, std::string>>{{"Tabs", "D"}}));
  EXPECT_EQ(controlsOutside(w), std::vector<std::string>{"C"});  // 170 + 20 > the page's 180
  EXPECT_EQ(pageIndexOf(w, "A"), 0);
  EXPECT_EQ(pageIndexOf(w, "B"), 1);  // through its group
  EXPECT_EQ(pageIndexOf(w, "P2"), 1);
  EXPECT_EQ(pageIndexOf(w, "D"), -1);
  EXPECT_EQ(pageIndexOf(w, "Tabs"), -1);
}

// The room a 1366 x 768 screen leaves inside a window's frame, title, menu and status
// bars under a window manager such as openbox.
constexpr int kRoomWidth = 1358, kRoomHeight = 680;

// No window needs horizontal scrolling on such a screen; the board window and the tree
// window need no vertical scrolling either.
TEST(Layout, EveryWindowFitsTheWidthOfA1366By768Screen) {
  Started s(StartMode::Bench);
  for (Window* w : s.app().windows()) {
    SCOPED_TRACE(w->id());
    EXPECT_LE(w->clientWidth(), kRoomWidth);
    if (w->id() == "board" || w->id() == "tree") {
      EXPECT_LE(w->clientHeight(), kRoomHeight);
    }
  }
}

TEST(Runner, GeometryPrintsTheClientSizeThenEveryVisibleControl) {
  Started s(StartMode::Bench);
  const std::string out = s.run("geometry bench");
  EXPECT_EQ(out.rfind("bench 1192 696\n", 0), 0u) << out;
  EXPECT_NE(out.find("\nButton42 828 394 74 28\n"), std::string::npos) << out;
  // A control inside a group is given in client pixels.
  EXPECT_NE(out.find("\nLabelD1 1000 278 120 18\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("GroupTimer"), std::string::npos) << "hidden at start";
  EXPECT_EQ(out.find("File1"), std::string::npos) << "menus take no room";
}

TEST(Runner, TipsPrintsOneLinePerControlOfTheHelpTable) {
  Started s(StartMode::Bench);
  const std::string out = s.run("tips bench");
  EXPECT_NE(out.find("\nGoBoard1: Brings the board window in front"), std::string::npos) << out;
  EXPECT_NE(out.find("Button42: Reduces the diagram"), std::string::npos) << out;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    EXPECT_NE(line.find(": "), std::string::npos) << line;
}

// Every control a person can act on or type into has a tooltip. A new control
// fails here by name until its tip is added to its window's table.
TEST(Help, EveryActionableControlHasATip) {
  Started s(StartMode::Bench);
  for (Window* w : s.app().windows()) {
    std::string missing;
    for (const auto& c : w->controls()) {
      const ControlKind k = c->kind();
      const bool actionable = k == ControlKind::Button || k == ControlKind::MenuItem ||
                              k == ControlKind::Edit || k == ControlKind::RadioGroup ||
                              k == ControlKind::UpDown || k == ControlKind::CheckBox ||
                              k == ControlKind::Pages || c->onClick || c->onChange;
      if (actionable && w->tip(c->name()).empty()) missing += " " + c->name();
    }
    EXPECT_EQ(missing, "") << "window " << w->id() << " has controls without a tip:" << missing;
  }
}

TEST(Guide, ShowsOnlyTheGuideSectionsOfTheText) {
  const std::string md =
      "# Title\nintro\n## Setup\nsteps\n## Guide: one\nfirst\n\n## Other\nx\n## Guide: "
      "two\nsecond\n";
  EXPECT_EQ(guideLines(md), (std::vector<std::string>{"## Guide: one", "first", "", "",
                                                      "## Guide: two", "second"}));
  EXPECT_TRUE(guideLines("# Title\nno guides\n").empty());
}

// Headings become anchor names as Markdown hosts make them, and a text of two or more
// sections gets a list of links to them in front.
TEST(Guide, SectionsGetAnchorsAndALinkedListOfContents) {
  struct Case {
    const char* heading;
    const char* slug;
  } cases[] = {
      {"Guide: at the windows", "guide-at-the-windows"},
      {"Guide: from games to proposed moves, and recovering a tree",
       "guide-from-games-to-proposed-moves-and-recovering-a-tree"},
      {"A_b-C  d", "a_b-c--d"},
      {"\"Расшифровать 22\" (6.5)", "Расшифровать-22-65"},  // ASCII lowered only
  };
  for (const Case& c : cases) EXPECT_EQ(markdownSlug(c.heading), c.slug) << c.heading;
  EXPECT_EQ(withContents({"## One", "x", "## Two B", "y"}),
            (std::vector<std::string>{"- [One](#one)", "- [Two B](#two-b)", "", "## One", "x",
                                      "## Two B", "y"}));
  EXPECT_EQ(withContents({"## Only", "x"}), (std::vector<std::string>{"## Only", "x"}));
}

TEST(Guide, HelpGuideOpensTheBuiltInGuidesBesideTheWindows) {
  Started s(StartMode::Bench);
  s.run("press board Guide1");
  EXPECT_TRUE(s.app().guide.shown());
  EXPECT_FALSE(s.app().guide.modal());
  const std::vector<std::string>& lines = s.app().guide["GuideText"].lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "- [Guide: at the windows](#guide-at-the-windows)");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "## Guide: at the windows"), lines.end());
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  EXPECT_NE(all.find("--board"), std::string::npos);
  EXPECT_NE(all.find("pipeline.steps"), std::string::npos);
}

}  // namespace
}  // namespace wb::ui
