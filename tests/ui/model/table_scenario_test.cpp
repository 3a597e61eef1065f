#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "bittable/table_edits.h"
#include "core/binfile.h"
#include "support/script_lines.h"
#include "support/work_dir.h"
#include "ui/model/runner.h"

namespace wb::ui {
namespace {

namespace fs = std::filesystem;
using wb::testing::scriptLines;

class TableScenario : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    makeDirs({"TR/data"});
  }
};

// "Aligned rows" (off at start) shows the bench's "DATA" and the bit-table list with
// the bits of every row in one column; off again, the lists show the listed text.
TEST_F(TableScenario, AlignedRowsLineUpTheListsWithoutChangingTheListing) {
  std::ostringstream out, err;
  Runner runner(out, err);
  auto lines = [&](const std::string& window) {
    return runner.app().window(window)->operator[]("ListBox1").lines();
  };
  // Where each line's bits begin, and whether that is one column for all of them.
  auto bitsColumn = [](const std::vector<std::string>& ls) {
    std::set<size_t> at;
    for (const std::string& l : ls) at.insert(l.find_last_of(' ') + 1);
    return at.size();
  };
  ASSERT_EQ(runner.run({"press board \"Show parameters\"", "press table \"пок dt0n  3\""}), 0)
      << err.str();
  const std::vector<std::string> data = lines("bench"), table = lines("table");
  ASSERT_GT(data.size(), 10u);
  ASSERT_GT(table.size(), 10u);
  EXPECT_EQ(data[8], "8   1     000100");  // the listed text as it is
  EXPECT_GT(bitsColumn(data), 1u);
  EXPECT_GT(bitsColumn(table), 1u);
  EXPECT_EQ(runner.app().bench["AlignedRows1"].checked(), false);

  ASSERT_EQ(runner.run({"press bench \"Aligned rows\"", "press table \"Aligned rows\""}), 0);
  EXPECT_EQ(bitsColumn(lines("bench")), 1u);
  EXPECT_EQ(bitsColumn(lines("table")), 1u);
  EXPECT_EQ(lines("bench")[8], "8    1    000100");
  EXPECT_TRUE(runner.app().bench["AlignedRows1"].checked());

  // The aligned list follows the table: a new row count re-pads the numbers.
  ASSERT_EQ(runner.run({"type table Edit2 5"}), 0);
  ASSERT_EQ(lines("table").size(), 5u);
  EXPECT_EQ(bitsColumn(lines("table")), 1u);
  EXPECT_EQ(lines("table")[4].rfind("4   ", 0), 0u);

  ASSERT_EQ(runner.run({"press bench \"Aligned rows\"", "press table \"Aligned rows\""}), 0);
  EXPECT_TRUE(lines("bench") == data);
  EXPECT_FALSE(runner.app().bench["AlignedRows1"].checked());
}

// A table of three 4-column rows read from its files, listed, summarised and saved
// back: the files come out byte for byte as they went in.
TEST_F(TableScenario, ReadListSummariseAndSaveATable) {
  std::vector<uint8_t> counts = {3, 0, 0, 0, 4, 0, 0, 0};
  std::vector<uint8_t> rows(39, 0);
  const uint8_t cells[3][4] = {{1, 0, 1, 1}, {0, 1, 1, 0}, {0, 0, 1, 0}};
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 4; c++) rows[13 * r + c] = cells[r][c];
  rows[13 * 2 + 12] = 1;  // cells past RAZz travel with the row
  ASSERT_TRUE(files::writeCreate("TR/data/nraRAZz.dat", counts));
  ASSERT_TRUE(files::writeCreate("TR/data/DT.dat", rows));

  std::ostringstream out, err;
  Runner runner(out, err);
  ASSERT_EQ(runner.run({"press board \"Show parameters\"", "press table \"Re DT\"",
                        "show table RAZz=", "show table nra=", "press table \"пок dt0n  3\"",
                        "press table \"Ver. opred.\"", "show table ListBox1", "show table Edit3",
                        "show table Edit10", "show table Edit11"}),
            0)
      << err.str();
  // The listing computes the statistics; "Ver. opred." shows them and lists again.
  EXPECT_EQ(out.str(),
            "RAZz= = 3\n"
            "nra= = 3\n"
            "ListBox1 = 3 lines\n"
            "0   1   011\n"
            "1   0  110\n"
            "2   0  010\n"
            "Edit3 = 33  100  33  \n"
            "Edit10 = 33333 100000 33333 \n"
            "Edit11 = 1 3 1 \n");

  fs::rename("TR/data/DT.dat", "TR/data/DT.old");
  fs::rename("TR/data/nraRAZz.dat", "TR/data/nraRAZz.old");
  ASSERT_EQ(runner.run({"press table \"Wr DT\""}), 0);
  std::vector<uint8_t> saved;
  ASSERT_TRUE(files::read("TR/data/DT.dat", saved));
  EXPECT_EQ(saved, rows);
  ASSERT_TRUE(files::read("TR/data/nraRAZz.dat", saved));
  EXPECT_EQ(saved, counts);
}

