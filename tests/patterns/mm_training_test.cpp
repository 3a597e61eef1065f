#include "patterns/mm_training.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wb {
namespace {

constexpr FeatureGroup kPattern = FeatureGroup::Pattern3x3;
constexpr FeatureGroup kEdge = FeatureGroup::EdgeDistance;

// A candidate with pattern value `p` (A = 1, B = 2, C = 3) and, when e >= 0, an edge value.
MoveFeatures team(uint64_t p, int e = -1) {
  MoveFeatures f;
  f[kPattern] = p;
  if (e >= 0) f[kEdge] = static_cast<uint64_t>(e);
  return f;
}

double gammaOf(const TrainingSet& set, const Gammas& g, FeatureGroup group, uint64_t key) {
  const int gi = static_cast<int>(group);
  for (size_t v = 0; v < set.values(gi); v++)
    if (set.key(gi, static_cast<uint32_t>(v)) == key) return g[gi][v];
  ADD_FAILURE() << "no value " << key;
  return 0;
}

// Three values A, B, C of one group in four competitions (winner first):
//   {A, B, C} A won;  {B, A} B won;  {C, B} C won;  {A, C} A won.
// Wins: A 2, B 1, C 1. From all strengths 1 the denominators are
//   A: 1/3 + 1/2 + 1/2 = 4/3,  B: 1/3 + 1/2 + 1/2 = 4/3,  C: 1/3 + 1/2 + 1/2 = 4/3,
// so one step gives A = 2 / (4/3) = 1.5, B = C = 1 / (4/3) = 0.75. With the prior
// (one more win, and 2 / (1 + 1) = 1 more below): A = 3 / (7/3) = 9/7, B = C = 6/7.
TrainingSet threeValues() {
  TrainingSet set;
  set.addPosition({team(1), team(2), team(3)}, 0);
  set.addPosition({team(2), team(1)}, 0);
  set.addPosition({team(3), team(2)}, 0);
  set.addPosition({team(1), team(3)}, 0);
  return set;
}

TEST(MmTraining, OneStepMatchesTheHandWorkedExample) {
  const TrainingSet set = threeValues();
  struct Case {
    bool prior;
    double a, b, c;
  } cases[] = {{false, 1.5, 0.75, 0.75}, {true, 9.0 / 7, 6.0 / 7, 6.0 / 7}};
  for (const Case& k : cases) {
    Gammas g = unitGammas(set);
    mmStepGroup(set, g, static_cast<int>(kPattern), k.prior);
    EXPECT_NEAR(gammaOf(set, g, kPattern, 1), k.a, 1e-12) << "prior " << k.prior;
    EXPECT_NEAR(gammaOf(set, g, kPattern, 2), k.b, 1e-12) << "prior " << k.prior;
    EXPECT_NEAR(gammaOf(set, g, kPattern, 3), k.c, 1e-12) << "prior " << k.prior;
  }
}

// Teams of two groups: the other member's strength enters the denominator. Pattern A
// with edge value X (strength 2) against B alone, A+X won:
//   {A+X, B}: E = 2 + 1 = 3, A's share C/E = 2/3;  {A, B} B won: 1/2.
// A: 1 win over 2/3 + 1/2 = 7/6 -> 6/7; B: 1 win over 1/3 + 1/2 = 5/6 -> 6/5.
TEST(MmTraining, TeamMatesScaleTheDenominator) {
  TrainingSet set;
  set.addPosition({team(1, 0), team(2)}, 0);
  set.addPosition({team(2), team(1)}, 0);
  Gammas g = unitGammas(set);
  g[static_cast<int>(kEdge)][0] = 2;
  mmStepGroup(set, g, static_cast<int>(kPattern), false);
  EXPECT_NEAR(gammaOf(set, g, kPattern, 1), 6.0 / 7, 1e-12);
  EXPECT_NEAR(gammaOf(set, g, kPattern, 2), 6.0 / 5, 1e-12);
  EXPECT_EQ(gammaOf(set, g, kEdge, 0), 2.0) << "other groups stay";
}

// Identical candidates of a position are one team with a multiplicity: the step and
// the likelihood are those of the candidates one by one.
TEST(MmTraining, MultiplicityCountsEveryCopy) {
  TrainingSet merged;
  merged.addPosition({team(1), team(2), team(2), team(2)}, 0);
  EXPECT_EQ(merged.teams(), 2u);
  EXPECT_EQ(merged.multiplicity(1), 3u);
  Gammas g = unitGammas(merged);
  EXPECT_NEAR(meanLogLikelihood(merged, g), std::log(0.25), 1e-12);
  // A: 1 win over 1/4 -> 4.
  mmStepGroup(merged, g, static_cast<int>(kPattern), false);
  EXPECT_NEAR(gammaOf(merged, g, kPattern, 1), 4.0, 1e-12);
}

// Training never lowers the likelihood and ends at the maximum, where every value's
// wins equal its expected wins: W_A = sum over competitions of A's share.
TEST(MmTraining, SweepsRaiseTheLikelihoodToAFixedPoint) {
  const TrainingSet set = threeValues();
  std::vector<double> seen;
  MmOptions options;
  options.prior = false;
  options.maxIterations = 500;
  options.minGain = 1e-15;
  options.progress = [&](int, double ll) { seen.push_back(ll); };
  const Gammas g = trainMm(set, options);
  for (size_t i = 1; i < seen.size(); i++) EXPECT_GE(seen[i], seen[i - 1] - 1e-12);
  const double a = gammaOf(set, g, kPattern, 1), b = gammaOf(set, g, kPattern, 2),
               c = gammaOf(set, g, kPattern, 3);
  EXPECT_NEAR(a / (a + b + c) + a / (a + b) + a / (a + c), 2.0, 1e-5);
  EXPECT_NEAR(b / (a + b + c) + b / (a + b) + b / (b + c), 1.0, 1e-5);
  EXPECT_GT(a, b);
}

TEST(MmTraining, AppendRenumbersValues) {
  TrainingSet first, second, joined;
  first.addPosition({team(7), team(8)}, 1);
  second.addPosition({team(9), team(7)}, 0);
  joined.append(first);
  joined.append(second);
  ASSERT_EQ(joined.positions(), 2u);
  const int gi = static_cast<int>(kPattern);
  ASSERT_EQ(joined.values(gi), 3u);
  // Wins by key: 8 once, 9 once, 7 never.
  for (uint32_t v = 0; v < 3; v++)
    EXPECT_EQ(joined.wins(gi)[v], joined.key(gi, v) == 7 ? 0 : 1) << joined.key(gi, v);
  EXPECT_EQ(joined.winner(1), joined.competitionStart(1));
  EXPECT_EQ(joined.competitionOf(joined.competitionStart(1)), 1u);
}

}  // namespace
}  // namespace wb
