/*
 * Finds the data folder from the path of the running executable, trying the installed layout first
 * and the source folder only for a program inside the build folder. File system errors lead to an
 * empty answer instead of an exception.
 */
#include "core/data_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace wb {

namespace {

namespace fs = std::filesystem;

// Set by the build for this file alone.
constexpr char kSourceDir[] = WB_SOURCE_DIR;
constexpr char kBuildDir[] = WB_BUILD_DIR;
constexpr char kInstallDataDir[] = WB_INSTALL_DATADIR;  // "share"

bool holdsData(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(folder / "README.md", ec) && fs::is_directory(folder / "examples", ec);
}

// True when `path` lies inside `folder` (both made absolute and normal).
bool isInside(const fs::path& path, const fs::path& folder) {
  const fs::path p = path.lexically_normal(), f = folder.lexically_normal();
  // Compares whole components: /w/build holds /w/build/bin/x but not /w/build2/x. A folder written
  // with a trailing slash ends in an empty component, which the second test lets pass.
  auto [fe, pe] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  return fe == f.end() || (std::next(fe) == f.end() && fe->empty());
}

}  // namespace

std::optional<std::string> dataFolderFor(const std::string& exe) {
  std::error_code ec;
  const fs::path program = fs::weakly_canonical(exe, ec);
  if (ec) return std::nullopt;
  // PREFIX/bin/program -> PREFIX/share/workbench
  const fs::path installed = program.parent_path().parent_path() / kInstallDataDir / "workbench";
  if (holdsData(installed)) return installed.string();
  if (isInside(program, kBuildDir) && holdsData(kSourceDir)) return std::string(kSourceDir);
  return std::nullopt;
}

std::optional<std::string> dataFolder() {
  std::error_code ec;
  // Linux keeps this link to the running executable.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return dataFolderFor(exe.string());
}

}  // namespace wb