TEST_F(TableScenario, TypedSizesBeyondTheCapacityAreClamped) {
  std::ostringstream out, err;
  Runner runner(out, err);
  ASSERT_EQ(
      runner.run({"press board \"Show parameters\"", "type table Edit2 99999999",
                  "show table Edit2", "type table Edit1 5000", "show table Edit1", "press table *2",
                  "show table Edit2", "type table Edit2 abc", "show table Edit2"}),
      0);
  EXPECT_EQ(out.str(), "Edit2 = 65536\nEdit1 = 799\nEdit2 = 65536\nEdit2 = abc\n");
  EXPECT_EQ(runner.app().wb.dt.nra, 0);
}

// A number a field cannot hold is taken as the nearest it can, and the status bar of
// its window says so; a number it holds leaves the status bar as it was.
TEST_F(TableScenario, ClampedFieldsSaySoInTheStatusBar) {
  struct Case {
    std::vector<std::string> steps;
    const char* window;
    const char* status;
  } cases[] = {
      {{"type table Edit2 99999999"},
       "table",
       "nra=99999999 taken as 65536 (a table holds 0 to 65536 rows)"},
      {{"type table Edit2 -4"}, "table", "nra=-4 taken as 0 (a table holds 0 to 65536 rows)"},
      {{"type table Edit1 5000"},
       "table",
       "RAZz=5000 taken as 799 (a table holds 0 to 799 feature columns)"},
      {{"type table Edit2 40000", "press table *2"},
       "table",
       "*2: nra=80000 taken as 65536 (a table holds 0 to 65536 rows)"},
      {{"type table Edit8 13"},
       "table",
       "NLEV=13 taken as 9 (a tree of 1024 slots grows 0 to 9 levels)"},
      {{"press tree \"N sqrt 64\"", "type table Edit8 13", "press table \"RASHIFR DEREVO (6)\""},
       "table",
       "126; NLEV=13 taken as 9 (a tree of 1024 slots grows 0 to 9 levels)"},
      {{"type tree Edit70 -1"},
       "tree",
       "NLEV=-1 taken as 0 (a tree of 1024 slots grows 0 to 9 levels)"},
      {{"type tree Edit72 5000"},
       "tree",
       "intre=5000 taken as 999 (the stored trees are numbered 0 to 999)"},
      {{"type tree Edit81 5000"}, "tree", "kTRmax=5000 taken as 1000 (its range is 0 to 1000)"},
      {{"type tree Edit76 9999999"},
       "tree",
       "rootNom=9999999 taken as 2097150 (the triangle shows nodes 0 to 2097150)"},
      {{"type table Edit2 500", "type table Edit1 12", "type table Edit8 9", "type tree Edit72 7"},
       "table",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps.back());
    std::ostringstream out, err;
    Runner runner(out, err);
    std::vector<std::string> steps = {"press board \"Show parameters\"", "open tree"};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    steps.push_back(std::string("show ") + c.window + " StatusBar1");
    ASSERT_EQ(runner.run(steps), 0) << err.str();
    EXPECT_EQ(out.str(), std::string("StatusBar1 = ") + c.status + "\n");
  }
}

