/*
 * Lays out a working folder: the subfolders first, then the empty start files that go into them,
 * and last the change of working folder. The first failure returns its text at once and leaves
 * what was made so far; a later call can go on from there.
 */
#include "core/experiment_folder.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/text.h"

namespace wb {

namespace {
// The folders of one numbered folder BB/DDD: its four stock folders and its games.
void addStrictFolders(std::vector<std::string>& folders, int32_t number) {
  const std::string base = "BB/" + pad3(number) + "/";
  for (const char* sub : {"go_0", "go_0u", "go_1", "go_1u", "pp"}) folders.push_back(base + sub);
}
}  // namespace

std::vector<std::string> experimentFolders(int32_t numDir) {
  std::vector<std::string> folders = {
      "TR",    "TR/data", "TRR", "RESUL", "XXX", "XXX/PR",   "XXX/data", "go_0",  "go_0u", "go_1",
      "go_1u", "g0",      "g0u", "g1",    "g1u", "velmaran", "data",     "video", "games"};
  addStrictFolders(folders, 1);
  addStrictFolders(folders, 3);
  folders.push_back("BB/003/p3");
  // 1 and 3 are already in the list and a negative number adds nothing; 7 adds the folders below
  // BB/007.
  if (numDir >= 0 && numDir != 1 && numDir != 3) addStrictFolders(folders, numDir);
  return folders;
}

const std::vector<std::string>& experimentStartFiles() {
  static const std::vector<std::string> files = {
      "XXX/Ntot.dat",    "XXX/tRR.dat",       "XXX/MaM.dat",
      "XXX/PR/Ntot.dat", "XXX/PR/tRR.dat",    "XXX/PR/MaM.dat",
      "XXX/PR/DTtemp",   "XXX/PR/DTtemp.dat", "XXX/PR/DTDTtemp.dat"};
  return files;
}

std::string makeExperimentFolder(const std::string& folder, int32_t numDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return folder + " is not a folder";
  for (const std::string& sub : experimentFolders(numDir)) {
    // Makes missing parents as well, and a folder that already exists is no error.
    fs::create_directories(fs::path(folder) / sub, ec);
    if (ec) return "Could not make " + (fs::path(folder) / sub).string() + ": " + ec.message();
  }
  for (const std::string& name : experimentStartFiles()) {
    const fs::path path = fs::path(folder) / name;
    // Anything by that name (a file with content, a folder, a link) stays as it is.
    if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) continue;
    std::ofstream created(path, std::ios::binary | std::ios::app);
    if (!created) return "Could not make " + path.string();
  }
  // Has to come last: a relative `folder` would lead elsewhere in the steps above once the working
  // folder had changed.
  fs::current_path(folder, ec);
  if (ec) return "Could not work in " + folder + ": " + ec.message();
  return "";
}

}  // namespace wb
