#include "trees/one_step_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bittable/table_files.h"
#include "core/binfile.h"
#include "support/work_dir.h"
#include "table_fixture.h"
#include "trees/transform.h"
#include "trees/tree_files.h"

namespace wb {
namespace {

namespace fs = std::filesystem;

// The tree learner's state around one-step runs, in a fresh working folder.
class OneStepRun : public WorkDirTest {
 protected:
  // The folders, and the files the program only writes when they exist already.
  static void makeFolders() {
    for (const char* d : {"XXX/data", "XXX/PR"}) fs::create_directories(d);
    for (const char* f : {"XXX/MaM.dat", "XXX/Ntot.dat", "XXX/tRR.dat", "XXX/PR/MaM.dat",
                          "XXX/PR/Ntot.dat", "XXX/PR/tRR.dat", "XXX/PR/DTtemp.dat"})
      ASSERT_TRUE(files::writeCreate(f, {}));
  }
  // A record tree testing column 1: NO leaf for 0, YES leaf for 1.
  void column1Tree() {
    const std::pair<uint32_t, int32_t> records[] = {{1, 1}, {2, node::kNo}, {3, node::kYes}};
    s->kTRt = 0;
    for (auto [number, vel] : records) {
      TreeRecord& r = s->tRR[s->kTRt++];
      r.nomTR = {number, 0, 0, 0};
      r.velTR = vel;
    }
  }
  RunContext ctx() { return RunContext{dt, *s, stats, walk, set, ops, run, lists}; }
  static std::string text(const char* path) {
    std::string t;
    (void)files::readText(path, t);
    return t;
  }

  BitTable dt;
  std::unique_ptr<TreeStore> s = std::make_unique<TreeStore>();
  TreeStats stats;
  WalkSettings walk;
  TreeSettings set;
  TableOperands ops;
  RunState run;
  RunLists lists;
};

TEST_F(OneStepRun, ResultLineOfAFailedSpecialRowAndAChangedTree) {
  set.I0 = 7;
  run.nK = 3;
  run.saved = {.kTRt = 5, .N100 = 2, .N12 = 1, .Nddd = 3, .iLm = 2, .nU = 4};
  dt.RAZz = 9;
  run.NOT = true;
  run.Eq = false;
  RunContext c = ctx();
  EXPECT_EQ(resultLine(c),
            " I0= 7 nK=3 Nt= 5 R-nU= 5 iL= 2 N10= 2 N122= 1   NOT   not Eq     ISAmb=0");
  run.NOT = false;
  run.Eq = true;
  const std::string ok = resultLine(c);
  EXPECT_EQ(ok.substr(ok.size() - 24), "    OK    Eq     ISAmb=0");
}

TEST_F(OneStepRun, RunThreeLearnsChecksAndLogs) {
  makeFolders();
  // Column 1 equals the class in every row; the held-out row agrees with it too.
  dt = tableOf({"11", "00", "11", "00"});
  (void)writeTableFiles(dt, kXxxTable);
  s->RAZz0 = 2;
  s->MaM[1][1] = 1;
  (void)writeMaM(*s, 2, treepaths::kMaM);
  s->rowTemp = {1, 1};
  (void)writeRowTemp(*s, 2, treepaths::kDTtemp);
  column1Tree();
  set.I0 = 4;
  ops.i0 = ops.i1 = 2;

  RunContext c = ctx();
  oneStepRun3(c);
  EXPECT_EQ(run.nK, 1);
  EXPECT_EQ(set.I0, 5);
  EXPECT_EQ(ops.i0, -1);
  EXPECT_EQ(ops.i1, -1);
  EXPECT_FALSE(walk.quietRun);
  EXPECT_FALSE(run.NOT);
  EXPECT_EQ(run.sumNOT, 0);
  EXPECT_EQ(run.saved.kTRt, 3);
  EXPECT_EQ(run.saved.Nddd, 2);
  ASSERT_EQ(lists.result.size(), 1u);
  EXPECT_EQ(lists.result[0], " I0= 4 nK=1 Nt= 3 R-nU= 2 iL= 1 N10= 1 N122= 0    OK" +
                                 std::string(run.Eq ? "    Eq" : "   not Eq") + "     ISAmb=0");
  EXPECT_EQ(text("XXX/result.txt"), lists.result[0] + "\r\n");
  // The records and the matrix went to the existing files.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(files::read("XXX/PR/tRR.dat", bytes));
  EXPECT_EQ(bytes.size(), 90u);
  ASSERT_TRUE(files::read("XXX/PR/MaM.dat", bytes));
  EXPECT_EQ(bytes.size(), 177u);
  EXPECT_TRUE(files::exists("XXX/data/DT2.dat"));
}

// A run goes on past files it cannot read or write, as before, and reports each of
// them in order; the table it could not read stays as it was.
TEST_F(OneStepRun, RunReportsEveryFileItCouldNotReadOrWrite) {
  makeFolders();
  fs::remove("XXX/PR/MaM.dat");
  fs::create_directory("XXX/data/DT.dat");
  ASSERT_TRUE(files::writeCreate("XXX/data/nraRAZz.dat", {2, 0, 0, 0, 2, 0, 0, 0}));
  dt = tableOf({"11", "00", "10"});
  s->RAZz0 = 2;
  s->MaM[1][1] = 1;
  (void)writeMaM(*s, 2, treepaths::kMaM);
  column1Tree();
  RunContext c = ctx();
  oneStepRun2(c);
  EXPECT_EQ(dt.nra, 3);
  std::vector<std::string> paths;
  for (const FileStatus& st : c.files.faults) paths.push_back(st.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"XXX/data/DT.dat", "XXX/PR/MaM.dat"}));
  EXPECT_EQ(c.files.message(), "Could not read XXX/data/DT.dat: not a regular file (and 1 more)");
  EXPECT_EQ(run.nK, 1);
}