// The start-up table (the bench's 6-bit function) ranked and decoded from the window:
// the statistics file appears only while "is ZAP" is checked, and three saved trees
// are numbered 000 to 002.
TEST_F(TableScenario, RankDecodeAndSaveTreesFromTheWindow) {
  fs::create_directory("RESUL");
  std::ostringstream out, err;
  Runner runner(out, err);
  ASSERT_EQ(runner.run({"press board \"Show parameters\"", "press table \"is ZAP\"",
                        "press table \"Расшифровать 22\""}),
            0)
      << err.str();
  EXPECT_FALSE(fs::exists("RESUL/DT.dat"));
  ASSERT_EQ(runner.run({"press table \"is ZAP\"", "press table RASHIFROVAT", "show table Nvih="}),
            0);
  EXPECT_EQ(fs::file_size("RESUL/DT.dat"), 5120372u);
  EXPECT_EQ(out.str(), "Nvih= = " + std::to_string(runner.app().wb.correlation.Nvih) + "\n");

  out.str("");
  ASSERT_EQ(runner.run({"type table Edit8 3", "press table \"RASHIFR DEREVO (6)\"",
                        "show table Label9", "press table \"WR +1 18\"", "press table \"WR +1 18\"",
                        "press table \"WR +1 18\"", "show table NumTr="}),
            0);
  EXPECT_EQ(out.str(), "Label9 = 7\nNumTr= = 3\n");
  for (const char* name : {"TR/000.dat", "TR/001.dat", "TR/002.dat"})
    EXPECT_EQ(fs::file_size(name), 3072u);
  std::vector<uint8_t> count;
  ASSERT_TRUE(files::read("TR/NumTr.dat", count));
  EXPECT_EQ(count, (std::vector<uint8_t>{3, 0, 0, 0}));
  // The decoder's counts are the ones the tree view shows.
  EXPECT_EQ(runner.app().wb.trees.nodeCount[0], 64);
}

// A tree that cannot be written is not counted: "WR +1 18" leaves NumTr and TR/NumTr.dat
// as they were and names the file; "Wr DT" names the table file it could not write.
TEST_F(TableScenario, FailedWritesAreNamedAndNotCounted) {
  fs::create_directories("TR/001.dat");  // a folder where tree 1 goes
  std::ostringstream out, err;
  Runner runner(out, err);
  ASSERT_EQ(runner.run({"press table \"WR +1 18\"", "press table \"WR +1 18\"",
                        "show table NumTr=", "show table StatusBar1"}),
            0)
      << err.str();
  EXPECT_EQ(out.str(),
            "NumTr= = 1\nStatusBar1 = WR +1 18: Could not write TR/001.dat: not a "
            "regular file; nothing was written; the tree is not counted.\n");
  EXPECT_EQ(bytesOf("TR/NumTr.dat"), ints({1}));
  EXPECT_FALSE(fs::exists("TR/l001.dat"));

  fs::remove_all("TR/data");
  out.str("");
  ASSERT_EQ(runner.run({"press table \"Wr DT\"", "show table StatusBar1"}), 0);
  EXPECT_EQ(out.str().rfind("StatusBar1 = Wr DT: Could not write TR/data/", 0), 0u) << out.str();
}

// The shipped example script decodes the start-up table and saves tree 000.
TEST_F(TableScenario, DecodeExampleScriptSavesATree) {
  fs::create_directories("TR");
  const std::vector<std::string> steps = scriptLines(WORKBENCH_SOURCE_DIR "/examples/decode.steps");
  ASSERT_FALSE(steps.empty());
  std::ostringstream out, err;
  Runner runner(out, err);
  ASSERT_EQ(runner.run(steps), 0) << err.str();
  EXPECT_NE(out.str().find("Label9 = 63\nNumTr= = 1\n"), std::string::npos) << out.str();
  EXPECT_EQ(fs::file_size("TR/000.dat"), 3072u);
}

}  // namespace
}  // namespace wb::ui

namespace wb::ui {
namespace {

// The random registers from the bit-table window: the rule group on its third item
// when the window opens, the register template renumbered into 31 columns, a table
// drawn and classified by it, the probabilities shown, and the up-down that sets ppor
// from its own position.
TEST_F(TableScenario, RandomRegistersFromTheWindow) {
  std::ostringstream out, err;
  Runner runner(out, err, 3u);
  ASSERT_EQ(runner.run({"press board \"Show parameters\"", "show table \"Занесение случайных\"",
                        "press table \"Sluc. reg.\"", "show table RAZz=", "type table Edit2 50",
                        "press table \"Sl reg + ZANESTI17\"", "data ppor", "press table UpDown3",
                        "data ppor"}),
            0)
      << err.str();
  EXPECT_EQ(out.str(), "Занесение случайных = 2\nRAZz= = 31\n20\n1\n");
  Application& app = runner.app();
  const RegisterState& rs = app.wb.registers;
  for (int c = 1; c < 32; c++) {
    EXPECT_GE(rs.regProb[c], 0.2) << c;
    EXPECT_LE(rs.regProb[c], 0.3) << c;
  }
  EXPECT_EQ(app.table["ListBox1"].lines().size(), 50u);
  EXPECT_FALSE(app.table["Edit4"].text().empty());
}

}  // namespace
}  // namespace wb::ui

