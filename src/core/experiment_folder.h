#pragma once
#include <optional>
#include <string>
#include <vector>

namespace wb {

// The folders the commands read and write below the working folder: the tree files,
// the runs' logs and matrices, the statistics, the position stock and its collections,
// the game records and the video frames.
const std::vector<std::string>& experimentFolders();
// The files the commands write only when they exist already (the runs' matrices and
// their row files): made empty where they are missing.
const std::vector<std::string>& experimentStartFiles();

// "New experiment folder...": makes every folder of experimentFolders() and every
// missing start file inside `folder` (what is there already is kept as it is) and makes
// `folder` the working folder. Returns the fault, or "" when all went well.
std::string makeExperimentFolder(const std::string& folder);

}  // namespace wb
