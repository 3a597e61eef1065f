// The JSON and text forms of a tree ("Export JSON...", "Export text...") read from any
// text: a text read as a tree writes out again in both forms, and those read back into
// the same tree on every slot the answering walk reaches.
#include "core/tree_codes.h"
#include "fuzz_support.h"
#include "trees/tree_export.h"

FUZZ_TARGET {
  using namespace wb;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (bool json : {true, false}) {
    HeapTree tree{};
    std::string error;
    const bool ok =
        json ? readHeapTreeJson(text, tree, error) : readHeapTreeText(text, tree, error);
    if (!ok) {
      FUZZ_CHECK(!error.empty());
      continue;
    }
    const int32_t RAZz = 800;  // every column the bit table can hold
    HeapTree reachable{};
    for (const ExportNode& n : exportNodes(tree, RAZz, SlotRows{}))
      reachable[n.slot] = tree[n.slot];
    for (bool asJson : {true, false}) {
      HeapTree back{};
      const std::string out =
          asJson ? heapTreeJson(tree, "t", RAZz, SlotRows{}) : heapTreeText(tree, RAZz, SlotRows{});
      FUZZ_CHECK(asJson ? readHeapTreeJson(out, back, error) : readHeapTreeText(out, back, error));
      FUZZ_CHECK(back == reachable);
    }
  }
}
