#include "core/experiment_folder.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace wb {

const std::vector<std::string>& experimentFolders() {
  static const std::vector<std::string> folders = {
      "TR",          "TRR",          "RESUL",     "XXX",      "XXX/PR",      "XXX/data",
      "go_0",        "go_0u",        "go_1",      "go_1u",    "BB/001/go_0", "BB/001/go_0u",
      "BB/001/go_1", "BB/001/go_1u", "BB/001/pp", "velmaran", "games",       "video"};
  return folders;
}

const std::vector<std::string>& experimentStartFiles() {
  static const std::vector<std::string> files = {"XXX/MaM.dat", "XXX/PR/MaM.dat",
                                                 "XXX/PR/DTtemp.dat", "XXX/PR/DTDTtemp.dat"};
  return files;
}

std::string makeExperimentFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return folder + " is not a folder";
  for (const std::string& sub : experimentFolders()) {
    fs::create_directories(fs::path(folder) / sub, ec);
    if (ec) return "Could not make " + (fs::path(folder) / sub).string() + ": " + ec.message();
  }
  for (const std::string& name : experimentStartFiles()) {
    const fs::path path = fs::path(folder) / name;
    if (fs::exists(path, ec)) continue;
    std::ofstream created(path, std::ios::binary);
    if (!created) return "Could not make " + path.string();
  }
  fs::current_path(folder, ec);
  if (ec) return "Could not work in " + folder + ": " + ec.message();
  return "";
}

}  // namespace wb
