#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "core/binfile.h"
#include "tree_scenario.h"
#include "trees/tree_export.h"
#include "trees/tree_files.h"
#include "ui/model/runner.h"

namespace wb::ui {
namespace {

namespace fs = std::filesystem;

// The program started by the runner in a fresh working folder holding the folders of
// the tree window's files, with the tree window open.
class TreeWindowScenario : public TreeScenarioTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    makeDirs({"XXX/data", "XXX/PR", "TRR"});
    startProgram();
  }
  // A table file pair under XXX/data: rows typed as in the tree view, class first.
  static void writeTable(const std::vector<std::string>& rows) {
    ByteWriter counts;
    counts.i32(static_cast<int32_t>(rows.size()));
    counts.i32(static_cast<int32_t>(rows.front().size()));
    std::vector<uint8_t> cells(13 * rows.size(), 0);
    for (size_t r = 0; r < rows.size(); r++)
      for (size_t c = 0; c < rows[r].size(); c++) cells[13 * r + c] = rows[r][c] == '1';
    ASSERT_TRUE(files::writeCreate("XXX/data/nraRAZz.dat", counts.bytes()));
    ASSERT_TRUE(files::writeCreate("XXX/data/DT.dat", cells));
  }
};

TEST_F(TreeWindowScenario, OpensWithItsSettingsAndTheDesignTimeGroups) {
  EXPECT_EQ(run({"show tree Edit64", "show tree RAZz0-1", "show tree GGG3=", "show tree NRAMA=",
                 "show tree RAZMAX=", "show tree NBRANC=", "show tree I0=", "show tree kTRmax",
                 "show tree UpDown4", "show tree ViTree", "show tree estRECO",
                 "show tree \"ies dAB\"", "show tree GraphPnP", "data RAZz"}),
            "Edit64 = 0\nRAZz0-1 = 0\nGGG3= = -1\nNRAMA= = 2048\nRAZMAX= = 13\n"
            "NBRANC= = 1024\nI0= = -1\nkTRmax = 25\nUpDown4 = 25\nViTree = 0\n"
            "estRECO = checked\nies dAB = checked\nGraphPnP = checked\n1\n");
  for (const char* group : {"GroupBox5", "GroupBox12"}) EXPECT_TRUE(tree()[group].visible());
  for (const char* group :
       {"GroupBox6", "GroupBox4", "GroupBox1", "GroupBox7", "GroupBox10", "GroupBox11"})
    EXPECT_FALSE(tree()[group].visible()) << group;
}

TEST_F(TreeWindowScenario, ViewMenuItemsShowAndHideTheirGroups) {
  run({"press tree \"tRR[]  10\""});
  EXPECT_TRUE(tree()["GroupBox10"].visible());
  run({"press tree \"tRR[]  10\""});
  EXPECT_FALSE(tree()["GroupBox10"].visible());
  // "i0XORi1" opens unchecked over a visible group: the first click keeps it shown.
  run({"press tree i0XORi1"});
  EXPECT_TRUE(tree()["GroupBox5"].visible());
  run({"press tree i0XORi1"});
  EXPECT_FALSE(tree()["GroupBox5"].visible());
}

