/*
 * Lays out the flip series part of the test bench and connects it to the TestBench that runs the
 * series. "Do" starts a series, each Timer2 event then runs one step, and "Stop series" ends it;
 * "Begin" and "End" show and hide the group. The steps change the BenchView, and show() carries
 * the log, fields, counters and timer state from there to the controls.
 */
#include "ui/model/bench/series_panel.h"

namespace wb::ui {

namespace {

using K = ControlKind;

// Counters of the group "Timer": rows Not/Eq/Yes, columns total, d0, d1.
constexpr const char* kCounterRows[3] = {"Not =", "Eq =", "Yes ="};

// k is 3 * row + column, from 0 to 8; layout() and the constructor share this function so that
// their names match.
std::string counterName(int k) { return "LabelCount" + std::to_string(k); }

}  // namespace

// The group starts hidden below the canvas, which ends at 432. Positions inside it count from the
// group's corner.
void SeriesPanel::layout(std::vector<ControlSpec>& rows) {
  rows.insert(rows.end(), {
                              {.name = "GroupTimer",
                               .kind = K::Group,
                               .caption = "Timer",
                               .geo = {4, 436, 816, 256},
                               .visible = false},
                              {.name = "RichEdit1",
                               .kind = K::RichList,
                               .parent = "GroupTimer",
                               .geo = {8, 20, 420, 228}},
                              {.name = "NCheckCaption",
                               .kind = K::Label,
                               .caption = "N check =",
                               .parent = "GroupTimer",
                               .geo = {440, 24, 70, 18},
                               .buddy = "Edit3"},
                              {.name = "Edit3",
                               .kind = K::Edit,
                               .caption = "30",
                               .parent = "GroupTimer",
                               .geo = {512, 22, 60, 22}},
                              {.name = "Edit4",
                               .kind = K::Edit,
                               .caption = "-1",
                               .parent = "GroupTimer",
                               .geo = {440, 52, 60, 22}},
                              {.name = "LabelEdit4",
                               .kind = K::Label,
                               .caption = "-1",
                               .parent = "GroupTimer",
                               .geo = {512, 54, 60, 18}},
                              {.name = "HeadD0",
                               .kind = K::Label,
                               .caption = "d0",
                               .parent = "GroupTimer",
                               .geo = {580, 84, 50, 18}},
                              {.name = "HeadD1",
                               .kind = K::Label,
                               .caption = "d1",
                               .parent = "GroupTimer",
                               .geo = {640, 84, 50, 18}},
                          });
  // Columns start at 520, 580 and 640, so the second and third stand under the heads d0 and d1.
  // Row 2, column 1 is LabelCount7 at x = 580, y = 106 + 48 = 154.
  for (int row = 0; row < 3; row++) {
    int y = 106 + 24 * row;
    rows.push_back({.name = "CounterCaption" + std::to_string(row),
                    .kind = K::Label,
                    .caption = kCounterRows[row],
                    .parent = "GroupTimer",
                    .geo = {440, y, 60, 18},
                    .buddy = counterName(3 * row)});
    for (int col = 0; col < 3; col++)
      rows.push_back({.name = counterName(3 * row + col),
                      .kind = K::Label,
                      .caption = "0",
                      .parent = "GroupTimer",
                      .geo = {520 + 60 * col, y, 56, 18}});
  }
  // Timer2 is the timer itself, while Timer1 is the name of the menu. It has no place on the form
  // and is switched by show().
  rows.push_back({.name = "Timer2", .kind = K::Timer, .value = 5});
}

void SeriesPanel::menuRows(std::vector<ControlSpec>& rows) {
  rows.insert(
      rows.end(),
      {
          {.name = "Timer1", .kind = K::Menu, .caption = "Timer"},
          {.name = "Beginning1", .kind = K::MenuItem, .caption = "Begin", .parent = "Timer1"},
          {.name = "Do1", .kind = K::MenuItem, .caption = "Do", .parent = "Timer1"},
          {.name = "End1", .kind = K::MenuItem, .caption = "End", .parent = "Timer1"},
          {.name = "StopSeries1",
           .kind = K::MenuItem,
           .caption = "Stop series",
           .parent = "Timer1"},
      });
}

// Looks up names from layout(), and binds names from menuRows() too, so both must have been
// appended to the window's rows.
SeriesPanel::SeriesPanel(Window& window, BenchView& view, TestBench& bench)
    : Panel(window),
      view_(view),
      group_(control("GroupTimer")),
      log_(control("RichEdit1")),
      edit3_(control("Edit3")),
      edit4_(control("Edit4")),
      edit4Label_(control("LabelEdit4")),
      timer_(control("Timer2")) {
  for (int k = 0; k < 9; k++) counters_.push_back(&control(counterName(k)));
  TestBench& b = bench;
  bind({
      {"Beginning1", [&b] { b.showSeriesGroup(); }},
      {"Do1", [&b] { b.startFlipSeries(); }},
      {"End1", [&b] { b.hideSeriesGroup(); }},
      {"StopSeries1", [&b] { b.stopFlipSeries(); }},
      {"Timer2", [&b] { b.flipSeriesStep(); }},
      {"Edit3", [this, &b] { b.typeCheckCount(edit3_.text()); }},
      {"Edit4", [this, &b] { b.typeFlipRow(edit4_.text()); }},
  });
}

// The fields are rewritten from the view as well, so typed text lasts only if the bench has stored
// it there.
void SeriesPanel::show() {
  const BenchView& v = view_;
  group_.setVisible(v.timerGroupVisible);
  showLog(log_, v.log);
  showText(edit3_, v.checkCountText);
  showText(edit4_, v.flipRowText);
  showText(edit4Label_, v.flipRowLabel);
  for (int k = 0; k < 9; k++) showCaption(*counters_[k], v.counters[k]);
  // This is what makes a series run or halt: the start and stop commands reach the timer through
  // seriesTimerOn alone.
  timer_.setTimer(v.seriesTimerOn);
}

}  // namespace wb::ui
