/*
 * Checks that board clicks are saved as numbered bitmap frames of the canvas's top-left 400 by 400
 * pixels. A frame is the template's first 54 bytes followed by pixel rows, so the template must be
 * in place before a frame can be written. Some tests call the recorder directly; others send
 * clicks through the board commands and watch view.frameCount and the files on disk. The fixture's
 * tests reach those files by relative path, so they depend on its change of working directory.
 */
#include "board/video_recorder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/board_view.h"
#include "core/binfile.h"
#include "core/text.h"
#include "support/each_command.h"
namespace wb {
namespace {

std::string shippedTemplate() { return std::string(WB_SOURCE_DIR) + "/data/f_400_400.bmp"; }

// Lowest byte first: 0x90, 0x01, 0, 0 gives 144 + 256 = 400. The top byte is widened before the
// shift because a value of 128 or more would not fit a signed int. The caller must make sure that
// at + 3 is inside b.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST(FrameTemplate, ShippedTemplateIsA400By400TwentyFourBitBitmap) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(files::read(shippedTemplate(), bytes));
  // Stops the test before the fixed offsets below are indexed. A row takes 1200 bytes, already a
  // multiple of four, so the bitmap needs no row padding.
  ASSERT_EQ(bytes.size(), 54u + 400u * 400u * 3u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(le32(bytes, 2), bytes.size());
  EXPECT_EQ(le32(bytes, 10), 54u);   // pixels right after the header
  EXPECT_EQ(le32(bytes, 14), 40u);   // info header size
  EXPECT_EQ(le32(bytes, 18), 400u);  // width
  EXPECT_EQ(le32(bytes, 22), 400u);  // positive height: bottom row first
  EXPECT_EQ(bytes[28] | (bytes[29] << 8), 24);
  EXPECT_EQ(le32(bytes, 30), 0u);  // uncompressed
}

// Runs each test in a scratch working directory holding data/ and video/.
class VideoFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/board_video_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    ASSERT_NE(getcwd(oldDir, sizeof oldDir), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    mkdir("data", 0700);
    mkdir("video", 0700);
    std::vector<uint8_t> bytes;
    // Read after the chdir, so WB_SOURCE_DIR must be an absolute path.
    ASSERT_TRUE(files::read(shippedTemplate(), bytes));
    ASSERT_TRUE(files::writeCreate(kFrameTemplate, bytes));
    board.myKoPoint = board.yourKoPoint = {-1, -1};
    view.mouseDeleting = false;
    cmds->toggleBoard19();  // 9 x 9 mode only
  }
  void TearDown() override {
    // Leaves the scratch directory before deleting it, so the next test starts from a valid
    // working directory.
    ASSERT_EQ(chdir(oldDir), 0);
    std::string command = "rm -rf '" + dir + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  // A frame that cannot be read comes back empty, so callers check the size before trusting an
  // offset.
  std::vector<uint8_t> frame(int n) {
    std::vector<uint8_t> bytes;
    (void)files::read(videoFramePath(n), bytes);
    return bytes;
  }
  void touchFrame(int n) { ASSERT_TRUE(files::writeCreate(videoFramePath(n), {1, 2, 3})); }

  std::string dir;
  char oldDir[4096] = {};
  Board board;
  InfluenceField field;
  RasterCanvas canvas{520, 460};
  GameRecord record;
  BoardWindowView view;
  // Members are built in declaration order, so the five objects passed here must stay declared
  // above it.
  BoardCommands commands{board, record, field, canvas, view};
  testing::EachCommand<BoardCommands> cmds{commands, [this] { commands.finishCommand(); }};
};

TEST_F(VideoFrames, FrameCopiesTheHeaderAndWritesRowsBottomUp) {
  std::vector<uint8_t> header(54);
  for (int k = 0; k < 54; k++)
    header[k] = static_cast<uint8_t>(200 + k);  // any header is copied as is
  std::vector<uint8_t> templ = header;
  // The 46 filler bytes must not reach the frame: its byte 54 has to be pixel data, not 9.
  templ.resize(100, 9);
  ASSERT_TRUE(files::writeCreate(kFrameTemplate, templ));
  canvas.setPenStyle(PenStyle::None);
  canvas.setBrushColor(rgb(10, 20, 30));
  canvas.fillRect(0, 0, 1, 1);  // top-left pixel
  canvas.setBrushColor(rgb(40, 50, 60));
  canvas.fillRect(0, 399, 1, 400);  // bottom-left pixel
  canvas.setBrushColor(rgb(70, 80, 90));
  canvas.fillRect(399, 0, 401, 1);  // top-right pixel and one beyond the frame
  ASSERT_TRUE(writeVideoFrame(canvas, 7));
  std::vector<uint8_t> bytes = frame(7);
  ASSERT_EQ(bytes.size(), 54u + 480000u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 54), header);
  auto px = [&](int x, int y) {
    // Pixel (0, 399) starts at byte 54 and (399, 0) at 54 + 478800 + 1197 = 480051, the last three
    // bytes of the file. Blue is stored first, hence the reversed indices.
    size_t at = 54 + static_cast<size_t>(399 - y) * 1200 + x * 3;
    return rgb(bytes[at + 2], bytes[at + 1], bytes[at]);
  };
  EXPECT_EQ(bytes[54], 60);  // first stored byte: blue of the bottom-left pixel
  EXPECT_EQ(px(0, 399), rgb(40, 50, 60));
  EXPECT_EQ(px(0, 0), rgb(10, 20, 30));
  EXPECT_EQ(px(399, 0), rgb(70, 80, 90));
  EXPECT_EQ(px(200, 200), colors::windowFace);
}

TEST_F(VideoFrames, MissingOrShortTemplateWritesNoFrame) {
  // One byte short of a full header.
  ASSERT_TRUE(files::writeCreate(kFrameTemplate, std::vector<uint8_t>(53, 1)));
  EXPECT_FALSE(writeVideoFrame(canvas, 0));
  files::remove(kFrameTemplate);
  EXPECT_FALSE(writeVideoFrame(canvas, 0));
  cmds->mouseDown(MouseButton::Left, 21, 21);
  EXPECT_FALSE(files::exists(videoFramePath(0)));
  EXPECT_EQ(view.frameCount, 0) << "numbers stay without gaps";
  EXPECT_EQ(board.p[0][0], BLACK) << "the click itself still plays";
}

TEST_F(VideoFrames, EachSmallBoardPlacingClickWritesOneFrame) {
  cmds->mouseDown(MouseButton::Left, 21, 21);   // placed
  cmds->mouseDown(MouseButton::Left, 21, 21);   // occupied: still a frame
  cmds->mouseDown(MouseButton::Left, 390, 10);  // off the small board: still a frame
  EXPECT_EQ(view.frameCount, 3);
  for (int n = 0; n < 3; n++) EXPECT_EQ(frame(n).size(), 480054u) << n;
  EXPECT_FALSE(files::exists(videoFramePath(3)));
  // The frame shows the board after the click: the stone at (0,0) is in frame 0 when
  // the board is painted. Here the window paints nothing but the turn indicator,
  // which lies right of the frame, so frames are plain face colour.
  EXPECT_EQ(frame(0)[54 + 399 * 1200], colors::windowFace & 0xFF);

  cmds->toggleMouseDeleting();
  cmds->mouseDown(MouseButton::Left, 21, 21);
  EXPECT_EQ(board.p[0][0], EMPTY);
  EXPECT_EQ(view.frameCount, 3) << "removing clicks write no frame";
  cmds->chooseView(4);
  // Deleting is switched off again, so only the chosen view can keep the next click from writing a
  // frame.
  cmds->toggleMouseDeleting();
  cmds->mouseDown(MouseButton::Left, 21, 21);
  EXPECT_EQ(view.frameCount, 3) << "nor clicks in the second 3D view";
  cmds->mouseDown(MouseButton::Right, 21, 21);
  EXPECT_EQ(view.frameCount, 3) << "nor right clicks";
}

TEST_F(VideoFrames, RecordTogglesAndDeletesFramesUpToTheFirstGap) {
  for (int n : {0, 1, 2, 4}) touchFrame(n);
  view.frameCount = 5;
  // Recording is on by default, so the first toggle turns it off, deletes the frames and restarts
  // the numbering.
  cmds->toggleRecording();
  EXPECT_FALSE(view.record);
  EXPECT_EQ(view.frameCount, 0);
  for (int n : {0, 1, 2}) EXPECT_FALSE(files::exists(videoFramePath(n))) << n;
  EXPECT_TRUE(files::exists(videoFramePath(4))) << "beyond the first missing frame";
  cmds->mouseDown(MouseButton::Left, 21, 21);
  EXPECT_FALSE(files::exists(videoFramePath(0))) << "not recording";
  cmds->toggleRecording();
  EXPECT_TRUE(view.record);
  cmds->mouseDown(MouseButton::Left, 63, 21);
  EXPECT_TRUE(files::exists(videoFramePath(0)));
}

TEST_F(VideoFrames, DeletionStopsAfterTwoThousandFrames) {
  // The inclusive bound makes one file more than the limit, and that last one must survive.
  for (int n = 0; n <= kMaxVideoFrames; n++) touchFrame(n);
  EXPECT_EQ(deleteVideoFrames(), kMaxVideoFrames);
  EXPECT_FALSE(files::exists(videoFramePath(kMaxVideoFrames - 1)));
  EXPECT_TRUE(files::exists(videoFramePath(kMaxVideoFrames)));
  EXPECT_EQ(videoFramePath(kMaxVideoFrames), "video/file" + pad4(kMaxVideoFrames) + ".bmp");
}

}  // namespace
}  // namespace wb
