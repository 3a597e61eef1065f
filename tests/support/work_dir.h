#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/binfile.h"

namespace wb {

// Runs each test in a fresh temporary working folder with the given subfolders, and
// removes it afterwards. The folder's name holds the process id, so that test runs of
// several checkouts on one machine never share a folder.
class WorkDirTest : public ::testing::Test {
 protected:
  void makeDirs(std::initializer_list<const char*> dirs) {
    for (const char* d : dirs) std::filesystem::create_directories(dir_ / d);
  }
  void SetUp() override {
    old_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test runs of several checkouts on one machine apart.
    std::string name = std::string("wb_") + info->test_suite_name() + "_" + info->name() + "_" +
                       std::to_string(::getpid());
    for (char& ch : name)
      if (ch == '/') ch = '_';
    dir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    if (old_.empty()) return;
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
    old_.clear();
  }
  static std::vector<uint8_t> bytesOf(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!files::read(path, bytes)) bytes.clear();
    return bytes;
  }
  static void put(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(files::writeCreate(path, bytes)) << path;
  }
  // The names in a folder, sorted (temporary files of a failed write would show here).
  static std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::vector<uint8_t> ints(std::initializer_list<int32_t> values) {
    ByteWriter w;
    for (int32_t v : values) w.i32(v);
    return w.bytes();
  }

  std::filesystem::path dir_;
  std::filesystem::path old_;
};

}  // namespace wb
