#include "core/binfile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/work_dir.h"

namespace wb {

using FilesTest = WorkDirTest;

TEST_F(FilesTest, ExistingModeKeepsTheTailAndNeedsTheFile) {
  EXPECT_FALSE(files::writeExisting("a.dat", {1, 2}));
  EXPECT_FALSE(files::exists("a.dat"));
  ASSERT_TRUE(files::writeCreate("a.dat", {1, 2, 3, 4, 5}));
  ASSERT_TRUE(files::writeExisting("a.dat", {9, 9}));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(files::read("a.dat", bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{9, 9, 3, 4, 5}));
  ASSERT_TRUE(files::writeCreate("a.dat", {7}));
  ASSERT_TRUE(files::read("a.dat", bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{7}));
  ASSERT_TRUE(files::writeCreate("a.dat", {}));
  ASSERT_TRUE(files::read("a.dat", bytes));
  EXPECT_TRUE(bytes.empty());
}

TEST_F(FilesTest, BackslashNamesAreFolderPathsAndMissingFoldersFailQuietly) {
  std::filesystem::create_directory("XXX");
  EXPECT_TRUE(files::writeText("XXX\\MaMt.txt", "x\n"));
  EXPECT_TRUE(files::exists("XXX/MaMt.txt"));
  EXPECT_FALSE(files::writeCreate("nowhere/a.dat", {1}));
  std::vector<uint8_t> bytes{42};
  EXPECT_FALSE(files::read("nowhere/a.dat", bytes));
  EXPECT_EQ(bytes, std::vector<uint8_t>{42});
}

TEST(ByteReader, ShortInputReadsWhatItHas) {
  ByteWriter w;
  w.i32(-2);
  w.i16(-3);
  w.byte(7);
  std::vector<uint8_t> bytes = w.bytes();
  ByteReader r(bytes);
  int32_t a = 0;
  int16_t b = 0;
  int32_t c = 55;
  EXPECT_TRUE(r.i32(a));
  EXPECT_TRUE(r.i16(b));
  EXPECT_FALSE(r.i32(c));
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, -3);
  EXPECT_EQ(c, 55);
}

}  // namespace wb
