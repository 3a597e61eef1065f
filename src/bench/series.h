#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "bench/generators.h"

namespace wb {

// Items of the tree window's radio group "GL": the generator a series runs.
inline const std::array<const char*, 9> kGLItems = {"",    "16",  "32",   "64",  "128",
                                                    "256", "512", "1024", "2048"};

// Item 0 is "cteporst", items 1..8 are "N sqrt 16" .. "N sqrt 2048"; no item (or
// another number) runs no generator.
std::optional<Generator> glGenerator(int item);

// Which one-step run a tick of Timer1 performs for an item of "iRRab (3)".
enum class StepKind : uint8_t { None, Run2, Run3 };
// 0 or 2: "1 st PR (2) 75"; 1 or 3: "1 st PR (3) 78"; anything else: none.
StepKind stepFor(int iRRab);

// Items 1 and 3 of "iRRab (3)" make series (a fresh table per held-out row).
inline bool seriesItem(int iRRab) { return iRRab == 1 || iRRab == 3; }

// A series goes on while the next test row is a row of the last generated table.
inline bool seriesGoesOn(int32_t I0, int32_t nra) { return I0 < nra; }

// The closing line of a series: " sumNot2= N sumEqtRR=  M".
std::string seriesSummary(int32_t sumNOT, int32_t sumEqtRR);

}  // namespace wb
