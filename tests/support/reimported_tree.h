#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bittable/table_exchange.h"
#include "trees/tree_growing.h"

namespace wb {

// The literal reference of the evaluations: the tree the decoding grows from `table` after
// the table has gone out as CSV and come back in as "Import table..." reads it, from a
// fresh analysis with the flags of `flags` (correction, positives only).
inline HeapTree treeOfReimportedTable(const BitTable& table, const Correlation& flags, int32_t NLEV,
                                      bool majority) {
  ParsedTable parsed;
  ImportFault fault;
  EXPECT_TRUE(parseTableText(tableText(table, TableFormat::csv), parsed, fault)) << fault.message();
  BitTable imported;
  applyParsedTable(imported, parsed);
  Correlation an;
  an.correction = flags.correction;
  an.positivesOnly = flags.positivesOnly;
  std::vector<int32_t> iVER(BitTable::kMaxCols, 0);
  auto dec = std::make_unique<TreeDecoding>();
  HeapTree tree{};
  decodeTree(imported, an, iVER, NLEV, tree, *dec, DecodeOptions{.majorityLeaves = majority});
  return tree;
}

}  // namespace wb
