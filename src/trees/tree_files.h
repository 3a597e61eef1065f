#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bittable/bit_table.h"
#include "bittable/table_files.h"
#include "trees/tree_store.h"

namespace wb {

// Every writer replaces its files whole (see files::FileBatch): a write that fails
// leaves the old files as they were and returns the fault; the "existing" files are
// written only when they exist, their bytes past the new content kept. Every reader
// changes its targets only when it read everything it needs: a missing, irregular or
// short file leaves them as they were and returns the fault. None shows a message.

// The table pairs of the tree window and the generators (layout of writeTableFiles).
inline const TablePaths kXxxTable{"XXX/data/nraRAZz.dat", "XXX/data/DT.dat"};     // "R 14", "W 13"
inline const TablePaths kXxxTable2{"XXX/data/nraRAZz2.dat", "XXX/data/DT2.dat"};  // "n 90"
inline const TablePaths kPrTable{"XXX/PR/nraPR.dat", "XXX/PR/DT_PR.dat"};         // PR set

// A record list: the count file (int32 kTRt) and the records (30 bytes each).
struct RecordPaths {
  std::string count;
  std::string records;
};
inline const RecordPaths kXxxRecords{"XXX/Ntot.dat", "XXX/tRR.dat"};
inline const RecordPaths kPrRecords{"XXX/PR/Ntot.dat", "XXX/PR/tRR.dat"};

namespace treepaths {
inline constexpr const char* kMaM = "XXX/MaM.dat";
inline constexpr const char* kPrMaM = "XXX/PR/MaM.dat";
inline constexpr const char* kMaMt = "XXX/MaMt.txt";
inline constexpr const char* kMaMtp = "XXX/MaMtp.txt";
inline constexpr const char* kDTtemp = "XXX/PR/DTtemp.dat";  // "w DT 93", "r DT 92"
inline constexpr const char* kDTtempRaw = "XXX/PR/DTtemp";   // "del raw I0 (nra)"
inline constexpr const char* kDTDTtemp = "XXX/PR/DTDTtemp.dat";
inline constexpr const char* kResult = "XXX/result.txt";
inline constexpr const char* kTr = "TR";    // trees written by the bit-table window
inline constexpr const char* kTrr = "TRR";  // trees read by the tree window
}  // namespace treepaths

// Highest tree count taken from a NumTr.dat file.
constexpr int32_t kMaxTreeFiles = 1000;

// The 30-byte form of a record: ikTR, nomTR[0..3], iLev, velTR, Nrat.
void encodeRecord(const TreeRecord& rec, std::vector<uint8_t>& out);

// Writes kTRt to the count file and records 0..kTRt-1 (at most NBRANC) to the record
// file, both existing files written together: nothing is written when either is
// missing, and the bytes past the new length keep their old content.
FileStatus writeRecordList(const TreeStore& s, const RecordPaths& paths);

// Reads kTRt from the count file, clipped to 0..NBRANC, then kTRt records from the
// record file, and rebuilds the references of records 0..kTRt-1. A record file
// holding fewer records than the count changes nothing (tooShort). kTR is left to
// the caller.
FileStatus readRecordList(TreeStore& s, const RecordPaths& paths);

// Writes RAZz0, RAZz and the 169 bytes of MaM (177 bytes) to an existing file.
FileStatus writeMaM(const TreeStore& s, int32_t RAZz, const std::string& path);

// Reads RAZz0 into s.RAZz0, RAZz into dt.RAZz and the matrix; both counts are
// clipped to 1..13. The file must hold all 177 bytes.
FileStatus readMaM(TreeStore& s, BitTable& dt, const std::string& path);

// MaM transposed as text: a line per source column j = 1..RAZz0-1, each holding
// MaM[i][j] printed "%2d" for i = 1..RAZz-1, ended by "\n". Both counts are clipped
// to 1..13.
std::string mamText(const TreeStore& s, int32_t RAZz);

// "w83" / "w 88": the file deleted and written anew with mamText.
FileStatus writeMaMText(const TreeStore& s, int32_t RAZz, const std::string& path);

// Writes fileRowWidth(RAZz) bytes of rowTemp (13 while RAZz <= 13) at the start of an
// existing file.
FileStatus writeRowTemp(const TreeStore& s, int32_t RAZz, const std::string& path);

// Reads fileRowWidth(RAZz) bytes into rowTemp (as they are: 9 marks "no test row").
FileStatus readRowTemp(TreeStore& s, int32_t RAZz, const std::string& path);

// "del raw I0 (nra)": when I0 is a row, rowTemp[0..RAZz-1] := row I0 and rowTemp is
// written to XXX/PR/DTtemp (an existing file; its fault goes to *written when given).
// Returns false when I0 is not a row.
bool keepRow(TreeStore& s, const BitTable& dt, int32_t I0, FileStatus* written = nullptr);

// The result list, each line ended by "\r\n", written anew.
FileStatus writeResultText(const std::vector<std::string>& lines, const std::string& path);

// "<folder>/<nnn>.dat" and "<folder>/l<nnn>.dat", nnn zero-padded to three digits.
std::string treeFileName(std::string_view folder, int32_t n);
std::string levelFileName(std::string_view folder, int32_t n);
// "<folder>/NumTr.dat".
std::string treeCountFileName(std::string_view folder);

// Writes <folder>/l<nnn>.dat (int32 NLEV) and <folder>/<nnn>.dat together: the 1024
// int16 node values, then the builder's per-node state bytes as given (1024 in the
// classic layout).
FileStatus writeTreeFiles(const HeapTree& tree, std::span<const uint8_t> nodeState, int32_t NLEV,
                          int32_t n, std::string_view folder = treepaths::kTr);

// Writes <folder>/NumTr.dat holding the number of trees written.
FileStatus writeTreeCount(int32_t count, std::string_view folder = treepaths::kTr);

// Reads NLEV from <folder>/l<nnn>.dat, then the node values and nodeState.size()
// bytes of builder state from <folder>/<nnn>.dat; both files must be whole. NLEV is
// taken as it stands; its users bound it.
FileStatus readTreeFiles(HeapTree& tree, std::span<uint8_t> nodeState, int32_t& NLEV, int32_t n,
                         std::string_view folder = treepaths::kTr);

// The tree window's read from TRR/: L from l<nnn>.dat, clipped to 0..10 so that
// 2^L <= 1024 and stored back; then only the first 2^L node values of <nnn>.dat into
// tree; the other slots keep their content. Both files must hold what is read.
FileStatus readTreeLevels(HeapTree& tree, int32_t& L, int32_t n,
                          std::string_view folder = treepaths::kTrr);

// Reads the tree count of <folder>/NumTr.dat, clipped to 0..kMaxTreeFiles.
FileStatus readTreeCount(int32_t& count, std::string_view folder = treepaths::kTrr);

}  // namespace wb
