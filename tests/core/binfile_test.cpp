#include "core/binfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "support/file_limit.h"
#include "support/work_dir.h"

namespace wb {

using FilesTest = WorkDirTest;

// writeExisting overwrites from the first byte and keeps what lies beyond the new content: {9, 9}
// over {1, 2, 3, 4, 5} gives {9, 9, 3, 4, 5}. Longer content makes the file grow. writeCreate
// instead leaves exactly the new bytes.
TEST_F(FilesTest, ExistingModeKeepsTheTailAndNeedsTheFile) {
  const FileStatus none = files::writeExisting("a.dat", {1, 2});
  EXPECT_EQ(none.fault, FileFault::missing);
  // The fault missing can come from a read or a write, and this flag tells them apart for the
  // message.
  EXPECT_TRUE(none.writing);
  EXPECT_FALSE(files::exists("a.dat"));
  ASSERT_TRUE(files::writeCreate("a.dat", {1, 2, 3, 4, 5}));
  ASSERT_TRUE(files::writeExisting("a.dat", {9, 9}));
  EXPECT_EQ(bytesOf("a.dat"), (std::vector<uint8_t>{9, 9, 3, 4, 5}));
  ASSERT_TRUE(files::writeExisting("a.dat", {8, 8, 8, 8, 8, 8, 8}));
  EXPECT_EQ(bytesOf("a.dat"), (std::vector<uint8_t>(7, 8)));
  ASSERT_TRUE(files::writeCreate("a.dat", {7}));
  EXPECT_EQ(bytesOf("a.dat"), (std::vector<uint8_t>{7}));
  EXPECT_EQ(namesIn("."), (std::vector<std::string>{"a.dat"}));
  // Empty content is a valid write and leaves an empty file.
  ASSERT_TRUE(files::writeCreate("a.dat", {}));
  EXPECT_TRUE(bytesOf("a.dat").empty());
}

// A name from outside is taken as it is: a backslash is a character of the name, so
// "sub\..\..\x.sgf" is one file in the working folder, never a path out of it. Only
// the program's own names go through localPath.
TEST_F(FilesTest, BackslashesAreCharactersOfTheNameAndMissingFoldersFail) {
  std::filesystem::create_directories("in/sub");
  ASSERT_EQ(::chdir("in"), 0);
  EXPECT_TRUE(files::writeText("sub\\..\\..\\x.sgf", "x\n"));
  EXPECT_TRUE(files::exists("sub\\..\\..\\x.sgf"));
  EXPECT_EQ(namesIn("."), (std::vector<std::string>{"sub", "sub\\..\\..\\x.sgf"}));
  EXPECT_FALSE(files::exists("../x.sgf"));
  std::string text;
  ASSERT_TRUE(files::readText("sub\\..\\..\\x.sgf", text));
  EXPECT_EQ(text, "x\n");
  ASSERT_EQ(::chdir(".."), 0);
  EXPECT_EQ(files::localPath("XXX\\MaMt.txt"), "XXX/MaMt.txt");

  const FileStatus write = files::writeCreate("nowhere/a.dat", {1});
  EXPECT_EQ(write.fault, FileFault::unwritable);
  EXPECT_EQ(write.sysError, ENOENT);
  EXPECT_EQ(write.message(),
            "Could not write nowhere/a.dat: No such file or directory; nothing was written");
  std::vector<uint8_t> bytes{42};
  const FileStatus read = files::read("nowhere/a.dat", bytes);
  EXPECT_EQ(read.fault, FileFault::missing);
  EXPECT_EQ(bytes, std::vector<uint8_t>{42});
}

// Whatever stands where a regular file is expected, a reader returns at once with
// notRegular and a writer leaves it alone.
TEST_F(FilesTest, OnlyRegularFilesAreReadOrReplaced) {
  // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero has no end, so
  // a reader that did not check the file type first would hang here.
  ASSERT_EQ(::mkfifo("fifo.dat", 0600), 0);
  std::filesystem::create_directory("folder.dat");
  ASSERT_EQ(::symlink("/dev/zero", "zero.dat"), 0);
  for (const char* name : {"fifo.dat", "folder.dat", "zero.dat"}) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> bytes{42};
    EXPECT_EQ(files::read(name, bytes).fault, FileFault::notRegular);
    EXPECT_EQ(bytes, std::vector<uint8_t>{42});
    uint64_t size = 5;
    EXPECT_EQ(files::size(name, size).fault, FileFault::notRegular);
    std::string text;
    EXPECT_EQ(files::readText(name, text).fault, FileFault::notRegular);
    EXPECT_EQ(files::writeCreate(name, {1}).fault, FileFault::notRegular);
    EXPECT_EQ(files::writeExisting(name, {1}).fault, FileFault::notRegular);
  }
  struct stat st;
  ASSERT_EQ(::stat("fifo.dat", &st), 0);
  // Replacing by name would have turned the FIFO into a regular file.
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(std::filesystem::is_directory("folder.dat"));
}

