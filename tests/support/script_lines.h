#pragma once
#include <fstream>
#include <string>
#include <vector>

namespace wb::testing {

// The lines of a script file, for running an example through the runner.
inline std::vector<std::string> scriptLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace wb::testing
