#pragma once
#include <cstdint>

#include "bittable/bit_table.h"
#include "bittable/table_edits.h"

namespace wb::reference {

// "3 v od 62" as the commands do it, pair by pair, each command a loop over the rows:
// the reference of the bit-parallel pairSweep. Stops after `stopAfter` pairs when it
// is not negative, as a monitor returning false after that pair would.
int32_t literalPairSweep(BitTable& dt, const SweepItems& items, TableOperands& ops,
                         int64_t stopAfter = -1);

}  // namespace wb::reference