// A write cut short by the file size limit (a full disk) keeps the old file whole
// and leaves no temporary file behind, in every mode.
TEST_F(FilesTest, FailedWriteKeepsTheOldFile) {
  const std::vector<uint8_t> old(100, 3);
  const std::vector<uint8_t> large(64 * 1024, 5);
  put("c.dat", old);
  put("e.dat", old);
  put("t.txt", old);
  // Declared outside the block, so that the results can be checked once the size limit no longer
  // applies.
  FileStatus create, existing, text;
  {
    // The limit of 4096 bytes is far below the 65536 to be written but above the 100 of the old
    // files, so the writes fail with EFBIG partway through.
    FileSizeLimit limit(4096);
    create = files::writeCreate("c.dat", large);
    existing = files::writeExisting("e.dat", large);
    text = files::writeText("t.txt", std::string(large.size(), 'x'));
  }
  for (const FileStatus* st : {&create, &existing, &text}) {
    EXPECT_EQ(st->fault, FileFault::unwritable) << st->path;
    EXPECT_EQ(st->sysError, EFBIG) << st->path;
    EXPECT_EQ(bytesOf(st->path), old) << st->path;
  }
  EXPECT_EQ(create.message(), "Could not write c.dat: File too large; the old file is kept");
  EXPECT_EQ(namesIn("."), (std::vector<std::string>{"c.dat", "e.dat", "t.txt"}));
}

// Where no file stood, a failed write does not claim to keep one.
TEST_F(FilesTest, AFailedWriteOfANewFileSaysNothingWasWritten) {
  // The error is the same as in the test above. Only the end of the message differs, because there
  // was no old file.
  FileStatus create, text;
  {
    FileSizeLimit limit(4096);
    create = files::writeCreate("new.dat", std::vector<uint8_t>(64 * 1024, 5));
    text = files::writeText("new.txt", std::string(64 * 1024, 'x'));
  }
  EXPECT_EQ(create.message(), "Could not write new.dat: File too large; nothing was written");
  EXPECT_EQ(text.message(), "Could not write new.txt: File too large; nothing was written");
  EXPECT_TRUE(namesIn(".").empty());
}

TEST_F(FilesTest, ABatchReplacesAllItsFilesOrNone) {
  put("a.dat", {1});
  put("b.dat", {2});
  {
    files::FileBatch batch;
    batch.create("a.dat", {10});
    // The failing entry stands between two good ones, so neither the file staged before it nor the
    // one after it may be changed.
    batch.existing("missing.dat", {20});
    batch.create("b.dat", {30});
    const FileStatus st = batch.commit();
    EXPECT_EQ(st.fault, FileFault::missing);
    EXPECT_EQ(st.path, "missing.dat");
  }
  EXPECT_EQ(bytesOf("a.dat"), std::vector<uint8_t>{1});
  EXPECT_EQ(bytesOf("b.dat"), std::vector<uint8_t>{2});
  {
    files::FileBatch batch;
    batch.create("a.dat", {10});
    batch.existing("b.dat", {30});
    EXPECT_TRUE(batch.commit());
  }
  EXPECT_EQ(bytesOf("a.dat"), std::vector<uint8_t>{10});
  EXPECT_EQ(bytesOf("b.dat"), std::vector<uint8_t>{30});
  {
    // Going out of scope without commit must drop the staged content and leave no file of its own
    // behind.
    files::FileBatch batch;  // staged, never committed
    batch.create("a.dat", {99});
  }
  EXPECT_EQ(bytesOf("a.dat"), std::vector<uint8_t>{10});
  EXPECT_EQ(namesIn("."), (std::vector<std::string>{"a.dat", "b.dat"}));
}

