/*
 * Shows the game record as a list with its marked stretches in red and bold, next to the entry
 * number, counts and comment labels. The record stores marks as positions in one continuous text,
 * whereas the list wants ranges within single lines; lineRanges() converts between the two. show()
 * rebuilds the list when lines or ranges differ from what it holds, and the one handler passes a
 * typed entry number to the board commands.
 */
#include "ui/model/board/record_panel.h"

#include <algorithm>

namespace wb::ui {

void RecordPanel::layout(std::vector<ControlSpec>& rows) {
  using K = ControlKind;
  rows.insert(rows.end(),
              {
                  {.name = "Label20",
                   .kind = K::Label,
                   .caption = "N(tot)=",
                   .geo = {510, 8, 50, 20},
                   .buddy = "Label21"},
                  {.name = "Label21", .kind = K::Label, .caption = "0", .geo = {560, 8, 50, 20}},
                  {.name = "EntryCaption",
                   .kind = K::Label,
                   .caption = "Entry:",
                   .geo = {612, 8, 40, 20},
                   .buddy = "Edit6"},
                  {.name = "Edit6", .kind = K::Edit, .caption = "-1", .geo = {652, 6, 56, 22}},
                  {.name = "Label8", .kind = K::Label, .caption = "X", .geo = {724, 8, 40, 20}},
              });
  // Creates Label13 to Label17 at x = 510, 550, 590, 630 and 670. The constructor builds the same
  // names in the same order, so the count of 5 has to agree here, there and in show().
  for (int k = 0; k < 5; k++)
    rows.push_back({.name = "Label" + std::to_string(13 + k),
                    .kind = K::Label,
                    .caption = "+",
                    .geo = {510 + 40 * k, 32, 36, 20}});
  rows.push_back({.name = "RichEdit1", .kind = K::RichList, .geo = {510, 58, 200, 346}});
}

RecordPanel::RecordPanel(Window& window, const GameRecord& record, BoardWindowView& view,
                         BoardCommands& commands)
    : Panel(window),
      record_(record),
      view_(view),
      list_(control("RichEdit1")),
      moveCount_(control("Label21")),
      edit6_(control("Edit6")),
      whiteWon_(control("Label8")) {
  for (int k = 0; k < 5; k++) comments_.push_back(&control("Label" + std::to_string(13 + k)));
  bind({{"Edit6", [this, &commands] { commands.typeEntryIndex(edit6_.text()); }}});
}

std::vector<RichRange> lineRanges(const GameRecord& record) {
  std::vector<RichRange> ranges;
  for (const MarkedRange& m : record.marks) {
    int64_t offset = 0;
    // The cast stands before the addition, so the end of the mark is computed in 64 bits.
    const int64_t m0 = m.start, m1 = static_cast<int64_t>(m.start) + m.length;
    for (size_t i = 0; i < record.lines.size(); i++) {
      const int64_t length = static_cast<int64_t>(record.lines[i].size());
      const int64_t s = std::max(m0, offset), e = std::min(m1, offset + length);
      // This drops empty overlaps: lines that end before the mark, a mark of length zero, or one
      // that covers nothing but a line end.
      if (s < e)
        ranges.push_back({.line = static_cast<int>(i),
                          .start = static_cast<int>(s - offset),
                          .length = static_cast<int>(e - s),
                          .color = colors::red,
                          .bold = true});
      offset += length + 2;
      // Later lines begin at or beyond the end of the mark, so they cannot overlap it.
      if (offset >= m1) break;
    }
  }
  return ranges;
}

void RecordPanel::show() {
  const std::vector<RichRange> ranges = lineRanges(record_);
  // Colour and weight are left out of the comparison because lineRanges() gives every range the
  // same ones. If that changes, they have to be compared here too.
  auto sameRanges = [&] {
    if (list_.ranges().size() != ranges.size()) return false;
    for (size_t i = 0; i < ranges.size(); i++) {
      const RichRange &x = list_.ranges()[i], &y = ranges[i];
      if (x.line != y.line || x.start != y.start || x.length != y.length) return false;
    }
    return true;
  };
  if (list_.lines() != record_.lines || !sameRanges()) {
    // The lines go in first because the ranges refer to them by index.
    list_.setLines(record_.lines);
    for (const RichRange& r : ranges) list_.addRange(r);
  }
  showText(moveCount_, view_.moveCountText);
  showText(edit6_, view_.entryIndexText);
  showText(whiteWon_, view_.whiteWonText);
  for (int k = 0; k < 5; k++) showText(*comments_[k], view_.comments[k]);
}

}  // namespace wb::ui
