#pragma once
#include <optional>
#include <string>

namespace wb {

// The folder of the files the programs ship besides themselves (the Guide's text
// README.md, examples/): PREFIX/share/workbench for a program installed in PREFIX/bin,
// wherever PREFIX is (an unpacked package too); the source folder for a program run
// from its build folder. Nothing when neither holds them.
std::optional<std::string> dataFolder();

// The same for a program at `exe` (a path of the executable), for tests.
std::optional<std::string> dataFolderFor(const std::string& exe);

}  // namespace wb