TEST_F(FilesTest, PermissionsLinksAndReadOnlyFiles) {
  // New files get 0666 less the umask, whichever writer makes them.
  const mode_t saved = ::umask(027);
  ASSERT_TRUE(files::writeCreate("new.dat", {1}));
  ASSERT_TRUE(files::writeText("text.dat", "x"));
  ::umask(077);
  ASSERT_TRUE(files::writeCreate("private.dat", {1}));
  ::umask(saved);
  struct stat st;
  ASSERT_EQ(::stat("text.dat", &st), 0);
  // 0666 with the bits of umask 027 taken away is 0640; with 077 it is 0600.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ASSERT_EQ(::stat("private.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat("new.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // Rewriting an existing file keeps the mode it has, here 0644, instead of working out a new one
  // from the umask.
  ASSERT_EQ(::chmod("new.dat", 0644), 0);
  ASSERT_TRUE(files::writeCreate("new.dat", {2}));
  ASSERT_EQ(::stat("new.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  // A link stays a link; the file it names gets the content.
  ASSERT_EQ(::symlink("new.dat", "link.dat"), 0);
  ASSERT_TRUE(files::writeExisting("link.dat", {3}));
  // lstat looks at the link itself, where stat would follow it and report on new.dat.
  ASSERT_EQ(::lstat("link.dat", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(bytesOf("new.dat"), std::vector<uint8_t>{3});

  // A read-only file is not replaced (unless the test runs with every right).
  put("ro.dat", {4});
  // Renaming over a file needs rights on the folder only, so the file's own permission has to be
  // respected separately.
  ASSERT_EQ(::chmod("ro.dat", 0400), 0);
  if (::access("ro.dat", W_OK) != 0) {
    EXPECT_EQ(files::writeCreate("ro.dat", {5}).fault, FileFault::unwritable);
    EXPECT_EQ(bytesOf("ro.dat"), std::vector<uint8_t>{4});
  }
}

TEST_F(FilesTest, ReadsPartsAndSizesOfRegularFiles) {
  put("a.dat", {0, 1, 2, 3, 4, 5});
  uint64_t size = 0;
  ASSERT_TRUE(files::size("a.dat", size));
  EXPECT_EQ(size, 6u);
  std::vector<uint8_t> bytes;
  // Asks for 10 bytes from offset 4 of a 6-byte file and gets the 2 that are left.
  ASSERT_TRUE(files::readAt("a.dat", 4, 10, bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{4, 5}));
  // An offset past the end is no failure: the read succeeds and clears what the vector held.
  ASSERT_TRUE(files::readAt("a.dat", 9, 10, bytes));
  EXPECT_TRUE(bytes.empty());
  ASSERT_TRUE(files::read("a.dat", bytes, 3));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1, 2}));
  // Limits at, around and past the file's size; readAt from an offset likewise.
  struct Limit {
    uint64_t offset;
    size_t most, got;
  } limits[] = {{0, 5, 5}, {0, 6, 6}, {0, 7, 6}, {0, SIZE_MAX, 6}, {2, 4, 4}, {2, 5, 4}, {5, 1, 1}};
  for (const Limit& l : limits) {
    ASSERT_TRUE(l.offset == 0 ? files::read("a.dat", bytes, l.most)
                              : files::readAt("a.dat", l.offset, l.most, bytes));
    ASSERT_EQ(bytes.size(), l.got) << l.offset << " " << l.most;
    // Each byte of the file equals its own offset, so a read that started at the wrong place would
    // show here.
    for (size_t k = 0; k < bytes.size(); k++) EXPECT_EQ(bytes[k], l.offset + k);
  }
  // A file longer than its size says (as the kernel's own files are) is read whole.
  std::string status;
  ASSERT_TRUE(files::readText("/proc/self/status", status));
  EXPECT_NE(status.find("VmRSS"), std::string::npos) << status;
}

TEST(FileStatus, MessagesNameTheFileAndWhatWasKept) {
  struct Case {
    FileStatus st;
    const char* text;
  } cases[] = {
      {{}, ""},
      {FileStatus::readFault(FileFault::missing, "missing.dat", ENOENT),
       "Could not read missing.dat: no such file"},
      {FileStatus::readFault(FileFault::notRegular, "TR/data/DT.dat"),
       "Could not read TR/data/DT.dat: not a regular file"},
      {FileStatus::readFault(FileFault::tooShort, "XXX/tRR.dat", 0, "holds 2 of 20 records"),
       "Could not read XXX/tRR.dat: holds 2 of 20 records"},
      // A folder on the way that is missing is named, with the window and command that
      // make it.
      {FileStatus::writeFault(FileFault::missing, "no-such-folder/MaM.dat", ENOENT),
       "Could not write no-such-folder/MaM.dat: no folder no-such-folder (board window: File "
       "-> \"New experiment folder...\")"},
      {FileStatus::readFault(FileFault::missing, "no-such-folder/MaM.dat", ENOENT),
       "Could not read no-such-folder/MaM.dat: no folder no-such-folder (board window: File "
       "-> \"New experiment folder...\")"},
      {FileStatus::writeFault(FileFault::unwritable, "RESUL/DT.dat", ENOSPC),
       "Could not write RESUL/DT.dat: No space left on device; the old file is kept"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.st.message(), c.text);

  FileReport report;
  EXPECT_TRUE(report.add(FileStatus{}));
  EXPECT_TRUE(report.ok());
  report.add(cases[1].st);
  report.add(cases[4].st);
  EXPECT_EQ(report.message(), std::string(cases[1].text) + " (and 1 more)");
}

// The writer produces 4 + 2 + 1 = 7 bytes. After the i32 and the i16 one byte is left, so the next
// i32 fails and must leave its target at 55. The negative values check that the sign survives at
// both widths.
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
