#pragma once
#include <cstdint>

#include "bench/generators.h"
#include "bittable/bit_table.h"
#include "core/rng.h"
#include "trees/tree_store.h"

namespace wb {

// The tree window's settings a tail reads.
struct TailSettings {
  int32_t I0 = -1;        // held-out test row (below 0: none)
  int32_t I1 = -1;        // rows to remove at random (below 0: none)
  bool estNOT3 = false;   // "estNOT3": the 512-row generators invert column 3
  bool testNEBR = false;  // "test NE BR": the test row stays in the table
};

// What a tail did, for the window to show.
struct TailResult {
  bool testRow = false;  // a test row was copied into rowTemp and the PR files written
  int32_t removed = 0;   // rows removed at random
  FileReport files;      // faults of the files read and written (fsimpl.dat, the PR files)
};

// A test row must lie below the table's classic capacity of 2048 rows; a larger I0
// is treated as no test row.
constexpr int32_t kTestRowLimit = BitTable::NRAMA;

// True when the generator's full tail inverts column 3 (always for "N sqrt 1024" and
// "N sqrt 2048", for "N sqrt 512" and "9-512" while "estNOT3" is checked).
bool invertsColumn3(Generator g, bool estNOT3);

// The tail after the fill, without its drawing. Short tail ("N sqrt 16", "N sqrt
// 256"): RAZz0 := RAZz. Full tail: column 3 inverted where due; I1 rows removed at
// random (r = rand() mod nra; removal stops when one row is left); with a test row
// (0 <= I0 < 2048) rowTemp[0..RAZz-1] := row I0, written to XXX/PR/DTtemp.dat (an
// existing file) and read back, the row deleted unless "test NE BR" is checked or
// I0 >= nra, then XXX/PR/nraPR.dat and DT_PR.dat written; without one rowTemp's
// first RAZz bytes become 9 and rowTemp is written into an existing
// XXX/PR/DTDTtemp.dat (nothing is created). Then RAZz0 := RAZz.
TailResult applyTail(Generator g, BitTable& dt, TreeStore& s, Rng& rng, const TailSettings& t);

// A generator command of the tree window without its drawing: fill, then tail.
TailResult runGenerator(Generator g, BitTable& dt, TreeStore& s, GeneratorState& gen, Rng& rng,
                        const TailSettings& t);

}  // namespace wb
