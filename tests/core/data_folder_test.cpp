// Where a program finds the files shipped beside it: below its install prefix wherever
// that is, the source folder from the build folder, nothing elsewhere.
#include "core/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/work_dir.h"

namespace wb {
namespace {

namespace fs = std::filesystem;

using DataFolder = WorkDirTest;

TEST_F(DataFolder, FoundBelowThePrefixOrInTheSourceFolder) {
  const fs::path here = fs::current_path();
  makeDirs({"prefix/bin", "prefix/share/workbench/examples", "half/bin", "half/share/workbench",
            "bare/bin"});
  put("prefix/share/workbench/README.md", {'#'});
  put("half/share/workbench/README.md", {'#'});  // no examples/: not a data folder
  struct Case {
    fs::path exe;
    std::optional<std::string> folder;
  } cases[] = {
      {here / "prefix/bin/workbench", (here / "prefix/share/workbench").string()},
      {here / "prefix/bin/../bin/workbench-cli", (here / "prefix/share/workbench").string()},
      {here / "half/bin/workbench", std::nullopt},
      {here / "bare/bin/workbench", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exe.string());
    EXPECT_EQ(dataFolderFor(c.exe.string()), c.folder);
  }
  // This test runs from the build folder: the source folder holds the Guide's text.
  const std::optional<std::string> own = dataFolder();
  ASSERT_TRUE(own.has_value());
  EXPECT_TRUE(fs::is_regular_file(fs::path(*own) / "README.md"));
  EXPECT_TRUE(fs::is_directory(fs::path(*own) / "examples"));
}

}  // namespace
}  // namespace wb
