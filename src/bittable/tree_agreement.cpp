/*
 * Counts a table's used rows for which two heap trees give equal answers, from 0 to usedRows().
 */
#include "bittable/tree_agreement.h"

namespace wb {

int32_t rowsAnsweredAlike(const BitTable& dt, const HeapTree& a, const HeapTree& b) {
  int32_t alike = 0;
  for (int32_t r = 0; r < dt.usedRows(); r++)
    alike += heapTreeAnswer(a, dt.row(r), dt.stride(), dt.RAZz) ==
             heapTreeAnswer(b, dt.row(r), dt.stride(), dt.RAZz);
  return alike;
}

}  // namespace wb
