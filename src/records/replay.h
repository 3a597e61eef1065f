#pragma once
#include <cstdint>
#include <string_view>

#include "board/board.h"
#include "board/game_record.h"
#include "field/influence_field.h"

namespace wb {

// What a line of the record list names: the colour of its letter at offset 0 (BLACK for
// "B", WHITE for "W", EMPTY for any other letter or an empty line) and the point of its
// coordinate letters at offsets 2 and 3, 'a' + index; a = b = -1 when a letter is
// missing or gives a point off the board (a pass entry, say).
struct EntryMove {
  uint8_t color = EMPTY;
  int a = -1;  // first index (column)
  int b = -1;  // second index (row)
  bool hasPoint() const { return a >= 0; }
};
EntryMove readEntryMove(std::string_view entry);

// "+1" on the data: the previous entry goes back to black, entry entryIndex + 1 is
// shown red and bold and played from entryText: "W" puts a white stone (White just
// moved, so blackToMove = 1), "B" a black one (blackToMove = 0), over whatever the
// point holds; the opponent's dead stones are removed and the stone's kernel19 added
// (Black) or subtracted (White) over the field points with both indices below 9.
// Then the territory counts and the best point are recomputed for the board modes.
//
// An entry that is not wholly inside entryText (fewer than its 5 characters there),
// whose colour letter is neither "B" nor "W", or whose letters give a point off the
// board (a pass entry, say) is not played: the board, the turn and the field stay as
// they were. Returns whether a stone was placed.
bool playNextEntry(Board& board, GameRecord& record, InfluenceField& field, bool mode19,
                   bool mode9);

// The replay interval after "+" (x 1.5) and "-" (x 0.6666666666666666667), truncated
// and kept between 1 ms and the largest interval a timer takes.
int32_t slowerInterval(int32_t interval);
int32_t fasterInterval(int32_t interval);

}  // namespace wb