TEST_F(OneStepRun, RunTwoSnapshotsTheTreeSoThatAnUnchangedTreeIsEq) {
  makeFolders();
  dt = tableOf({"11", "00"});
  (void)writeTableFiles(dt, kXxxTable);
  s->RAZz0 = 2;
  s->MaM[1][1] = 1;
  column1Tree();
  RunContext c = ctx();
  oneStepRun2(c);
  EXPECT_FALSE(run.Eq);  // the snapshot was still empty
  EXPECT_EQ(run.nK, 1);
  // The used-flags line with kTRt went to the result list; the matrix shows signs.
  ASSERT_EQ(lists.result.size(), 1u);
  EXPECT_EQ(lists.result[0], "1    3");
  EXPECT_EQ(lists.matrix, (std::vector<std::string>{"-----------------------", "1", "1",
                                                    "-----------------------", "1",
                                                    "-------------------------"}));
  oneStepRun3(c);
  EXPECT_TRUE(run.Eq);
  EXPECT_EQ(run.sumEqtRR, 1);
  // The closing special-row check rewrote the matrix list with the PR matrix.
  EXPECT_EQ(lists.matrix, (std::vector<std::string>{"1"}));
}

TEST_F(OneStepRun, SpecialRowCheckTransformsTheRowAndJudgesIt) {
  makeFolders();
  dt = tableOf({"100", "001"});
  s->RAZz0 = 3;
  s->MaM[1][2] = -1;  // transformed column 1 = column 2, the sign ignored
  (void)writeMaM(*s, 2, treepaths::kPrMaM);
  column1Tree();
  (void)writeRecordList(*s, kPrRecords);
  s->rowTemp = {0, 0, 1};
  (void)writeRowTemp(*s, 3, treepaths::kDTtemp);
  RunContext c = ctx();
  EXPECT_TRUE(checkSpecialRow(c));  // the tree answers 1, the class is 0
  EXPECT_EQ(lists.specialRow, "-1   0    1");
  EXPECT_EQ(dt.RAZz, 2);  // from XXX/PR/MaM.dat
  EXPECT_EQ(dt.nra, 2);   // the table files were not read
}

TEST_F(OneStepRun, CheckRowsCountsTheMisjudgedRowsAndAddAppendsTheAnswers) {
  makeFolders();
  BitTable pr = tableOf({"11", "00", "01", "10"});  // rows 2 and 3 disagree with column 1
  (void)writeTableFiles(pr, kPrTable);
  s->RAZz0 = 2;
  s->MaM[1][1] = 1;
  (void)writeMaM(*s, 2, treepaths::kPrMaM);
  column1Tree();
  (void)writeRecordList(*s, kPrRecords);
  RunContext c = ctx();
  EXPECT_EQ(checkRows(c), 2);
  ASSERT_TRUE(addAnswerColumn(dt, *s));
  EXPECT_EQ(rowsOf(dt), "111 000 011 100");
}

TEST_F(OneStepRun, AddStopsAtTheWidestTable) {
  dt.reserve(2, BitTable::kMaxCols);
  dt.nra = 2;
  dt.RAZz = BitTable::kMaxCols;
  EXPECT_FALSE(addAnswerColumn(dt, *s));
  EXPECT_EQ(dt.RAZz, BitTable::kMaxCols);
}

// Without the folders, with truncated or absurd files, a run works on what memory holds.
TEST_F(OneStepRun, BadInputLeavesTheRunOnMemory) {
  struct Case {
    const char* what;
    void (*prepare)();
  } cases[] = {
      {"no folders", [] {}},
      {"truncated files",
       [] {
         makeFolders();
         ByteWriter n;
         n.i32(1000);  // far more records than the file holds
         (void)files::writeCreate("XXX/PR/Ntot.dat", n.bytes());
         (void)files::writeCreate("XXX/PR/tRR.dat", std::vector<uint8_t>(45, 1));
         (void)files::writeCreate("XXX/data/nraRAZz.dat", {2, 0, 0});
         (void)files::writeCreate("XXX/MaM.dat", {3, 0, 0, 0, 3});
         (void)files::writeCreate("XXX/PR/nraPR.dat", {9, 9});
       }},
      {"matrix counts out of range",
       [] {
         makeFolders();
         for (int32_t count : {99, -5}) {
           ByteWriter w;
           w.i32(count);
           w.i32(-count);
           w.zeros(169);
           (void)files::writeCreate(count > 0 ? "XXX/MaM.dat" : "XXX/PR/MaM.dat", w.bytes());
         }
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    fs::remove_all("XXX");
    k.prepare();
    dt = tableOf({"11", "00", "10"});
    s = std::make_unique<TreeStore>();
    run = {};
    lists = {};
    s->RAZz0 = 2;
    s->MaM[1][1] = 1;
    column1Tree();
    RunContext c = ctx();
    checkRows(c);
    oneStepRun2(c);
    oneStepRun3(c);
    EXPECT_EQ(run.nK, 2);
    EXPECT_GE(dt.RAZz, 1);
    EXPECT_LE(dt.RAZz, kMaMSize);
    EXPECT_GE(s->RAZz0, 1);
    EXPECT_LE(s->RAZz0, kMaMSize);
    EXPECT_LE(s->kTRt, NBRANC);
    EXPECT_EQ(lists.result.size(), 2u);
  }
}

}  // namespace
}  // namespace wb
