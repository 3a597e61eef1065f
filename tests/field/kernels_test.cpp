/*
 * Checks the kernel tables that weigh a stone's influence on the board points, whether they come
 * from distance decay, zeros or files. Values are first read directly and then seen through the
 * territory counts, which an InfluenceField leaves in its own members. The file cases start from
 * known decay kernels, so a refused load that changed anything would show.
 */
#include "field/kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/binfile.h"
#include "core/stones.h"
#include "support/work_dir.h"

namespace wb {
namespace {

TEST(DistanceDecay, HalvesPerGridStepUpToFourAndIsZeroBeyond) {
  const std::vector<double> k = distanceDecayKernel(19);
  // The last index runs fastest, and the table has 19^4 = 130321 values. Exact comparison works
  // because powers of one half are exact doubles.
  auto at = [&](int x, int y, int i, int j) { return k[((x * 19 + y) * 19 + i) * 19 + j]; };
  EXPECT_EQ(at(9, 9, 9, 9), 1.0);
  EXPECT_EQ(at(9, 9, 10, 9), 0.5);
  EXPECT_EQ(at(9, 9, 10, 10), 0.25);
  EXPECT_EQ(at(9, 9, 13, 9), 0.0625);
  EXPECT_EQ(at(9, 9, 11, 11), 0.0625);
  EXPECT_EQ(at(9, 9, 14, 9), 0.0);
  // Steps are counted along the lines: 3 + 2 = 5 is past the limit of four, although the straight
  // distance is only about 3.6.
  EXPECT_EQ(at(9, 9, 12, 11), 0.0);
  EXPECT_EQ(at(0, 0, 0, 0), 1.0) << "the corner keeps its own point";
  EXPECT_EQ(distanceDecayKernel(9).size(), 6561u);
}

TEST(DistanceDecay, OneStoneClaimsItsDiamondAndTheBestPointIsFourFour) {
  InfluenceField f;
  useDistanceDecayKernels(f);
  uint8_t p[19][19] = {};
  f.bestPoint(p, 1, true, false);
  // Index 4 is the lowest that keeps the whole diamond on the board, since 4 - 4 = 0.
  EXPECT_EQ(f.xB, 4);
  EXPECT_EQ(f.yB, 4);
  p[9][9] = BLACK;
  f.countTerritory(p, true, false);
  // The stone's own point and rings of 4, 8, 12 and 16 points make 41; from (9, 9) none falls off
  // the board.
  EXPECT_EQ(f.blackCount, 41) << "the points within 4 steps";
  p[9][10] = WHITE;
  f.countTerritory(p, true, false);
  EXPECT_LT(f.blackCount, 41);
  useZeroKernels(f);
  f.countTerritory(p, true, false);
  EXPECT_EQ(f.blackCount, 0);
  // Zero kernels make every sum 0, and such a tie counts for White.
  EXPECT_EQ(f.whiteCount, 361);
}

class KernelFiles : public WorkDirTest {
 protected:
  static std::vector<uint8_t> doubles(size_t n, double v) {
    ByteWriter w;
    for (size_t k = 0; k < n; k++) w.f64(v);
    return w.bytes();
  }
};

TEST_F(KernelFiles, LoadTakesExactSizesAndRefusesAnythingElse) {
  const size_t n19 = 130321, n9 = 6561;
  put("good19.dat", doubles(n19, 0.25));
  put("good9.dat", doubles(n9, 0.5));
  put("short19.dat", doubles(n19 - 1, 0.25));
  put("long19.dat", doubles(n19 + 1, 0.25));
  put("odd9.dat", std::vector<uint8_t>(n9 * 8 + 3, 0));
  put("empty.dat", {});
  std::vector<uint8_t> nan = doubles(n9, 1.0);
  double q = std::numeric_limits<double>::quiet_NaN();
  std::memcpy(nan.data() + 8 * 100, &q, 8);
  put("nan9.dat", nan);
  std::vector<uint8_t> inf = doubles(n19, 1.0);
  double i = std::numeric_limits<double>::infinity();
  std::memcpy(inf.data(), &i, 8);
  put("inf19.dat", inf);
  // Non-finite values past the first eight and in the last, odd-numbered place.
  std::vector<uint8_t> tail = doubles(n19, 1.0);
  const double m = -std::numeric_limits<double>::infinity();
  std::memcpy(tail.data() + 8 * (n19 - 1), &m, 8);
  put("tail19.dat", tail);
  std::vector<uint8_t> mid = doubles(n9, 1.0);
  // With two bad values in one file, the message has to name the lower index, 4099.
  std::memcpy(mid.data() + 8 * 4099, &q, 8);
  std::memcpy(mid.data() + 8 * 5000, &i, 8);
  put("mid9.dat", mid);

  // The last field is a part of the expected message. For short19.dat it is the file's size,
  // (130321 - 1) * 8 = 1042560 bytes.
  struct Case {
    const char *k19, *k9, *says;
  } refused[] = {
      {"missing.dat", "good9.dat", "Cannot open"},
      {"good19.dat", "missing.dat", "Cannot open"},
      {"short19.dat", "good9.dat", "1042560 bytes"},
      {"long19.dat", "good9.dat", "holds more"},
      {"good19.dat", "odd9.dat", "9 x 9 kernel"},
      {"good19.dat", "empty.dat", "holds 0 bytes"},
      {"good9.dat", "good19.dat", "19 x 19 kernel"},
      {"good19.dat", "nan9.dat", "not a finite number (value 100)"},
      {"inf19.dat", "good9.dat", "not a finite number (value 0)"},
      {"tail19.dat", "good9.dat", "not a finite number (value 130320)"},
      {"good19.dat", "mid9.dat", "not a finite number (value 4099)"},
      // A 9 x 9 file of the wrong size or missing is refused before the 19 x 19 values
      // are read; a 19 x 19 file of the wrong size still comes first.
      {"inf19.dat", "odd9.dat", "9 x 9 kernel"},
      {"inf19.dat", "missing.dat", "Cannot open the kernel file \"missing.dat\""},
      {"short19.dat", "odd9.dat", "19 x 19 kernel"},
  };
  InfluenceField f;
  useDistanceDecayKernels(f);
  for (const Case& c : refused) {
    const std::string why = loadKernels(f, c.k19, c.k9);
    EXPECT_NE(why.find(c.says), std::string::npos) << c.k19 << " " << c.k9 << ": " << why;
    EXPECT_NE(why.find("Kernels unchanged"), std::string::npos);
    // The decay kernel has 1.0 here and good19.dat has 0.25, so a 19 x 19 table installed before
    // the 9 x 9 file was refused would show.
    EXPECT_EQ(f.kernel19At(9, 9, 9, 9), 1.0) << "kernels unchanged after " << c.k19 << " " << c.k9;
    EXPECT_EQ(f.kernel9At(4, 4, 4, 5), 0.5);
  }
  EXPECT_EQ(loadKernels(f, "good19.dat", "good9.dat"), "");
  // Opposite corners are 36 steps apart, where the decay kernel holds 0, so 0.25 must come from
  // the file.
  EXPECT_EQ(f.kernel19At(0, 0, 18, 18), 0.25);
  EXPECT_EQ(f.kernel9At(8, 8, 0, 0), 0.5);
  uint8_t p[19][19] = {};
  p[0][0] = BLACK;
  f.countTerritory(p, true, false);
  EXPECT_EQ(f.blackCount, 361) << "loaded kernels take part in the sums";
}

TEST_F(KernelFiles, SavedKernelsLoadBackLittleEndian) {
  InfluenceField f;
  useDistanceDecayKernels(f);
  ASSERT_TRUE(saveKernels(f, "k19.dat", "k9.dat"));
  const std::vector<uint8_t> bytes = bytesOf("k19.dat");
  ASSERT_EQ(bytes.size(), 130321u * 8);
  const uint8_t one[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};  // 1.0, low byte first
  EXPECT_EQ(std::memcmp(bytes.data(), one, 8), 0);
  InfluenceField g;
  EXPECT_EQ(loadKernels(g, "k19.dat", "k9.dat"), "");
  EXPECT_EQ(g.kernel19(), f.kernel19());
  EXPECT_EQ(g.kernel9(), f.kernel9());
}

}  // namespace
}  // namespace wb