// The window's surface is three pages of tabs. A script reaches every control on any
// page; a group the View menu brings up brings its page forward, and "choose" turns pages.
TEST_F(TreeWindowScenario, PagesOfTabsFollowTheViewMenuAndChoose) {
  EXPECT_EQ(run({"show tree TreePages"}), "TreePages = 0\n");
  // "v a" stands on the runs page and is pressed from the tree page.
  EXPECT_EQ(run({"press tree \"v a\"", "show tree \"v a\"", "show tree TreePages"}),
            "v a = checked\nTreePages = 0\n");
  struct Case {
    const char* item;
    int page;  // the page shown after the item brought its group up
  } cases[] = {{"\"tRR[]  10\"", 1}, {"testtest", 0}, {"ResultRR", 1}, {"proverk", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    run({"choose tree TreePages 2", std::string("press tree ") + c.item});
    EXPECT_EQ(run({"show tree TreePages"}), "TreePages = " + std::to_string(c.page) + "\n");
  }
  // Hiding a group leaves the page as chosen.
  run({"choose tree TreePages 2", "press tree \"tRR[]  10\""});
  EXPECT_FALSE(tree()["GroupBox10"].visible());
  EXPECT_EQ(run({"show tree TreePages"}), "TreePages = 2\n");
  EXPECT_NE(runner_->run({"choose tree TreePages 3"}), 0);
  EXPECT_NE(err_.str().find("out of range"), std::string::npos) << err_.str();
}

TEST_F(TreeWindowScenario, TheThreeNodeTreeInTheNodeFields) {
  EXPECT_EQ(run({"press tree 1", "show tree Edit1", "show tree Edit2", "show tree Edit3"}),
            "Edit1 = \nEdit2 = Y\nEdit3 = N\n");  // node texts on, none made yet
  EXPECT_TRUE(tree()["Edit1"].visible());
  EXPECT_EQ(
      run({"press tree \"Sh tR 65\"", "show tree Edit1", "show tree Edit2", "show tree Edit3"}),
      "Edit1 = 1\nEdit2 = Y\nEdit3 = N\n");
  for (int p = 4; p <= 63; p++) EXPECT_FALSE(tree()["Edit" + std::to_string(p)].visible()) << p;
  for (int k = 18; k <= 81; k++) EXPECT_FALSE(tree()["Label" + std::to_string(k)].visible()) << k;
}

TEST_F(TreeWindowScenario, LevelLabelsFollowRootNomAndNlev) {
  run({"type tree Edit76 0"});
  EXPECT_EQ(tree()["Label131"].text(), "0");
  EXPECT_TRUE(tree()["Label136"].visible());
  EXPECT_FALSE(tree()["Label221"].visible());
  EXPECT_EQ(run({"type tree Edit76 4", "data rootLev", "show tree Label131"}), "2\nLabel131 = 2\n");
  EXPECT_TRUE(tree()["Label134"].visible());   // level 5
  EXPECT_FALSE(tree()["Label135"].visible());  // level 6
}

TEST_F(TreeWindowScenario, NavigationMovesRootNomAndClampsIt) {
  EXPECT_EQ(run({"press tree -",         "show tree Edit76",    "type tree Edit76 5",
                 "press tree -",         "show tree Edit76",    "press tree +",
                 "show tree Edit76",     "press tree Button50", "show tree Edit76",
                 "press tree =0",        "show tree Edit76",    "type tree Edit76 99999999",
                 "show tree Edit76",     "type tree Edit76 -3", "show tree Edit76",
                 "type tree Edit76 abc", "data rootNom",        "type tree Edit76 1",
                 "press tree Button44",  "show tree Edit76"}),
            "Edit76 = 1\nEdit76 = 2\nEdit76 = 4\nEdit76 = 9\nEdit76 = 0\nEdit76 = 2097150\n"
            "Edit76 = 0\n0\nEdit76 = 15\n");
}

TEST_F(TreeWindowScenario, ExampleTreesNeedTheirColumns) {
  EXPECT_EQ(run({"type tree Edit64 16", "press tree \"SR 22\"", "data RAZz"}),
            "message: Warning: RARz+1<22\n17\n");
  EXPECT_EQ(app().wb.trees.treein[0], 0);
  EXPECT_EQ(run({"press tree R31"}), "message: Warning: RARz+1<22\n");
  EXPECT_EQ(run({"type tree Edit64 22", "press tree \"SR 22\"", "press tree \"Sh tR 65\"",
                 "show tree Edit1", "press tree R31"}),
            "Edit1 = 23\nmessage: Warning: RARz+1<22\n");
  EXPECT_EQ(app().wb.trees.treein[0], 23);
  EXPECT_EQ(run({"type tree Edit64 31", "press tree R31", "show tree Edit58", "show tree Edit59",
                 "press tree \"t 72\"", "show tree Edit30", "show tree Edit15"}),
            "Edit58 = Y\nEdit59 = N\nEdit30 = Y\nEdit15 = 8\n");
}

// The buttons captioned "Button73" and "Button74" and the empty first "GL" item say
// what they are: tooltips, an item name, and the status bar after a press or a choice.
TEST_F(TreeWindowScenario, UnnamedExamplesAndTheEmptyGlItemSayWhatTheyDo) {
  EXPECT_EQ(run({"press tree Button73", "show tree StatusBar1"}),
            "StatusBar1 = treein: example tree of 6 tests (columns 1 to 6), 7 leaves (3 YES, 4 "
            "NO)\n");
  EXPECT_EQ(run({"press tree Button74", "show tree StatusBar1"}),
            "StatusBar1 = treein: example tree of 5 tests (columns 1, 3, 6 to 8), 6 leaves (2 YES, "
            "4 NO)\n");
  const std::string tips = run({"tips tree"});
  EXPECT_NE(tips.find("\nRadioGroupGL/cteporst: cteporst: "), std::string::npos);
  for (const char* b : {"\nButton73: ", "\nButton74: "}) {
    const size_t at = tips.find(b);
    ASSERT_NE(at, std::string::npos) << b;
    EXPECT_NE(tips.substr(at, tips.find('\n', at + 1) - at).find(" leaves."), std::string::npos);
  }
  Control& gl = tree()["RadioGroupGL"];
  EXPECT_EQ(tree().itemName(gl, 0), "cteporst");
  EXPECT_EQ(tree().itemName(gl, 1), "");
  EXPECT_EQ(tree().itemTip(gl, 1), tree().tip("RadioGroupGL"));
  EXPECT_EQ(run({"choose tree RadioGroupGL 3", "show tree StatusBar1", "choose tree GL 0",
                 "show tree StatusBar1"}),
            "StatusBar1 = GL: a series starts by filling the table with \"N sqrt 64\"\n"
            "StatusBar1 = GL: a series starts by filling the table with \"cteporst\"\n");
  EXPECT_EQ(app().wb.treeWindow.settings.gl, SeriesTable::Cteporst);
}

TEST_F(TreeWindowScenario, ConversionWalkAndRecordView) {
  EXPECT_EQ(run({"press tree 4", "press tree \"trin -> tRR 52\"", "show tree OO=",
                 "press tree \"pos DEREV 66\"", "show tree kTRt=", "show tree Ntot=",
                 "show tree kTR=", "show tree NN1000=", "show tree iLm=", "show tree ResultList"}),
            "OO= = 9\nkTRt= = 9\nNtot= = 9\nkTR= = 8\nNN1000= = 4\niLm= = 3\n"
            "ResultList = 10 lines\n0   1\n1   2\n2   3\n3   4\n4   10000\n5   -10000\n"
            "6   10000\n7   10000\n8   -10000\n9   0\n");
  // Points at records 0 and 8. Columns past RAZz = 1 read as 0, so by record 8 all 64
  // rows have reached the YES leaf numbered 8: 28 of class 1 right, 36 wrong.
  EXPECT_EQ(run({"show tree Chart1", "data Nprav"}),
            "Chart1 = 3 series\nline: 0 43\nline: 0 56\nline: 100 0\n28\n");
  EXPECT_EQ(app().wb.trees.tRR[8].nomTR[0], 9u);
  EXPECT_EQ(tree()["Chart1"].series().size(), 3u);
  // Records drawn from number 2: numbers 2, 4, 5, 8, 9 fill slots 0..4.
  EXPECT_EQ(run({"press tree \"Sh tR 65\"", "press tree Button30", "show tree Edit76",
                 "show tree Edit1", "show tree Edit2", "show tree Edit3", "show tree Edit4",
                 "show tree Edit5", "show tree ViTree"}),
            "Edit76 = 2\nEdit1 = 2\nEdit2 = 4\nEdit3 = Y\nEdit4 = Y\nEdit5 = N\nViTree = 0\n");
  EXPECT_FALSE(tree()["Edit6"].visible());
  // "-" redraws from the records after a walk; "=0" goes back to number 1.
  EXPECT_EQ(run({"press tree -", "show tree Edit2", "press tree =0", "show tree Edit76"}),
            "Edit2 = 2\nEdit76 = 1\n");
  // The record view of record 3 (number 4 under number 2 under the root).
  EXPECT_EQ(
      run({"type tree Edit80 3", "show tree tRR{}.ikTR", "show tree tRR[].nomTR",
           "show tree tRR[].iLev", "show tree tRR[].velTR", "show tree dlput", "show tree puti[0]",
           "show tree puti[1]", "show tree puti[2]", "show tree nomTRHex0", "show tree OO="}),
      "tRR{}.ikTR = 3\ntRR[].nomTR = 4\ntRR[].iLev = 2\ntRR[].velTR = 4\ndlput = 2\n"
      "puti[0] = 2\nputi[1] = 1\nputi[2] = \nnomTRHex0 = 4\nOO= = 9\n");
  // An index past the records shows the last one.
  EXPECT_EQ(run({"type tree Edit80 500", "show tree tRR{}.ikTR", "show tree UpDown3"}),
            "tRR{}.ikTR = 8\nUpDown3 = 500\n");
}

TEST_F(TreeWindowScenario, UpDownFourRaisesTheLimitAndWalks) {
  EXPECT_EQ(run({"press tree 4", "press tree \"trin -> tRR 52\"", "type tree Edit81 2",
                 "press tree UpDown4", "show tree Edit81", "show tree kTRt=", "type tree Edit81 -5",
                 "show tree Edit81", "data kTRmax"}),
            "Edit81 = 3\nkTRt= = 4\nEdit81 = 0\n0\n");
}

TEST_F(TreeWindowScenario, RecordFilesRoundTrip) {
  ASSERT_TRUE(files::writeCreate("XXX/Ntot.dat", {}));
  ASSERT_TRUE(files::writeCreate("XXX/tRR.dat", {}));
  run({"press tree 4", "press tree \"trin -> tRR 52\"", "press tree \"pos DEREV 66\"",
       "press tree \"w tR 24\"", "press tree N=0"});
  EXPECT_EQ(app().wb.trees.kTRt, 0);
  EXPECT_FALSE(tree()["Edit1"].visible());
  EXPECT_EQ(run({"press tree \"r tR 77\"", "show tree kTRt=", "show tree kTR=", "show tree NN1000=",
                 "show tree Nddd=", "show tree iLm=", "show tree N122="}),
            "kTRt= = 9\nkTR= = 8\nNN1000= = 4\nNddd= = 5\niLm= = 3\nN122= = 0\n");
  EXPECT_TRUE(tree()["Edit9"].visible());
  EXPECT_EQ(tree()["Edit9"].text(), "N");
}

TEST_F(TreeWindowScenario, StoredTreesResetsAndCounts) {
  HeapTree t{};
  const int16_t values[] = {3, 10000, 7, 0, 0, -10000, 10000};
  std::copy(std::begin(values), std::end(values), t.begin());
  ASSERT_TRUE(writeTreeFiles(t, {}, 3, 0, "TRR"));
  ASSERT_TRUE(writeTreeCount(1, "TRR"));
  EXPECT_EQ(run({"press tree \"testtree  4\"", "press tree \"Show 19\"",
                 "show tree Lintre=", "show tree Edit1", "show tree Edit3", "show tree ViTree",
                 "press tree \"op tr 47\"", "show tree Button47", "press tree \"RASH 10\"",
                 "show tree Panel1", "show tree StatusBar1", "show tree Edit76"}),
            "Lintre= = 3\nEdit1 = 3\nEdit3 = 7\nViTree = 1\nButton47 = 2\n"
            "Panel1 = 2  0  -2    0  0  0\nStatusBar1 = 0  62\nEdit76 = 0\n");
  EXPECT_EQ(app().wb.trees.tree, HeapTree{});
  EXPECT_TRUE(tree()["GroupBox4"].visible());

  EXPECT_EQ(run({"press tree \"RA (P) 68\"", "show tree Button47", "data innerCount"}),
            "Button47 = 0\n0\n");
  HeapTree noLeaf{};
  noLeaf[0] = -10000;
  EXPECT_EQ(app().wb.trees.tree, noLeaf);
  EXPECT_EQ(app().wb.trees.treein, noLeaf);

  // Trees of TRR/ against the table: one tree, one column more.
  EXPECT_EQ(run({"type tree Edit64 3", "press tree \"test tr 20\"", "show tree \"NumTr= \"",
                 "data RAZz", "press tree UpDown1", "show tree Edit72", "show tree Lintre="}),
            "NumTr=  = 1\n5\nEdit72 = 1\nLintre= = 3\n");
}

TEST_F(TreeWindowScenario, PathOfSlotZeroTakesEveryRow) {
  EXPECT_EQ(
      run({"press tree nputik", "press tree x53", "show tree t", "show tree dlput=", "data nra"}),
      "t = 64\ndlput= = 0\n64\n");
  EXPECT_TRUE(tree()["GroupBox7"].visible());
}

TEST_F(TreeWindowScenario, TableFileListingAndStatistics) {
  writeTable({"1101", "0011", "1010"});
  EXPECT_EQ(
      run({"press tree \"R 14\"", "show tree Edit64", "show tree Edit65", "show tree ListBox1",
           "show tree Edit66", "type tree Edit68 2", "press tree 9", "show tree Edit66"}),
      "Edit64 = 3\nEdit65 = 3\nListBox1 = 3 lines\n0   1     101\n1   0    011\n"
      "2   1     010\nEdit66 = 66  33  66  66  \nEdit66 = 132  66  132  132  \n");
  fs::remove("XXX/data/DT.dat");
  run({"press tree \"W 13\"", "press tree \"n 90\""});
  EXPECT_EQ(fs::file_size("XXX/data/DT.dat"), 39u);
  EXPECT_EQ(fs::file_size("XXX/data/DT2.dat"), 39u);
}

TEST_F(TreeWindowScenario, ColumnCommandsInsertDeleteAndIgnoreBadOperands) {
  writeTable({"1101", "0011", "1010"});
  run({"press tree \"R 14\"", "type tree Edit73 1", "press tree \"+ 0 57\""});
  EXPECT_EQ(run({"data dt", "show tree Edit64", "data viewRecords"}),
            "11101\n01011\n11010\nEdit64 = 4\n1\n");
  EXPECT_EQ(run({"press tree \"- 0 29\"", "data dt"}), "1101\n0011\n1010\n");
  // Operands outside 1..RAZz-1 change nothing and run no walk.
  const int32_t kTRt = app().wb.trees.kTRt;
  EXPECT_EQ(
      run({"type tree Edit73 -1", "press tree \"0=!0 59\"", "press tree \"0=0^1 26\"",
           "type tree Edit73 4", "press tree \"+ 0 57\"", "press tree \"R+ 0*1\"", "data dt"}),
      "1101\n0011\n1010\n");
  EXPECT_EQ(app().wb.trees.kTRt, kTRt);
}

TEST_F(TreeWindowScenario, PairSweepLeavesBThenAXorB) {
  writeTable({"001", "010", "011", "100"});
  EXPECT_EQ(run({"press tree \"3 v od 62\"", "data dt", "data RAZz", "data NLEV",
                 "show tree StatusBar1", "show tree Edit70"}),
            "011\n001\n010\n100\n3\n12\nStatusBar1 = 2\nEdit70 = 12\n");
}

TEST_F(TreeWindowScenario, RowCommands) {
  writeTable({"1101", "0011", "1010"});
  run({"press tree \"R 14\""});
  tree()["ListBox1"].clearLines();
  const uint64_t draws = app().wb.rng.draws();
  EXPECT_EQ(run({"type tree Edit82 0", "press tree \"del I1 raws\"", "show tree ListBox1"}),
            "ListBox1 = 3 lines\n0   1     101\n1   0    011\n2   1     010\n");
  EXPECT_EQ(app().wb.rng.draws(), draws);
  EXPECT_EQ(run({"type tree Edit83 2", "press tree \"chek col\"", "show tree Label91",
                 "type tree Edit83 9", "press tree \"chek col\"", "show tree Label91"}),
            "Label91 = 2\nLabel91 = 0\n");
  EXPECT_EQ(run({"press tree 3=!3", "press tree \"dt[1][1]=!\"", "data dt"}), "1101\n0111\n1010\n");
  ASSERT_TRUE(files::writeCreate("XXX/PR/DTtemp", std::vector<uint8_t>(13, 9)));
  run({"type tree Edit83 1", "press tree \"del raw I0 (nra)\""});
  std::vector<uint8_t> kept;
  ASSERT_TRUE(files::read("XXX/PR/DTtemp", kept));
  // The row's four columns, then what rowTemp held beyond them: the start-up generator
  // (7 columns, no test row) filled its first seven bytes with 9.
  EXPECT_EQ(kept, (std::vector<uint8_t>{0, 1, 1, 1, 9, 9, 9, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(run({"type tree Edit82 2", "press tree \"del I1 raws\"", "show tree Edit65"}),
            "Edit65 = 1\n");
}

// "ZANESTI" runs the bit-table window's random-register entry with its rule, which the
// tree window's rule group set: every row is classified by treein, here the tree "1"
// (class 1 exactly when column 1 holds 0).
TEST_F(TreeWindowScenario, ZanestiFillsTheTableWithRegistersClassifiedByTreein) {
  EXPECT_EQ(run({"press tree ZANESTI"}), "message: Warning: tree=0\n");
  run({"type tree Edit65 40", "type tree Edit64 5", "press tree 1", "choose tree RadioGroup1 1",
       "press tree ZANESTI"});
  EXPECT_EQ(app().wb.tableWindow.settings.rule, kRuleBoth);
  const BitTable& dt = app().wb.dt;
  ASSERT_EQ(dt.nra, 40);
  for (int32_t r = 0; r < dt.nra; r++) EXPECT_EQ(dt.at(r, 0), dt.at(r, 1) == 0 ? 1 : 0) << r;
  EXPECT_EQ(tree()["ListBox1"].lines().size(), 40u);
}

}  // namespace
}  // namespace wb::ui

namespace wb::ui {
namespace {

// Every field that shows the table's size shows it as it stands, whichever window
// changed it last.
TEST_F(TreeScenarioTest, SizeFieldsOfBothWindowsFollowEachOther) {
  startProgram();
  EXPECT_EQ(run({"type tree Edit65 100", "show table Edit2"}), "Edit2 = 100\n");
  EXPECT_EQ(run({"type table Edit1 9", "show tree Edit64"}), "Edit64 = 9\n");
  EXPECT_EQ(run({"press table *2", "show tree Edit65"}), "Edit65 = 200\n");
  // A field keeps what is being typed while it reads as the value it stands for.
  EXPECT_EQ(run({"type tree Edit65 -", "data nra", "show tree Edit65", "show table Edit2"}),
            "0\nEdit65 = -\nEdit2 = 0\n");
}

// A command shows the tree window once, however many commands and fields of the
// window it runs within itself; a clamped number shown in its field does not run the
// field's command again.
TEST_F(TreeScenarioTest, EachCommandShowsTheTreeWindowOnce) {
  startProgram();
  const std::vector<std::string> commands = {
      "press tree \"RA (P) 68\"", "press tree \"RASH 10\"", "press tree \"3 v od 62\"",
      "press tree \"N sqrt 32\"", "type tree UpDown4 12",   "press tree \"pos DEREV 66\"",
      "press bench \"ALL \"",     "press tree 4",           "type tree Edit76 99999999"};
  for (const std::string& step : commands) {
    const long before = tree().shows();
    run({step});
    EXPECT_EQ(tree().shows(), before + 1) << step;
  }
  EXPECT_EQ(run({"show tree Edit76"}), "Edit76 = 2097150\n");
}

// A field shows a number a command put there each time one does (even the same
// number again), and in between keeps what a person typed: "007" stays until "=0" and
// "-" fill the field; a one-step run leaves "X" in i0= and i1= until they are typed.
TEST_F(TreeWindowScenario, FieldsKeepWhatWasTypedUntilACommandFillsThem) {
  struct Case {
    std::vector<std::string> steps;
    std::string shown;
  };
  const Case cases[] = {
      {{"type tree Edit76 007", "show tree Edit76", "data rootNom"}, "Edit76 = 007\n7\n"},
      {{"press tree =0", "show tree Edit76"}, "Edit76 = 0\n"},
      {{"type tree Edit76 01", "press tree -", "show tree Edit76", "data rootNom"},
       "Edit76 = 1\n1\n"},
      {{"type tree Edit72 0x", "show tree Edit72", "data intre"}, "Edit72 = 0x\n0\n"},
      {{"type tree Edit72 5000", "show tree Edit72", "show tree UpDown1"},
       "Edit72 = " + std::to_string(kMaxTreeFiles - 1) +
           "\nUpDown1 = " + std::to_string(kMaxTreeFiles - 1) + "\n"},
      {{"type tree Edit70 08", "show tree Edit70", "show tree UpDown2", "press tree UpDown2",
        "show tree Edit70", "data NLEV"},
       "Edit70 = 08\nUpDown2 = 8\nEdit70 = 9\n9\n"},
      {{"press tree 4", "press tree \"1 st PR (2) 75\"", "show tree Edit73", "show tree Edit74"},
       "Edit73 = X\nEdit74 = X\n"},
      {{"type tree Edit73 2", "show tree Edit73", "show tree Edit74", "data i0"},
       "Edit73 = 2\nEdit74 = X\n2\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.steps), c.shown) << c.steps.front();
}

// The triangle shows the drawing the last drawing command asked for, made from the
// trees as that command left them: a tree grown in the bit-table window stays out of
// it until "tree 2" draws it, and "Sh tR 65" keeps the counts the drawing before drew.
TEST_F(TreeWindowScenario, TheTriangleStaysAsDrawnUntilACommandDrawsIt) {
  run({"press tree \"N sqrt 16\"", "press tree \"tree 2\""});
  EXPECT_FALSE(tree()["Edit1"].visible());
  // The bit-table window shows what the decoding found: a split, 7 nodes, "x" marks.
  EXPECT_EQ(run({"type table Edit8 3", "press table \"RASHIFR DEREVO (6)\"", "show table Label8",
                 "show table Label9", "show table Label75", "show table Label87"}),
            "Label8 = aaa\nLabel9 = 7\nLabel75 = x\nLabel87 = x\n");
  ASSERT_NE(app().wb.trees.tree[0], node::kNone);
  EXPECT_FALSE(tree()["Edit1"].visible());
  run({"press tree \"tree 2\""});
  EXPECT_TRUE(tree()["Edit1"].visible());
  EXPECT_EQ(tree()["Edit1"].text(), std::to_string(app().wb.trees.tree[0]));

  EXPECT_EQ(
      run({"press tree 4", "show tree Label1", "press tree \"A=0\"", "press tree \"Sh tR 65\"",
           "show tree Label1", "press tree \"treein 1\"", "show tree Label1"}),
      "Label1 = 16\nLabel1 = 0\nLabel1 = 0\n");  // the grown tree's 16 rows, then none
  app().wb.trees.nodeCount[0] = 7;
  EXPECT_EQ(run({"press tree \"Sh tR 65\"", "show tree Label1", "press tree \"treein 1\"",
                 "show tree Label1"}),
            "Label1 = 0\nLabel1 = 7\n");
}

// What a person chooses or checks in the tree window lands in the workbench's tree
// window settings, which the commands read; opening the window sets them back.
TEST_F(TreeWindowScenario, ChoicesAndCheckMarksAreTheWindowsSettings) {
  const TreeWindowSettings& set = app().wb.treeWindow.settings;
  run({"choose tree \"iRRab (3)\" 3", "choose tree \"in MaM\" 2", "choose tree GL 2",
       "choose tree \"Vi tree\" 1", "press tree estVIK", "press tree estNOT3",
       "press tree \"test NE BR\"", "press tree \"ies BbA\"", "press tree estRECO",
       "type tree Edit84 300"});
  EXPECT_EQ(set.iRRab, RunChoice::Pok256PRog);
  EXPECT_EQ(set.inMaM, MaMItem::Runs);
  EXPECT_EQ(set.gl, SeriesTable::N32);
  EXPECT_EQ(set.viTree, ShownTree::Tree);
  EXPECT_TRUE(set.estVIK && set.estNOT3 && set.testNEBR);
  EXPECT_FALSE(set.iesBbA);
  EXPECT_FALSE(set.estRECO || set.nodeTexts);
  EXPECT_EQ(set.Iobr, 300);  // "0 82" reads it as a signed byte
  EXPECT_EQ(run({"show tree \"iRRab (3)\"", "show tree \"in MaM\"", "show tree GL",
                 "show tree estVIK", "show tree \"ies BbA\"", "show tree Edit84"}),
            "iRRab (3) = 3\nin MaM = 2\nGL = 2\nestVIK = checked\nies BbA = unchecked\n"
            "Edit84 = 300\n");

  run({"open tree"});
  EXPECT_EQ(set.iRRab, RunChoice::PokTRR);
  EXPECT_EQ(set.inMaM, MaMItem::Pairs);
  EXPECT_EQ(set.gl, SeriesTable::Cteporst);
  EXPECT_EQ(set.viTree, ShownTree::Treein);
  EXPECT_FALSE(set.estVIK || set.estNOT3 || set.testNEBR);
  EXPECT_TRUE(set.iesBbA && set.estRECO && set.nodeTexts);
  EXPECT_EQ(run({"show tree GL", "show tree estVIK", "show tree Edit84"}),
            "GL = 0\nestVIK = unchecked\nEdit84 = 44\n");
}

}  // namespace
}  // namespace wb::ui

namespace wb::ui {
namespace {

// An imported table evaluated from the tree window's menu: the report, the status bar
// summary and the log; the folds follow "k = 5" and "New folds"; "Majority leaves" in the
// bit-table window reaches both the decoding (its count in the status bar) and the
// evaluation. The tree then leaves as JSON and text files that read back into it.
TEST_F(TreeWindowScenario, EvaluateAnImportedTableAndExportTheTree) {
  std::string csv = "class,x1,x2,x3\n";
  for (int r = 0; r < 24; r++)
    csv += std::to_string((r & 1) ^ (r % 7 == 0)) + "," + std::to_string(r & 1) + "," +
           std::to_string(r >> 1 & 1) + "," + std::to_string(r >> 2 & 1) + "\n";
  ASSERT_TRUE(files::writeText("t.csv", csv).ok());
  ASSERT_EQ(run({"answer t.csv", "press table \"Import table...\"", "type table Edit8 2",
                 "press tree \"k = 5\"", "press tree k-fold", "data evaluation"}),
            "Evaluate: 5-fold (stratified, seed 1), NLEV 2, majority leaves off, 24 rows\n"
            "accuracy 50.0% (12 of 24), 95% Wilson 31.4% .. 68.6%\n"
            "confusion (class: answered 0, answered 1): 0: 12 0; 1: 12 0\n"
            "majority baseline: class 0, 50.0%, 95% Wilson 31.4% .. 68.6%\n"
            "folds: 60.0% 60.0% 40.0% 40.0% 50.0%\n");
  // The nodes at NLEV still hold both classes and answer 0: every row answers 0.
  EXPECT_EQ(app().wb.treeWindow.shown.status,
            "Evaluate: 50.0% [31.4%, 68.6%] of 24 rows (5-fold); majority 50.0%");
  EXPECT_EQ(app().wb.runLists.result.back(), "folds: 60.0% 60.0% 40.0% 40.0% 50.0%");
  EXPECT_EQ(run({"show tree \"k = 5\"", "show tree \"k = 10\""}),
            "k = 5 = checked\nk = 10 = unchecked\n");

  run({"press tree \"New folds\"", "press tree k-fold"});
  EXPECT_EQ(app().wb.treeWindow.shown.evaluation.front(),
            "Evaluate: 5-fold (stratified, seed 2), NLEV 2, majority leaves off, 24 rows");
  run({"press table \"Majority leaves\"", "press tree Leave-one-out",
       "press table \"RASHIFR DEREVO (6)\""});
  EXPECT_EQ(app().wb.treeWindow.shown.evaluation.front(),
            "Evaluate: leave-one-out, NLEV 2, majority leaves on, 24 rows");
  EXPECT_EQ(app().wb.treeWindow.shown.evaluation[1].rfind("accuracy 8", 0), 0u)
      << app().wb.treeWindow.shown.evaluation[1];  // the majority leaves follow x1
  const std::string& status = app().wb.tableWindow.shown.status;
  EXPECT_NE(status.find("majority leaves: "), std::string::npos) << status;

  run({"choose tree ViTree 1", "answer t.json", "press tree \"Export JSON...\"", "answer t.txt",
       "press tree \"Export text...\""});
  for (const char* name : {"t.json", "t.txt"}) {
    std::string text, error;
    ASSERT_TRUE(files::readText(name, text).ok()) << name;
    HeapTree back{};
    ASSERT_TRUE(name[2] == 'j' ? readHeapTreeJson(text, back, error)
                               : readHeapTreeText(text, back, error))
        << error;
    for (int r = 0; r < 24; r++)
      EXPECT_EQ(heapTreeAnswer(back, app().wb.dt.row(r), app().wb.dt.stride(), 4),
                heapTreeAnswer(app().wb.trees.tree, app().wb.dt.row(r), app().wb.dt.stride(), 4));
  }
  EXPECT_EQ(app().wb.treeWindow.shown.status.rfind("tree written to t.txt: ", 0), 0u);
}

// "Learning series" over "N sqrt 32": every one of the 32 rows held out, a line each in
// the log and XXX/result.txt, the count right in the status bar; without a "GL" item
// nothing runs.
TEST_F(TreeWindowScenario, LearningSeriesGrowsATreePerHeldOutRow) {
  run({"choose tree GL 2", "press tree \"Learning series\""});
  const std::vector<std::string>& log = app().wb.runLists.result;
  ASSERT_EQ(log.size(), 34u);
  EXPECT_EQ(log[0].rfind(" I0= 0 nK=1 Nt= ", 0), 0u) << log[0];
  EXPECT_EQ(log[33].rfind(" sumNot2= ", 0), 0u) << log[33];
  const std::string& status = app().wb.treeWindow.shown.status;
  EXPECT_EQ(status.rfind("Learning series: ", 0), 0u) << status;
  EXPECT_NE(status.find(" of 32 held-out rows right"), std::string::npos) << status;
  std::string text;
  ASSERT_TRUE(files::readText("XXX/result.txt", text).ok());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 34);
  // "N sqrt 256" keeps every row (its short tail holds none out).
  run({"choose tree GL 5", "press tree \"Learning series\""});
  EXPECT_EQ(app().wb.treeWindow.shown.status, "Learning series: the generator holds out no row");
  app().wb.treeWindow.settings.gl = static_cast<SeriesTable>(20);
  run({"press tree \"Learning series\""});
  EXPECT_EQ(app().wb.treeWindow.shown.status, "Learning series: \"GL\" names no generator");
}

}  // namespace
}  // namespace wb::ui

namespace wb::ui {
namespace {

// Choosing an item of "Vi tree" draws that array, as "treein 1" and "tree 2" do.
TEST_F(TreeWindowScenario, ChoosingViTreeDrawsThatArray) {
  app().wb.trees.tree[0] = 3;
  app().wb.trees.tree[1] = 10000;
  app().wb.trees.tree[2] = -10000;
  app().wb.trees.treein[0] = 5;
  app().wb.trees.treein[1] = -10000;
  app().wb.trees.treein[2] = 10000;
  // The triangle's node fields of the top three levels, and the group.
  const char* shown[] = {"show tree Edit1", "show tree Edit2", "show tree Edit3",
                         "show tree Edit4", "show tree Edit5", "show tree ViTree"};
  auto picture = [this](std::vector<std::string> steps, const char* const(&show)[6]) {
    for (const char* s : show) steps.push_back(s);
    return run(steps);
  };
  const std::string byTree2 = picture({"press tree \"tree 2\""}, shown);
  const std::string byTreein1 = picture({"press tree \"treein 1\""}, shown);
  EXPECT_NE(byTree2, byTreein1);
  EXPECT_EQ(picture({"choose tree ViTree 1"}, shown), byTree2);
  EXPECT_EQ(picture({"choose tree ViTree 0"}, shown), byTreein1);
}

}  // namespace
}  // namespace wb::ui
