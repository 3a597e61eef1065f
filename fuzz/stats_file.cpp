// RESUL/DT.dat, the statistics of the correlation analysis ("Rashifr |2|"). A file of
// a valid size is some megabytes, mostly padding: input byte 0 chooses between the
// input as the whole file (0) and the rest of the input as the start of a file sized
// for W = 13 + (bytes 1..2 mod 788) entries (1). The read is followed by the scoring
// that uses it.
#include <unistd.h>

#include <array>

#include "bittable/stats_file.h"
#include "fuzz_support.h"

FUZZ_TARGET {
  using namespace wb;
  constexpr const char* kPath = "RESUL/DT.dat";
  // Mode 1 keeps W small (13..44), mode 2 takes any W up to 800.
  if (size >= 3 && (data[0] == 1 || data[0] == 2)) {
    const int32_t W = 13 + (data[0] == 1 ? data[1] % 32 : (data[1] | (data[2] << 8)) % 788);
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
