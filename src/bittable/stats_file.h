#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "bittable/correlation.h"
#include "core/binfile.h"

namespace wb {

// RESUL/DT.dat: nPos, nNeg, then W entries each of zeroNeg, zeroPos, zeroAll (reals)
// and iVER (int32), then agreePos and agreeNeg, each a W x W int32 matrix written
// row-major and padded with zeros to a block of 2,560,000 bytes. W = max(13, RAZz):
// 13 gives the classic 5,120,372-byte file, 800 is the widest matrix a block holds.
inline constexpr const char* kStatsPath = "RESUL/DT.dat";
inline constexpr int64_t kStatsMatrixBlock = 2560000;

// Size in bytes of the file written with W entries per column block.
int64_t statsFileSize(int32_t W);

// Entries per column block of the file written for a table of RAZz columns.
int32_t statsWidth(int32_t RAZz);

// Replaces the file with the blocks for a table of RAZz columns (entries of iVER past
// its end are written as 0). A write that fails (the folder RESUL missing, a full
// disk) keeps the old file and returns the fault.
FileStatus saveStats(const Correlation& an, int32_t RAZz, std::span<const int32_t> iVER,
                     const std::string& path = kStatsPath);

// Reads the blocks back; W comes from the file size, which must be that of a file
// written with some W in 13..800. Only a complete read changes
// the analysis: the arrays grow to W when needed, entries past W keep their values,
// as do iVER entries past its end. A missing, irregular, short or odd-sized file
// changes nothing and returns the fault.
FileStatus loadStats(Correlation& an, std::span<int32_t> iVER,
                     const std::string& path = kStatsPath);

}  // namespace wb
