// "Import function...": CSV or ARFF text read as a truth table. A table taken has 2^n
// rows of 0/1 classes for n = 2..20; up to 10 bits its diagram's sizes agree in every
// way the bench counts them: the bench's order against its level counts, the exact
// order against the bench's order and sifting, sifting's swaps against a fresh count.
#include "bench/function_orders.h"
#include "fuzz_support.h"

FUZZ_TARGET {
  using namespace wb;
  TruthTable t;
  std::string error;
  if (!parseTruthTable(std::string_view(reinterpret_cast<const char*>(data), size), t, error)) {
    FUZZ_CHECK(!error.empty());
    return;
  }
  FUZZ_CHECK(t.bits >= kMinImportBits && t.bits <= kMaxImportBits);
  FUZZ_CHECK(t.f.size() == size_t{1} << t.bits);
  for (uint8_t c : t.f) FUZZ_CHECK(c <= 1);
  if (t.bits > 10) return;
  const VariableOrder own = truthTableOrderSize(t, benchOrder(t.bits));
  const std::vector<int32_t> levels = benchLevelCounts(t);
  FUZZ_CHECK(levels.size() == static_cast<size_t>(t.bits) + 1);
  for (int k = 2; k < t.bits; k++) FUZZ_CHECK(levels[k] == own.levelNodes[k]);
  const VariableOrder exact = truthTableExactOrder(t), sifted = truthTableSiftedOrder(t);
  FUZZ_CHECK(exact.innerNodes <= own.innerNodes && exact.innerNodes <= sifted.innerNodes);
  FUZZ_CHECK(sifted.innerNodes <= own.innerNodes);
  FUZZ_CHECK(truthTableOrderSize(t, sifted.columns).levelNodes == sifted.levelNodes);
  FUZZ_CHECK(truthTableOrderSize(t, exact.columns).levelNodes == exact.levelNodes);
}
