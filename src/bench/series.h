#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "bench/generators.h"
#include "trees/one_step_run.h"
#include "trees/tree_window_state.h"

namespace wb {

// Items of the tree window's radio group "GL": the generator a series runs.
inline const std::array<const char*, 9> kGLItems = {"",    "16",  "32",   "64",  "128",
                                                    "256", "512", "1024", "2048"};

// Item 0 is "cteporst", items 1..8 are "N sqrt 16" .. "N sqrt 2048"; no item (or
// another number) runs no generator.
std::optional<Generator> glGenerator(int item);
inline std::optional<Generator> glGenerator(SeriesTable t) {
  return glGenerator(static_cast<int>(t));
}

// The leave-one-out series: set by the series commands and never cleared again, so
// from then on every one-step run ends by starting the series timer.
struct SeriesState {
  bool seriesOn = false;
  int32_t rowsDone = 0;  // held-out rows whose run has ended, as the status bar counts them
};

// Items 1 and 3 of "iRRab (3)" make series (a fresh table per held-out row).
inline bool seriesItem(int iRRab) { return iRRab == 1 || iRRab == 3; }
inline bool seriesItem(RunChoice c) { return seriesItem(static_cast<int>(c)); }

// A series goes on while the next test row is a row of the last generated table.
inline bool seriesGoesOn(int32_t I0, int32_t nra) { return I0 < nra; }

// The closing line of a series: " sumNot2= N sumEqtRR=  M".
std::string seriesSummary(int32_t sumNOT, int32_t sumEqtRR);

}  // namespace wb
