// RESUL/DT.dat, the statistics of the correlation analysis ("Rashifr |2|"). A file of
// a valid size is some megabytes, mostly padding: input byte 0 chooses between the
// input as the whole file and the rest of the input as the start of a file sized for W
// entries (modes below). The read is followed by the scoring that uses it.
#include "bittable/stats_file.h"

#include <unistd.h>

#include <array>

#include "fuzz_support.h"

FUZZ_TARGET {
  using namespace wb;
  constexpr const char* kPath = "RESUL/DT.dat";
  // Mode 1 sizes the file for W = 13..44 entries. The reader takes every width the
  // same way; the widest files (723, 800: tens of megabytes of arrays a run) are left
  // to the unit tests.
  if (size >= 3 && data[0] == 1) {
    const int32_t W = 13 + data[1] % 32;
    fuzz::putFile(kPath, std::string_view(reinterpret_cast<const char*>(data + 3), size - 3));
    if (::truncate(kPath, statsFileSize(W)) != 0) std::abort();
  } else {
    fuzz::putFile(kPath, std::string_view(reinterpret_cast<const char*>(data), size));
  }

  static fuzz::Reused<Correlation> analysis([] {
    Correlation a;
    a.nPos = -7;
    a.agreePosAt(1, 2) = 5;
    return a;
  }());
  Correlation& an = analysis.fresh();
  std::array<int32_t, BitTable::kMaxCols> iVER{};
  iVER.fill(-1);
  const FileStatus st = loadStats(an, iVER);
  if (!st) {
    FUZZ_CHECK(an.width == Correlation::kMinWidth && an.nPos == -7 && an.agreePosAt(1, 2) == 5);
    for (int32_t v : iVER) FUZZ_CHECK(v == -1);
    return;
  }
  FUZZ_CHECK(an.width >= Correlation::kMinWidth && an.width <= BitTable::kMaxCols);
  const size_t cells = static_cast<size_t>(an.width) * an.width;
  FUZZ_CHECK(an.agreePos.size() == cells && an.agreeNeg.size() == cells);
  FUZZ_CHECK(an.zeroPos.size() == static_cast<size_t>(an.width));
  for (int32_t c = an.width; c < BitTable::kMaxCols; c++) FUZZ_CHECK(iVER[c] == -1);
  // The scoring of the stored counts, as "Rashifr |2|" runs it, over the file's width.
  scoreColumns(an, an.width, iVER);
  FUZZ_CHECK(an.Nvih >= 0 && an.Nvih < an.width);
  FUZZ_CHECK(an.Nvih2 >= 0 && an.Nvih2 < an.width && an.Nvih3 >= 0 && an.Nvih3 < an.width);
}
