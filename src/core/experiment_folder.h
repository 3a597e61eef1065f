#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace wb {

// The folders the commands read and write below the working folder: the trees and
// their tables, the runs' logs and matrices, the statistics, the position stock and
// the copies "Read go 000" reads, the game collections, the video frames and their
// template. The strict collection's folders BB/DDD come for DDD = 001 (the start value
// of "NumDir ="), 003 (the folder "Num" renumbers) and `numDir` when it is another one.
std::vector<std::string> experimentFolders(int32_t numDir = 1);
// The files the commands write only when they exist already (the runs' matrices, their
// record lists and special rows): made empty where they are missing.
const std::vector<std::string>& experimentStartFiles();

// "New experiment folder...": makes every folder of experimentFolders(numDir) and every
// missing start file inside `folder` (what is there already is kept as it is) and makes
// `folder` the working folder. Returns the fault, or "" when all went well.
std::string makeExperimentFolder(const std::string& folder, int32_t numDir = 1);

}  // namespace wb
