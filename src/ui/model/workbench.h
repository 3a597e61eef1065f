#pragma once
#include "bittable/bit_table.h"
#include "core/rng.h"
#include "trees/tree_store.h"

namespace wb {

// All data of one workbench process: the state of every subsystem. The program
// owns one; every test makes a fresh one.
struct Workbench {
  Rng rng;          // the one random generator of the process
  BitTable dt;      // the bit table
  TreeStore trees;  // tree and treein with their display data
};

}  // namespace wb
