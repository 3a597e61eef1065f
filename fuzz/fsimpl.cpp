// fsimpl.dat, the class codes of "cteporst": the text file whole, then the table the
// generator fills from it.
#include "bench/generators.h"
#include "fuzz_support.h"

namespace {

// True when the table holds the classes in column 0 and each row's index in the bits of
// columns 1..8 (checked without coverage: it is the harness's work over every cell).
FUZZ_UNCOVERED bool holdsClassesAndIndices(const wb::BitTable& dt, const wb::GeneratorState& gen) {
  for (int32_t r = 0; r < dt.nra; r++) {
    const uint8_t* row = dt.row(r);
    if (row[0] != (gen.fsimplClass[r] == 3 ? 1 : 0)) return false;
    for (int32_t c = 1; c < dt.RAZz; c++)
      if (row[c] != ((r >> (c - 1)) & 1)) return false;
  }
  return true;
}

FUZZ_UNCOVERED bool classesInRange(const wb::GeneratorState& gen) {
  for (const int8_t v : gen.fsimplClass)
    if (v < -3 || v > 3) return false;
  return true;
}

}  // namespace

FUZZ_TARGET {
  using namespace wb;
  fuzz::putFile("fsimpl.dat", std::string_view(reinterpret_cast<const char*>(data), size));
  static fuzz::Reused<BitTable> table;
  BitTable& dt = table.fresh();
  GeneratorState gen;
  const FileStatus st = fillGenerator(Generator::cteporst, dt, gen);
  FUZZ_CHECK(st.ok() || st.fault == FileFault::tooShort);
  FUZZ_CHECK(classesInRange(gen));
  FUZZ_CHECK(dt.nra == 256 && dt.RAZz == 9 && dt.stride() >= dt.RAZz);
  FUZZ_CHECK(holdsClassesAndIndices(dt, gen));
}
