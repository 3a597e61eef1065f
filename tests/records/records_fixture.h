/*
 * Sets up a board, a game record, an influence field and a view in a fresh working folder, joined
 * by the two command objects that act on them. Tests write files, issue commands and then inspect
 * the shared members directly; the helpers turn the record's fixed-size buffers into strings that
 * are easy to compare.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "board/board_view.h"
#include "records/record_commands.h"
#include "support/work_dir.h"

namespace wb::testing {

// The board window's data and its record commands in a fresh working folder.
class RecordsTest : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    board.myKoPoint = board.yourKoPoint = {-1, -1};
    view.record = false;
    // Start game is replaced by a counter, so tests can tell whether and how often a reader ran
    // it.
    commands.setStartGame([this] { startGames++; });
  }

  static void writeFile(const std::string& path, std::string_view text) {
    put(path, std::vector<uint8_t>(text.begin(), text.end()));
  }
  static std::string readFile(const std::string& path) {
    const std::vector<uint8_t> bytes = bytesOf(path);
    return std::string(bytes.begin(), bytes.end());
  }
  std::string entryText() const {
    // strnlen stops at the buffer's size, so the helper stays inside it even if a reader left no
    // terminating NUL.
    return std::string(record.entryText, strnlen(record.entryText, GameRecord::kEntryTextChars));
  }
  // The entries the replay sees: 5 characters at 7k for k below moveCount.
  std::vector<std::string> replayEntries() const {
    std::vector<std::string> out;
    for (int k = 0; k < record.moveCount; k++) out.emplace_back(record.entryAt(k).substr(0, 5));
    return out;
  }
  std::vector<std::string> moveListEntries() const {
    std::vector<std::string> out;
    // moveCount may exceed the slots of moveList, so the loop stops at whichever is smaller.
    for (int k = 0; k < std::min(record.moveCount, GameRecord::kMoveSlots); k++)
      out.emplace_back(record.moveList[k]);
    return out;
  }
  void expectConsistent() const {
    std::string why;
    EXPECT_TRUE(record.checkConsistency(&why)) << why;
    EXPECT_TRUE(board.checkConsistency(&why)) << why;
  }
  int stones() const {
    int n = 0;
    for (auto& column : board.p)
      for (uint8_t c : column) n += c != EMPTY;
    return n;
  }

  Board board;
  GameRecord record;
  InfluenceField field;
  RasterCanvas canvas{880, 640};
  BoardWindowView view;
  // Members are built in the order they are declared. Both command objects refer to those above
  // them, and commands also needs boardCommands, so keep this order.
  BoardCommands boardCommands{board, record, field, canvas, view};
  RecordCommands commands{board, record, field, view, boardCommands};
  int startGames = 0;  // times the readers ran "Start game"
};

}  // namespace wb::testing
