#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "patterns/features.h"
#include "patterns/game_moves.h"
#include "patterns/mm_training.h"
#include "patterns/move_model.h"

namespace wb {

struct LearnOptions {
  int threads = 1;
  std::vector<int> largeRadii = {3, 4, 5, 6};  // none: no large patterns
  int minPatternCount = 3;                     // plays a large pattern needs to be learned
  MmOptions mm;
  std::function<void(const std::string&)> progress;  // a line of progress
};

// The large patterns played at least `minCount` times in the games.
std::unordered_set<uint64_t> harvestLargePatterns(const std::vector<GameMoves>& games,
                                                  const std::vector<int>& radii, int minCount,
                                                  int threads);
// The competitions of every position of the games (in game order).
TrainingSet trainingSetOf(const std::vector<GameMoves>& games, const std::vector<int>& radii,
                          const std::unordered_set<uint64_t>* known, int threads);
// Harvests the patterns, builds the training set and runs MM.
MoveModel learnMoveModel(const std::vector<GameMoves>& games, const LearnOptions& options);

// Accuracy of a move predictor over games.
struct PhaseRates {
  int64_t positions = 0;
  double top1 = 0, top5 = 0, top10 = 0;  // counts (fractional on ties)
};
struct PredictionReport {
  int64_t positions = 0;
  double top1 = 0, top5 = 0, top10 = 0;  // counts
  double logEvidence = 0;                // sum of log p(move played)
  std::vector<PhaseRates> phases;        // moves 1-50, 51-100, ...
  static constexpr int kPhaseMoves = 50;
  void add(int moveIndex, double hit1, double hit5, double hit10);
  void merge(const PredictionReport& other);
};
// Where the move played ranks among the probabilities: the share of a random order of
// equal probabilities in which it is among the first k, for k = 1, 5, 10.
void rankCredit(const std::vector<double>& p, size_t played, double& hit1, double& hit5,
                double& hit10);
PredictionReport predictGames(const MoveModel& model, const std::vector<GameMoves>& games,
                              int threads);

// The board's candidates under the model, in its large patterns' terms.
class ModelPolicy {
 public:
  explicit ModelPolicy(const MoveModel& model);
  // Probabilities of every legal point and the pass (points as candidatesOf gives them);
  // `recent`, when given, replaces the board's own last two moves.
  void evaluate(const GoBoard& board, std::vector<int>& points, std::vector<double>& p,
                const RecentMoves* recent = nullptr);

 private:
  const MoveModel& model_;
  std::unordered_set<uint64_t> known_;
};

}  // namespace wb
