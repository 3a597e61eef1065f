/*
 * Fits a strength for each feature value so that the moves played become likely against the other
 * candidates of their positions. TrainingSet flattens the positions into parallel arrays indexed
 * by team, and per group into lists of teams and values. trainMm keeps the strengths of teams and
 * the sums of competitions beside the gammas. A group's step reads those sums, rewrites that
 * group's gammas, then refreshes both before the next group is stepped. modelOf hands the result
 * over under the original keys.
 */
#include "patterns/mm_training.h"

#include <algorithm>
#include <cmath>

#include "core/parallel.h"

namespace wb {
namespace {

// Multiplying after each xor makes the hash depend on the group a value stands in. A collision
// costs only time, since the map still compares all values.
struct FeatureHash {
  size_t operator()(const MoveFeatures& f) const {
    uint64_t h = 0x9e3779b97f4a7c15ull;
    for (uint64_t v : f.value) h = (h ^ v) * 0xff51afd7ed558ccdull;
    // Products carry upwards only, so the high half is folded into the low bits.
    return static_cast<size_t>(h ^ (h >> 32));
  }
};

// Team strengths (products of their values' strengths) and competition sums.
struct Strengths {
  std::vector<double> team;
  std::vector<double> total;
};

constexpr int32_t kChunk = 4096;  // competitions per parallel task

// Rebuilds the sums from the team strengths, which must be current. A task writes only its own
// range of totals, so no lock is needed.
void sumCompetitions(const TrainingSet& set, Strengths& s, int threads) {
  s.total.assign(set.positions(), 0.0);
  // Rounded up: 10000 positions make 3 chunks, the last covering 8192..9999.
  const int32_t chunks = static_cast<int32_t>((set.positions() + kChunk - 1) / kChunk);
  parallelTasks(chunks, threads, [&](int32_t c) {
    const size_t end = std::min(set.positions(), static_cast<size_t>(c + 1) * kChunk);
    for (size_t j = static_cast<size_t>(c) * kChunk; j < end; j++) {
      double e = 0;
      for (uint32_t t = set.competitionStart(j); t < set.competitionStart(j + 1); t++)
        e += set.multiplicity(t) * s.team[t];
      s.total[j] = e;
    }
  });
}

// A team starts at 1 and is multiplied by its value in each group it has one in, so gammas 2 and 3
// give 6. Multiplicity stays out of the team's strength and enters only the sums.
Strengths strengthsOf(const TrainingSet& set, const Gammas& gammas, int threads) {
  Strengths s;
  s.team.assign(set.teams(), 1.0);
  for (int g = 0; g < kFeatureGroups; g++) {
    const auto& teams = set.groupTeams(g);
    const auto& values = set.groupValues(g);
    for (size_t k = 0; k < teams.size(); k++) s.team[teams[k]] *= gammas[g][values[k]];
  }
  sumCompetitions(set, s, threads);
  return s;
}

// The step of mmStepGroup on strengths kept current: the group's teams and the
// competition sums follow the new gammas.
void stepGroup(const TrainingSet& set, Gammas& gammas, Strengths& s, int group, bool prior,
               int threads) {
  const auto& teams = set.groupTeams(group);
  const auto& values = set.groupValues(group);
  const size_t n = set.values(group);
  threads = std::max(1, threads);
  // Teams of different chunks can share a value, so each worker adds into its own array and the
  // arrays are joined afterwards.
  std::vector<std::vector<double>> partial(static_cast<size_t>(threads),
                                           std::vector<double>(n, 0.0));
  const int32_t chunk = 1 << 16;
  const int32_t chunks = static_cast<int32_t>((teams.size() + chunk - 1) / chunk);
  parallelTasksOn(chunks, threads, [&](int32_t c, int worker) {
    std::vector<double>& den = partial[static_cast<size_t>(worker)];
    const size_t end = std::min(teams.size(), static_cast<size_t>(c + 1) * chunk);
    for (size_t k = static_cast<size_t>(c) * chunk; k < end; k++) {
      const uint32_t t = teams[k];
      const uint32_t v = values[k];
      // Dividing by the value's own gamma leaves the strength of the team's other values. With
      // strength 6, gamma 2, multiplicity 2 and sum 12 the term is 2 * 3 / 12 = 0.5.
      den[v] +=
          set.multiplicity(t) * (s.team[t] / gammas[group][v]) / s.total[set.competitionOf(t)];
    }
  });
  const auto& wins = set.wins(group);
  // A ratio of 1 leaves the teams of an unchanged value as they are.
  std::vector<double> ratio(n, 1.0);
  for (size_t v = 0; v < n; v++) {
    double den = 0;
    for (const auto& p : partial) den += p[v];
    double num = wins[v];
    if (prior) {
      num += 1;
      den += 2 / (gammas[group][v] + 1);
    }
    // Without the prior, a value that never won keeps its strength; a gamma of 0 would turn the
    // division above into 0 / 0 in the next sweep. With the prior, 3 wins, a denominator of 1 and
    // gamma 1 give (3 + 1) / (1 + 1) = 2.
    if (den > 0 && num > 0) {
      const double updated = num / den;
      ratio[v] = updated / gammas[group][v];
      gammas[group][v] = updated;
    }
  }
  // Runs only after all denominators are read from the old strengths. A team is listed at most
  // once in a group, so no two tasks write the same element.
  parallelTasks(chunks, threads, [&](int32_t c) {
    const size_t end = std::min(teams.size(), static_cast<size_t>(c + 1) * chunk);
    for (size_t k = static_cast<size_t>(c) * chunk; k < end; k++)
      s.team[teams[k]] *= ratio[values[k]];
  });
  sumCompetitions(set, s, threads);
}

}  // namespace

// The next free number is the size of keys_ before the push. keys_, wins_ and index_ must grow
// together for that number to fit all three.
uint32_t TrainingSet::valueIndex(int group, uint64_t key) {
  const auto [it, added] = index_[group].emplace(key, static_cast<uint32_t>(keys_[group].size()));
  if (added) {
    keys_[group].push_back(key);
    wins_[group].push_back(0);
  }
  return it->second;
}

// With 10 teams stored, candidates A, B, A become team 10 with multiplicity 2 and team 11 with 1.
// If the third was played, the winner is team 10, and 12 is stored as the closing bound.
void TrainingSet::addPosition(const std::vector<MoveFeatures>& candidates, size_t played) {
  std::unordered_map<MoveFeatures, uint32_t, FeatureHash> seen;
  seen.reserve(candidates.size() * 2);
  const uint32_t j = static_cast<uint32_t>(winner_.size());
  uint32_t winnerTeam = 0;
  for (size_t i = 0; i < candidates.size(); i++) {
    const auto [it, added] =
        seen.emplace(candidates[i], static_cast<uint32_t>(multiplicity_.size()));
    if (added) {
      multiplicity_.push_back(0);
      competitionOf_.push_back(j);
      for (int g = 0; g < kFeatureGroups; g++) {
        if (candidates[i].value[g] == kNoValue) continue;
        groupTeams_[g].push_back(it->second);
        groupValues_[g].push_back(valueIndex(g, candidates[i].value[g]));
      }
    }
    multiplicity_[it->second]++;
    if (i == played) winnerTeam = it->second;
  }
  winner_.push_back(winnerTeam);
  competitionStart_.push_back(static_cast<uint32_t>(multiplicity_.size()));
  // A win counts once per position, whatever the winner's multiplicity. The lookup finds its key
  // because the loop above registered the values of the played candidate or its duplicate.
  for (int g = 0; g < kFeatureGroups; g++)
    if (candidates[played].value[g] != kNoValue)
      wins_[g][index_[g].at(candidates[played].value[g])] += 1;
}

// Gives the same arrays as adding the other set's positions here one by one. Both bases are taken
// before anything grows: onto 10 teams, the other's team 3 becomes 13.
void TrainingSet::append(const TrainingSet& other) {
  const uint32_t teamBase = static_cast<uint32_t>(multiplicity_.size());
  const uint32_t compBase = static_cast<uint32_t>(winner_.size());
  std::array<std::vector<uint32_t>, kFeatureGroups> renumber;
  for (int g = 0; g < kFeatureGroups; g++) {
    renumber[g].resize(other.keys_[g].size());
    for (size_t v = 0; v < other.keys_[g].size(); v++) {
      renumber[g][v] = valueIndex(g, other.keys_[g][v]);
      wins_[g][renumber[g][v]] += other.wins_[g][v];
    }
    for (size_t k = 0; k < other.groupTeams_[g].size(); k++) {
      groupTeams_[g].push_back(other.groupTeams_[g][k] + teamBase);
      groupValues_[g].push_back(renumber[g][other.groupValues_[g][k]]);
    }
  }
  multiplicity_.insert(multiplicity_.end(), other.multiplicity_.begin(), other.multiplicity_.end());
  for (uint32_t c : other.competitionOf_) competitionOf_.push_back(c + compBase);
  for (uint32_t w : other.winner_) winner_.push_back(w + teamBase);
  // Skips the other's leading 0, which would repeat the last bound here and add an empty position.
  for (size_t j = 1; j < other.competitionStart_.size(); j++)
    competitionStart_.push_back(other.competitionStart_[j] + teamBase);
}

Gammas unitGammas(const TrainingSet& set) {
  Gammas g;
  for (int k = 0; k < kFeatureGroups; k++) g[k].assign(set.values(k), 1.0);
  return g;
}

void mmStepGroup(const TrainingSet& set, Gammas& gammas, int group, bool prior, int threads) {
  Strengths s = strengthsOf(set, gammas, threads);
  stepGroup(set, gammas, s, group, prior, threads);
}

// The winner counts once while the sum counts duplicates: four distinct candidates at unit
// strength give log(1/4), about -1.386.
double meanLogLikelihood(const TrainingSet& set, const Gammas& gammas, int threads) {
  if (set.positions() == 0) return 0;
  const Strengths s = strengthsOf(set, gammas, threads);
  double sum = 0;
  for (size_t j = 0; j < set.positions(); j++) sum += std::log(s.team[set.winner(j)] / s.total[j]);
  return sum / static_cast<double>(set.positions());
}

Gammas trainMm(const TrainingSet& set, const MmOptions& options) {
  Gammas gammas = unitGammas(set);
  Strengths s = strengthsOf(set, gammas, options.threads);
  double last = meanLogLikelihood(set, gammas, options.threads);
  for (int sweep = 1; sweep <= options.maxIterations; sweep++) {
    for (int g = 0; g < kFeatureGroups; g++)
      if (set.values(g) > 0) stepGroup(set, gammas, s, g, options.prior, options.threads);
    double sum = 0;
    for (size_t j = 0; j < set.positions(); j++)
      sum += std::log(s.team[set.winner(j)] / s.total[j]);
    const double now = set.positions() ? sum / static_cast<double>(set.positions()) : 0;
    if (options.progress) options.progress(sweep, now);
    // A fall in the likelihood stops the loop too, and the gammas of that last sweep are kept.
    // Progress is reported before this test, so the final sweep is included.
    if (now - last < options.minGain) break;
    last = now;
  }
  return gammas;
}

MoveModel modelOf(const TrainingSet& set, const Gammas& gammas) {
  MoveModel m;
  for (int g = 0; g < kFeatureGroups; g++)
    for (size_t v = 0; v < set.values(g); v++)
      m.setGamma(g, set.key(g, static_cast<uint32_t>(v)), gammas[g][v]);
  m.trainedPositions = static_cast<int64_t>(set.positions());
  return m;
}

}  // namespace wb
