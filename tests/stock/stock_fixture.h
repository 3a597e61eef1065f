#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "board/board_view.h"
#include "core/text.h"
#include "records/record_commands.h"
#include "stock/stock_commands.h"
#include "stock/stock_files.h"
#include "support/work_dir.h"

namespace wb::testing {

// The board window's data, its record and stock commands, in a fresh working folder.
class StockTest : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    board.myKoPoint = board.yourKoPoint = {-1, -1};
    boardView.record = false;
    records.setStartGame([this] { startGames++; });
  }

  void makeStockDirs() { makeDirs({"go_0", "go_0u", "go_1", "go_1u"}); }
  void makeBBDirs(int numDir) {
    const std::string d = "BB/" + pad3(numDir);
    makeDirs({(d + "/pp").c_str(), (d + "/go_0").c_str(), (d + "/go_0u").c_str(),
              (d + "/go_1").c_str(), (d + "/go_1u").c_str()});
  }
  static void writeText(const std::string& path, std::string_view text) {
    put(path, std::vector<uint8_t>(text.begin(), text.end()));
  }

  // A velmaran game file: the long names of the entries, a result word and four words.
  static std::string velmaranText(const std::vector<std::string>& entries,
                                  std::string_view result) {
    std::string text = "(;GM[1] Comment[" + std::string(result) + "] one two three four\n";
    for (const std::string& e : entries)
      text += (e[0] == 'B' ? "Black" : "White") + e.substr(1) + "\n";
    return text + ")\n";
  }
  // A strict game file: a header word, then the result and every node in one word.
  static std::string strictText(const std::vector<std::string>& entries, std::string_view result) {
    std::string word = "RE[" + std::string(result) + "]";
    for (const std::string& e : entries) word += ";" + e;
    return "(;GM[1]SZ[19] PB[x] " + word + ")\n";
  }

  // Ntek typed into Edit4, and the result of the record read before.
  void setGame(int32_t Ntek, uint8_t whiteWonBefore) {
    stock.typeNumber(StockNumber::Ntek, std::to_string(Ntek));
    record.whiteWon = whiteWonBefore;
  }

  // Timer3 ticks until it goes off (at most `max`).
  int runTimer3(int max = 5000) {
    int ticks = 0;
    while (writing.stepping && ticks < max) {
      stock.stepWriting();
      ticks++;
    }
    return ticks;
  }
  // Runs Timer3 and Timer4 as the window would until both are off.
  void runBatch(int max = 100000) {
    for (int n = 0; n < max && (writing.stepping || writing.nextGameDue); n++) {
      if (writing.stepping)
        stock.stepWriting();
      else
        stock.startNextBatchGame();
    }
  }
  void runFolder(int max = 100000) {
    for (int n = 0; n < max && writing.folder.running; n++) stock.folderTick();
  }

  std::string entryText() const {
    return std::string(record.entryText, strnlen(record.entryText, GameRecord::kEntryTextChars));
  }

  Board board;
  GameRecord record;
  InfluenceField field;
  RasterCanvas canvas{880, 640};
  BoardWindowView boardView;
  BoardCommands boardCommands{board, record, field, canvas, boardView};
  RecordCommands records{board, record, field, boardView, boardCommands};
  StockState data;
  StockWriting writing;
  StockShown shown;
  StockCommands stock{data,  writing, shown,     board,         record,
                      field, canvas,  boardView, boardCommands, records};
  int startGames = 0;  // times the readers ran "Start game"
};

}  // namespace wb::testing
