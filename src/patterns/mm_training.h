#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "patterns/move_features.h"
#include "patterns/move_model.h"

namespace wb {

// Positions of training games as competitions between teams of feature values: every
// candidate of a position is a team, the move played is the winner. Identical
// candidates of one position are kept once with their multiplicity. Values are
// numbered densely per group in the order they are first seen.
class TrainingSet {
 public:
  static constexpr uint32_t kNone = ~uint32_t{0};

  // Adds a position; `played` indexes the candidate that was played.
  // Precondition: played < candidates.size().
  void addPosition(const std::vector<MoveFeatures>& candidates, size_t played);
  // Appends another set's positions (its values renumbered into this set's).
  void append(const TrainingSet& other);

  size_t positions() const { return competitionStart_.size() - 1; }
  size_t teams() const { return multiplicity_.size(); }
  size_t values(int group) const { return keys_[group].size(); }
  uint64_t key(int group, uint32_t value) const { return keys_[group][value]; }
  // Times the value was in the winning team.
  const std::vector<double>& wins(int group) const { return wins_[group]; }

  // The teams of position j: [competitionStart(j), competitionStart(j + 1)).
  uint32_t competitionStart(size_t j) const { return competitionStart_[j]; }
  uint32_t winner(size_t j) const { return winner_[j]; }
  uint32_t multiplicity(uint32_t team) const { return multiplicity_[team]; }
  uint32_t competitionOf(uint32_t team) const { return competitionOf_[team]; }
  // Teams that have a value in `group`, with that value, in increasing team order.
  const std::vector<uint32_t>& groupTeams(int group) const { return groupTeams_[group]; }
  const std::vector<uint32_t>& groupValues(int group) const { return groupValues_[group]; }

 private:
  uint32_t valueIndex(int group, uint64_t key);

  std::array<std::vector<uint64_t>, kFeatureGroups> keys_;
  std::array<std::unordered_map<uint64_t, uint32_t>, kFeatureGroups> index_;
  std::array<std::vector<double>, kFeatureGroups> wins_;
  std::array<std::vector<uint32_t>, kFeatureGroups> groupTeams_;
  std::array<std::vector<uint32_t>, kFeatureGroups> groupValues_;
  std::vector<uint32_t> competitionStart_{0};
  std::vector<uint32_t> winner_;
  std::vector<uint32_t> multiplicity_;
  std::vector<uint32_t> competitionOf_;
};

// Strengths per group and dense value, as the MM iterations hold them.
using Gammas = std::array<std::vector<double>, kFeatureGroups>;

struct MmOptions {
  int maxIterations = 40;  // sweeps over all groups
  double minGain = 1e-5;   // stop when a sweep raises the mean log-likelihood less
  bool prior = true;       // one virtual win and one virtual loss against strength 1
  int threads = 1;
  // Called after every sweep with its number and the mean log-likelihood per position.
  std::function<void(int sweep, double meanLogLikelihood)> progress;
};

// Every value's strength 1.
Gammas unitGammas(const TrainingSet& set);
// One minorization-maximization step for the values of one group, all at once (no
// team holds two values of a group):
//   gamma_i <- (W_i + prior) / (sum_j sum_{teams t of j holding i} m_t C_t / E_j + prior')
// where W_i counts the wins of i, C_t is the product of the strengths of t's other
// values, E_j the sum of the strengths of all teams of competition j, and the prior is
// one win and one loss against a team of strength 1 (adding 1 above, 2 / (gamma_i + 1)
// below).
void mmStepGroup(const TrainingSet& set, Gammas& gammas, int group, bool prior, int threads = 1);
// Mean over positions of log(strength of the winner / sum of strengths).
double meanLogLikelihood(const TrainingSet& set, const Gammas& gammas, int threads = 1);
// Runs sweeps of mmStepGroup over every group until the gain is below minGain.
Gammas trainMm(const TrainingSet& set, const MmOptions& options);
// The strengths as a model (values keyed as the features give them).
MoveModel modelOf(const TrainingSet& set, const Gammas& gammas);

}  // namespace wb
