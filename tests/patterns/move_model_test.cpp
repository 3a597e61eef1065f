/*
 * Holds MoveModel to its text form and to the probabilities computed from its strengths. One
 * sample model is written out and read back, in memory and through a file, and compared by its
 * text. The refusal test alters that same text and recomputes the check line for most variants, so
 * that the parser and not the check has to refuse them. The model passed in for output must come
 * through a refusal unchanged.
 */
#include "patterns/move_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace wb {
namespace {

// The refusal test searches this model's text for literals such as 3.25, 12345 and large 3 5, so a
// value changed here must be changed there too. The LargePattern key has its top bit set, which a
// signed 64-bit parse could not hold.
MoveModel sampleModel() {
  MoveModel m;
  m.setGamma(0, 0x12345, 3.25);
  m.setGamma(0, 0x1, 0.0625);
  m.setGamma(static_cast<int>(FeatureGroup::LargePattern), 0xfedcba9876543210ull, 17.5);
  m.setGamma(static_cast<int>(FeatureGroup::Pass), 1, 1e-7);
  m.largeRadii = {3, 5};
  m.trainedGames = 12;
  m.trainedPositions = 3456;
  return m;
}

// The text with its check line recomputed, so that the parser itself is exercised.
std::string resealed(const std::string& body) {
  MoveModel any;
  std::string error;
  // The check is FNV-1a 64 of the body; recompute it the way the writer does.
  uint64_t h = 1469598103934665603ull;
  // Bytes are taken as unsigned char: a negative char would be sign-extended and disturb the upper
  // bits of the hash.
  for (unsigned char c : body) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char line[40];
  std::snprintf(line, sizeof line, "check %016llx\n", static_cast<unsigned long long>(h));
  return body + line;
}

std::string bodyOf(const std::string& text) { return text.substr(0, text.rfind("check ")); }

TEST(MoveModelFile, RoundTripKeepsEveryValue) {
  const MoveModel m = sampleModel();
  MoveModel back;
  std::string error;
  ASSERT_TRUE(MoveModel::fromText(m.toText(), back, error)) << error;
  EXPECT_EQ(back.toText(), m.toText());
  // Equal texts would not reveal a field that toText leaves out, hence the direct look at single
  // values.
  EXPECT_EQ(back.gamma(0, 0x12345), 3.25);
  EXPECT_EQ(back.gamma(static_cast<int>(FeatureGroup::LargePattern), 0xfedcba9876543210ull), 17.5);
  EXPECT_EQ(back.gamma(0, 0x999), 1.0) << "an unknown value has strength 1";
  EXPECT_EQ(back.largeRadii, (std::vector<int>{3, 5}));
  EXPECT_EQ(back.trainedGames, 12);
  EXPECT_EQ(back.trainedPositions, 3456);
}

TEST(MoveModelFile, DamagedFilesAreRefusedWhole) {
  const std::string good = sampleModel().toText();
  const std::string body = bodyOf(good);
  // Changes the first match. If the literal is absent, find returns npos and replace throws
  // std::out_of_range, so a changed text format cannot quietly turn a case into a test of the
  // unaltered body.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string b = body;
    b.replace(b.find(from), from.size(), to);
    return resealed(b);
  };
  std::string flipped = good;
  // 3.25 becomes 4.25, still a well-formed number, so the check line is what exposes the change.
  flipped[good.find("3.25")] = '4';
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"a byte changed", flipped},
      {"cut short", good.substr(0, good.size() / 2)},
      {"no check line", body},
      {"other magic", replaced("workbench-move-model 1", "workbench-move-model 2")},
      {"negative gamma", replaced("3.25", "-3.25")},
      {"zero gamma", replaced("3.25", "0")},
      {"gamma not finite", replaced("3.25", "inf")},
      {"gamma with junk", replaced("3.25", "3.25x")},
      {"value not hex", replaced("12345 ", "12g45 ")},
      {"count larger than the lines", replaced("group pattern3x3 2", "group pattern3x3 3")},
      {"count smaller than the lines", replaced("group pattern3x3 2", "group pattern3x3 1")},
      {"groups out of order", replaced("group capture", "group atari")},
      {"radii not increasing", replaced("large 3 5", "large 5 3")},
      {"radius too large", replaced("large 3 5", "large 3 99")},
      {"value twice", replaced("1 0.0625", "12345 0.0625")},
      {"text after the end", resealed(body + "more\n")},
  };
  for (const Case& c : cases) {
    MoveModel m = sampleModel();
    m.setGamma(1, 5, 2.0);  // marks the model so that a change would show
    const std::string before = m.toText();
    std::string error;
    EXPECT_FALSE(MoveModel::fromText(c.text, m, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(m.toText(), before) << c.what << ": a refused file changes nothing";
  }
}

TEST(MoveModelFile, SaveAndLoadThroughAFile) {
  const std::string path = ::testing::TempDir() + "/move_model_test.model";
  std::string error;
  ASSERT_TRUE(sampleModel().save(path, error)) << error;
  MoveModel back;
  ASSERT_TRUE(MoveModel::load(path, back, error)) << error;
  EXPECT_EQ(back.toText(), sampleModel().toText());
  EXPECT_FALSE(MoveModel::load(path + ".missing", back, error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  std::remove(path.c_str());
}

TEST(MoveModel, ProbabilitiesAreNormalisedProducts) {
  MoveModel m;
  m.setGamma(0, 1, 2.0);
  m.setGamma(static_cast<int>(FeatureGroup::EdgeDistance), 0, 3.0);
  MoveFeatures a, b, c;
  a[FeatureGroup::Pattern3x3] = 1;
  a[FeatureGroup::EdgeDistance] = 0;  // 2 x 3 = 6
  b[FeatureGroup::Pattern3x3] = 1;    // 2
  c[FeatureGroup::Pattern3x3] = 42;   // unknown: 1
  // Strengths multiply across groups, and 6 + 2 + 1 = 9 is the divisor. Candidate b has no edge
  // value and gets factor 1 there, whereas edge value 0 in a is a real value with strength 3.
  const std::vector<double> p = moveProbabilities(m, {a, b, c});
  EXPECT_NEAR(p[0], 6.0 / 9, 1e-12);
  EXPECT_NEAR(p[1], 2.0 / 9, 1e-12);
  EXPECT_NEAR(p[2], 1.0 / 9, 1e-12);
}

}  // namespace
}  // namespace wb