namespace wb::ui {
namespace {

// "Export table..." and "Import table..." from a script: the table goes out as CSV
// and comes back after the window emptied it; a bad file is named in the status bar
// and leaves the table as it stands.
TEST_F(TableScenario, ExportAndImportATableThroughTheMenu) {
  std::ostringstream out, err;
  Runner runner(out, err);
  ASSERT_EQ(
      runner.run({"answer t.csv", "press table \"Export table...\"", "show table StatusBar1"}), 0)
      << err.str();
  EXPECT_EQ(out.str().rfind("StatusBar1 = Table exported to t.csv as CSV: ", 0), 0u) << out.str();
  const BitTable& dt = runner.app().wb.dt;
  const int32_t nra = dt.nra, RAZz = dt.RAZz;
  std::string before;
  ASSERT_TRUE(files::readText("t.csv", before));
  ASSERT_TRUE(files::writeText("bad.csv", "class,x1\n1,0\n1\n"));
  out.str("");
  ASSERT_EQ(runner.run({"type table Edit2 0", "answer bad.csv", "press table ImportTable1",
                        "show table StatusBar1", "show table Edit2", "answer cancel",
                        "press table ImportTable1", "show table StatusBar1", "answer t.csv",
                        "press table \"Import table...\"", "answer again.csv",
                        "press table ExportTable1"}),
            0)
      << err.str();
  EXPECT_EQ(out.str(),
            "StatusBar1 = Could not import bad.csv: line 3, column 2: missing column (1 of 2); "
            "the table is unchanged\n"
            "Edit2 = 0\n"
            "StatusBar1 = Could not import bad.csv: line 3, column 2: missing column (1 of 2); "
            "the table is unchanged\n");
  EXPECT_EQ(dt.nra, nra);
  EXPECT_EQ(dt.RAZz, RAZz);
  std::string after;
  ASSERT_TRUE(files::readText("again.csv", after));
  EXPECT_EQ(after, before);
}

// Once listed, the lists of both windows show the table as every command leaves it,
// whichever window changed it: rows of another width after a generator or an import,
// exactly nra lines after fewer rows, none after "nra = 0" and rows again after typing
// a count; the tree window's list of the work table ("Pok 2") follows the work table.
TEST_F(TableScenario, ListingsFollowTheTableAfterEveryCommand) {
  ASSERT_TRUE(files::writeText("t.csv", "class,x1,x2\n1,0,1\n0,1,1\n1,1,1\n0,0,0\n"));
  std::ostringstream out, err;
  Runner runner(out, err);
  Application& app = runner.app();
  const BitTable& dt = app.wb.dt;
  auto expectFollowed = [&](const std::string& after) {
    std::vector<std::string> table, tree;
    for (int32_t r = 0; r < dt.usedRows(); r++) {
      table.push_back(tableLine(dt, r, app.wb.tableWindow.settings.NNac));
      tree.push_back(tableViewLine(dt, r));
    }
    EXPECT_EQ(app.table["ListBox1"].lines(), table) << "bit-table window after " << after;
    EXPECT_EQ(app.tree["ListBox1"].lines(), tree) << "tree window after " << after;
  };
  ASSERT_EQ(runner.run({"press board \"Show parameters\"", "press table \"пок dt0n  3\"",
                        "press tree \"Pok dt\""}),
            0)
      << err.str();
  expectFollowed("the first listings");
  const std::vector<std::string> steps[] = {
      {"type table Edit2 3", "press table \"пок dt0n  3\""},
      {"press tree \"N sqrt 64\""},
      {"answer t.csv", "press table \"Import table...\""},
      {"type table Edit12 2"},
      {"press table \"nra = 0\""},
      {"type table Edit2 2"},
      {"press tree \"N sqrt 16\""},
  };
  for (const std::vector<std::string>& step : steps) {
    ASSERT_EQ(runner.run(step), 0) << err.str();
    expectFollowed(step.back());
  }
  EXPECT_EQ(app.table["ListBox1"].lines().size(), static_cast<size_t>(dt.nra));

  // The work table's list follows the work table, not the bit table.
  ASSERT_EQ(runner.run({"press tree \"Pok 2\""}), 0) << err.str();
  const std::vector<std::string> work = app.tree["ListBox1"].lines();
  ASSERT_EQ(runner.run({"type table Edit2 1"}), 0) << err.str();
  EXPECT_EQ(app.tree["ListBox1"].lines(), work);
}

}  // namespace
}  // namespace wb::ui

