// "Import function..." on the test bench, driven by the runner as a person uses the File
// menu: functions beyond the drawing reduced beside it, drawable ones drawn, faults named.
#include <gtest/gtest.h>

#include <algorithm>

#include "bench/function_orders.h"
#include "core/binfile.h"
#include "tree_scenario.h"

namespace wb::ui {
namespace {

class BenchImport : public TreeScenarioTest {
 protected:
  void SetUp() override {
    TreeScenarioTest::SetUp();
    startProgram();
  }
  // A function of `bits` bits written as CSV: the class column alone, or with the bits.
  static TruthTable write(const std::string& name, int bits, bool withBits) {
    TruthTable t{bits, std::vector<uint8_t>(size_t{1} << bits)};
    std::string text = "class";
    for (int k = 1; withBits && k <= bits; k++) text += ",x" + std::to_string(k);
    text += "\n";
    for (size_t r = 0; r < t.f.size(); r++) {
      // Bits k and k + bits/2 paired, and a little noise: the order matters.
      bool v = (r * 2654435761u >> 7) % 11 == 0;
      for (int k = 0; k < bits / 2; k++) v |= (r >> k & 1) && (r >> (k + bits / 2) & 1);
      t.f[r] = v;
      text += v ? "1" : "0";
      for (int k = 1; withBits && k <= bits; k++) text += (r >> (k - 1) & 1) ? ",1" : ",0";
      text += "\n";
    }
    EXPECT_TRUE(files::writeText(name, text).ok());
    return t;
  }
  std::string levels(const std::vector<int32_t>& v) {
    std::string out;
    for (size_t k = 0; k < v.size(); k++) out += (k ? " " : "") + std::to_string(v[k]);
    return out + "\n";
  }
  std::string status() { return app().bench.view().status; }
};

TEST_F(BenchImport, LargeFunctionsAreReducedBesideTheDrawing) {
  const TruthTable t = write("f12.csv", 12, false);
  const std::vector<int32_t> want = benchLevelCounts(t);
  int32_t total = 0;
  for (int32_t c : want) total += c;
  EXPECT_EQ(run({"answer f12.csv", "press bench \"Import function...\"", "data levelCount",
                 "data totalNodes", "show bench S="}),
            levels(want) + std::to_string(total) + "\nS= = " + std::to_string(total) + "\n");
  EXPECT_EQ(status().rfind("Function imported from f12.csv. Function of 12 bits: S= ", 0), 0u)
      << status();
  EXPECT_NE(status().find("not drawn"), std::string::npos);

  const VariableOrder best = truthTableExactOrder(t);
  EXPECT_EQ(run({"press bench \"Best order\"", "data bestOrder", "show bench Order"}),
            orderText(best.columns) + "\n" + std::to_string(best.innerNodes) +
                "\nOrder = " + orderText(best.columns) + "\n");
  EXPECT_EQ(status(), "Best order " + orderText(best.columns) + ": " +
                          std::to_string(best.innerNodes) + " inner nodes");
  const VariableOrder sifted = truthTableSiftedOrder(t);
  run({"press bench Sift"});
  EXPECT_EQ(status(), "Sift " + orderText(sifted.columns) + ": " +
                          std::to_string(sifted.innerNodes) + " inner nodes");
  // "ALL " goes back to the bench's order; a File item brings back the generated function.
  EXPECT_EQ(run({"press bench \"ALL \"", "data levelCount"}), levels(want));
  const std::string own =
      run({"press bench \"n-bit n**2 (1-n)\"", "press bench \"ALL \"", "data levelCount"});
  EXPECT_EQ(std::count(own.begin(), own.end(), ' '), 11) << own;  // the bench's twelve levels
  EXPECT_EQ(app().bench.view().order, "6 5 4 3 2 1");
}

// 8 bits with the bits as columns: the table becomes the function, "Number of bits"
// follows, and "ALL " reduces and draws it as the bench's own.
TEST_F(BenchImport, DrawableFunctionsBecomeTheBenchsTable) {
  const TruthTable t = write("f8.csv", 8, true);
  EXPECT_EQ(run({"answer f8.csv", "press bench \"Import function...\"", "show bench RadioGroup1"}),
            "RadioGroup1 = 2\n");
  std::vector<int32_t> want = benchLevelCounts(t);
  want.resize(12, 0);
  EXPECT_EQ(run({"data levelCount"}), levels(want));
  int32_t total = 0;
  for (int32_t c : want) total += c;
  EXPECT_EQ(status(), "Function imported from f8.csv: 8 bits, S= " + std::to_string(total));
  for (int32_t r = 0; r < 256; r++) ASSERT_EQ(app().wb.dt.at(r, 0), t.f[r]) << r;
}

TEST_F(BenchImport, FaultsLeaveTheBenchAsItWas) {
  ASSERT_TRUE(files::writeText("bad.csv", "class\n0\n1\n1\n").ok());
  const std::string before = run({"data levelCount"});
  run({"answer bad.csv", "press bench \"Import function...\""});
  EXPECT_EQ(status(),
            "Could not import bad.csv: 3 rows: a truth table has 2^n rows for n = 2 to 20; the "
            "bench is unchanged");
  run({"answer missing.csv", "press bench \"Import function...\""});
  EXPECT_NE(status().find("the bench is unchanged"), std::string::npos) << status();
  EXPECT_EQ(run({"data levelCount"}), before);
}

}  // namespace
}  // namespace wb::ui
