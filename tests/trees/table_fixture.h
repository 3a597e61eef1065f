#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "bittable/table_fixture.h"
#include "trees/tree_store.h"

namespace wb {

// A tree store on the heap (it is large) with treein set from slot:value pairs.
inline std::unique_ptr<TreeStore> storeWithTreein(
    std::initializer_list<std::pair<int, int16_t>> slots) {
  auto s = std::make_unique<TreeStore>();
  for (auto [h, v] : slots) s->treein[h] = v;
  return s;
}

}  // namespace wb