namespace wb::ui {
namespace {

// Fields a person types into and commands fill: what was typed stays until a command
// shows its value there again (even the same text as before); the labels beside them
// and fields that only take a number keep the value as the commands last left it.
TEST_F(TableScenario, TypedFieldsStayUntilACommandShowsThem) {
  std::ostringstream out, err;
  Runner runner(out, err, 3u);
  Application& app = runner.app();
  auto text = [&app](const char* field) { return app.table[field].text(); };
  ASSERT_EQ(runner.run({"press board \"Show parameters\"", "type table Edit6 5abc",
                        "type table Edit8 007", "type table Edit3 typed", "type table Edit4 x",
                        "type table Edit5 hello", "type table UpDown3 33"}),
            0)
      << err.str();
  EXPECT_EQ(app.wb.correlation.GGG3, 5);
  EXPECT_EQ(app.wb.settings.NLEV, 7);
  EXPECT_EQ(app.wb.registers.ppor, 33);
  EXPECT_EQ(text("Label44"), "5");
  struct Typed {
    const char* field;
    const char* text;
  };
  for (const Typed& t : {Typed{"Edit6", "5abc"}, Typed{"Edit8", "007"}, Typed{"Edit3", "typed"},
                         Typed{"Edit4", "x"}, Typed{"Edit5", "hello"}})
    EXPECT_EQ(text(t.field), t.text) << t.field;

  // Decoding sets GGG3 to -1: "GGG33=" shows it, "GGG3=" keeps what was typed. The
  // listing leaves the statistics field alone; "Ver. opred." fills it.
  ASSERT_EQ(runner.run({"press table \"RASHIFR DEREVO (6)\"", "press table Button3"}), 0);
  EXPECT_EQ(text("Label44"), "-1");
  EXPECT_EQ(text("Edit6"), "5abc");
  EXPECT_EQ(text("Edit3"), "typed");
  ASSERT_EQ(runner.run({"press table Veropred1"}), 0);
  const std::string iver = text("Edit3");
  EXPECT_NE(iver, "typed");
  ASSERT_EQ(runner.run({"type table Edit3 again", "press table Veropred1"}), 0);
  EXPECT_EQ(text("Edit3"), iver) << "the same texts are shown again";

  // "Пок пр вер 13" twice: the second shows the same text over what was typed between.
  ASSERT_EQ(runner.run({"press table Button13"}), 0);
  const std::string probabilities = text("Edit4");
  EXPECT_NE(probabilities, "x");
  ASSERT_EQ(runner.run({"type table Edit4 y", "press table Button13"}), 0);
  EXPECT_EQ(text("Edit4"), probabilities);

  // "ppor=" shows ppor only when the window opens; the up-down keeps its own position.
  ASSERT_EQ(runner.run({"type tree Edit67 44", "open table"}), 0);
  EXPECT_EQ(text("Edit5"), "44");
  EXPECT_EQ(app.table["UpDown3"].index(), 33);
}

// Scores that are equal as fractions go to the lowest column, whichever of their
// rounded sums came out smaller. The two tables: 500 random registers of 32 columns,
// where columns 5, 10, 14 and 18 all score 59/3 at slot 48, and "9-512", where
// columns 2, 4 and 6 score 12/7 at slot 71.
TEST_F(TableScenario, ExactlyTiedScoresGoToTheLowestColumn) {
  struct Case {
    const char* what;
    std::vector<std::string> fill;
    int slot;
    int column;
  } cases[] = {
      {"random registers",
       {"press table \"Sluc. reg.\"", "type table Edit2 500", "press table \"Sl reg + ZANESTI17\""},
       48,
       5},
      {"9-512", {"press tree \"9-512\""}, 71, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream out, err;
    Runner runner(out, err, 11);
    std::vector<std::string> steps = {"press board \"Show parameters\""};
    steps.insert(steps.end(), c.fill.begin(), c.fill.end());
    for (const char* s : {"type table Edit8 9", "press table \"RASHIFR DEREVO (6)\""})
      steps.push_back(s);
    ASSERT_EQ(runner.run(steps), 0) << err.str();
    EXPECT_EQ(runner.app().wb.trees.tree[c.slot], c.column);
  }
}

}  // namespace
}  // namespace wb::ui
