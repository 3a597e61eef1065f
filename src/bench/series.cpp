/*
 * Maps a "GL" item number to its generator through a fixed table and formats the closing line of a
 * series.
 */
#include "bench/series.h"

namespace wb {

std::optional<Generator> glGenerator(int item) {
  static constexpr Generator kItems[9] = {
      Generator::cteporst, Generator::Nsqrt16,   Generator::Nsqrt32,
      Generator::Nsqrt64,  Generator::Nsqrt128,  Generator::Nsqrt256,
      Generator::Nsqrt512, Generator::Nsqrt1024, Generator::Nsqrt2048};
  // The check guards the array index: -1 and 9 both give nullopt.
  if (item < 0 || item > 8) return std::nullopt;
  return kItems[item];
}

std::string seriesSummary(int32_t sumNOT, int32_t sumEqtRR) {
  return " sumNot2= " + std::to_string(sumNOT) + " sumEqtRR=  " + std::to_string(sumEqtRR);
}

}  // namespace wb
