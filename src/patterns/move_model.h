#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "patterns/move_features.h"

namespace wb {

// A generalized Bradley-Terry model of move choice: every feature value has a strength
// (gamma); a candidate's strength is the product of its values' strengths, and the
// probability of playing it is its strength over the sum of all candidates' strengths.
// A value the model does not know has strength 1.
class MoveModel {
 public:
  double gamma(int group, uint64_t value) const;
  void setGamma(int group, uint64_t value, double gamma);
  double strength(const MoveFeatures& f) const;
  const std::unordered_map<uint64_t, double>& values(int group) const { return gammas_[group]; }
  size_t valueCount() const;

  // The diamond radii of the large-pattern group (empty when it has none).
  std::vector<int> largeRadii;
  // Games and positions the model was trained on (kept in the file for the record).
  int64_t trainedGames = 0;
  int64_t trainedPositions = 0;

  // The model file, text of the project's own:
  //   workbench-move-model 1
  //   trained GAMES POSITIONS
  //   large R1 R2 ...            (radii of the large patterns; "large" alone for none)
  //   group NAME COUNT           (for every group, in the order of FeatureGroup)
  //   VALUE GAMMA                (COUNT lines: value in hexadecimal, gamma as %.9g)
  //   end
  //   check HEX                  (FNV-1a 64 of every byte before this line)
  // A file that differs from this layout in any way, carries a gamma that is not a
  // positive finite number or fails its check is refused whole.
  std::string toText() const;
  // Reads a model file's text into `model`; false with `error` set when it is refused
  // (`model` is then left as it was).
  static bool fromText(const std::string& text, MoveModel& model, std::string& error);
  bool save(const std::string& path, std::string& error) const;
  static bool load(const std::string& path, MoveModel& model, std::string& error);

 private:
  std::array<std::unordered_map<uint64_t, double>, kFeatureGroups> gammas_;
};

// Probabilities of the candidates under the model (summing to 1).
std::vector<double> moveProbabilities(const MoveModel& model,
                                      const std::vector<MoveFeatures>& candidates);

}  // namespace wb
