// fsimpl.dat, the class codes of "cteporst": the text file whole, then the table the
// generator fills from it.
#include "bench/generators.h"
#include "fuzz_support.h"

FUZZ_TARGET {
  using namespace wb;
  fuzz::putFile("fsimpl.dat", std::string_view(reinterpret_cast<const char*>(data), size));
  static fuzz::Reused<BitTable> table;
  BitTable& dt = table.fresh();
  GeneratorState gen;
  const FileStatus st = fillGenerator(Generator::cteporst, dt, gen);
  FUZZ_CHECK(st.ok() || st.fault == FileFault::tooShort);
  for (int8_t v : gen.fsimplClass) FUZZ_CHECK(v >= -3 && v <= 3);
  FUZZ_CHECK(dt.nra == 256 && dt.RAZz == 9);
  for (int32_t r = 0; r < dt.nra; r++) {
    FUZZ_CHECK(dt.at(r, 0) == (gen.fsimplClass[r] == 3 ? 1 : 0));
    for (int32_t c = 1; c < dt.RAZz; c++) FUZZ_CHECK(dt.at(r, c) == ((r >> (c - 1)) & 1));
  }
}
