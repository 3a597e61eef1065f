#include "ui/model/window.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui/model/panel.h"

namespace wb::ui {
namespace {

// A small window with one control of each behaviour the layer gives.
class SampleWindow : public Window {
 public:
  SampleWindow()
      : Window("sample", "Sample", 200, 100,
               {{.name = "Edit1", .kind = ControlKind::Edit, .caption = "0"},
                {.name = "Button1", .kind = ControlKind::Button, .caption = "Go "},
                {.name = "Check1",
                 .kind = ControlKind::MenuItem,
                 .caption = "Flag",
                 .autoCheck = true},
                {.name = "Radio1",
                 .kind = ControlKind::RadioGroup,
                 .caption = "View",
                 .items = {"a", "b"},
                 .value = -1},
                {.name = "Timer1", .kind = ControlKind::Timer, .value = 10}}) {
    bind("Edit1", [this] { changes.push_back((*this)["Edit1"].text()); });
    bind("Button1", [this] {
      clicks++;
      // A command that types into a field runs the field's handler inside itself.
      if (clicks == 3) (*this)["Edit1"].setText("typed by the program");
    });
    bind("Check1", [this] { checkSeen = (*this)["Check1"].checked(); });
    bind("Radio1", [this] { chosen = (*this)["Radio1"].index(); });
    bind("Timer1", [this] { ticks++; });
  }
  std::vector<std::string> changes;
  int clicks = 0, chosen = -2, ticks = 0;
  bool checkSeen = false;

 protected:
  void show() override { (*this)["Button1"].setCaption("Go " + std::to_string(clicks)); }
};

// A list that only grows gets its new lines added: the lines shown are not replaced,
// so a view that saw them appends only the rest; a shorter list is shown anew.
TEST(ShowLines, AGrowingListGetsOnlyItsNewLines) {
  Control list({.name = "List1", .kind = ControlKind::ListBox});
  showLines(list, {"a", "b"});
  const uint64_t epoch = list.linesEpoch();
  showLines(list, {"a", "b", "c", "d"});
  EXPECT_EQ(list.lines(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(list.linesEpoch(), epoch);
  showLines(list, {"a", "x", "c", "d", "e"});
  EXPECT_EQ(list.lines(), (std::vector<std::string>{"a", "x", "c", "d", "e"}));
  showLines(list, {"z"});
  EXPECT_EQ(list.lines(), (std::vector<std::string>{"z"}));
}

// A list showing a table listing follows every edit of the table, the listing emptied
// and made again, and an older copy put back; an edit of one row costs one line.
TEST(ShowListing, FollowsTheTableAndCopiesOnlyTheLinesThatChanged) {
  BitTable dt;
  dt.RAZz = 4;
  dt.nra = 6;
  for (int32_t r = 0; r < 6; r++) dt.at(r, r % 4) = 1;
  TableListing listing, older;
  ColumnStats stats;
  Control list({.name = "List1", .kind = ControlKind::ListBox});
  ListingShown shown;
  struct Step {
    const char* what;
    std::function<void()> edit;
    int changedLines;  // lines the list rewrites or adds; -1: not counted
  } steps[] = {
      {"first listing", [] {}, 6},
      {"nothing changed", [] {}, 0},
      {"one class flipped", [&] { dt.at(2, 0) ^= 1; }, 1},
      {"two rows more", [&] { dt.nra = 8; }, 2},
      {"rows dropped", [&] { dt.nra = 3; }, -1},
      {"a column more", [&] { dt.RAZz = 5; }, -1},
      {"table emptied", [&] { dt.nra = 0; }, -1},
      {"rows again", [&] { dt.nra = 5; }, -1},
      {"an older copy back",
       [&] {
         older = listing;
         dt.at(0, 1) ^= 1;
       },
       -1},
  };
  for (const Step& step : steps) {
    step.edit();
    tableView(dt, listing, stats);
    if (std::string(step.what) == "an older copy back") {
      showListing(list, listing, shown);
      listing = older;
    }
    const uint64_t before = list.revision();
    showListing(list, listing, shown);
    EXPECT_EQ(list.lines(), listing.lines) << step.what;
    if (step.changedLines >= 0) {
      EXPECT_EQ(list.revision() - before, static_cast<uint64_t>(step.changedLines)) << step.what;
    }
  }
  // Another list, and lines this list did not write itself, are compared whole.
  Control other({.name = "List2", .kind = ControlKind::ListBox});
  ListingShown otherShown;
  showListing(other, listing, otherShown);
  EXPECT_EQ(other.lines(), listing.lines);
  list.setLine(1, "typed over");
  showListing(list, listing, shown);
  EXPECT_EQ(list.lines(), listing.lines);
}

TEST(Window, SettingADifferentTextFiresTheChangeHandlerOnce) {
  SampleWindow w;
  w["Edit1"].setText("12");
  w["Edit1"].setText("12");
  w["Edit1"].setCaption("13");  // a caption update from code is not typing
  EXPECT_EQ(w.changes, std::vector<std::string>{"12"});
}

TEST(Window, EachCommandShowsTheWindowOnceWhenItEnds) {
  SampleWindow w;
  w.press(w["Button1"]);
  EXPECT_EQ(w.shows(), 1);
  EXPECT_EQ(w["Button1"].text(), "Go 1");
  w.press(w["Button1"]);
  w.press(w["Button1"]);  // its handler sets a field, whose handler runs within it
  EXPECT_EQ(w.changes, std::vector<std::string>{"typed by the program"});
  EXPECT_EQ(w.shows(), 3);
  w.tick(w["Timer1"]);  // a timer that is off runs nothing and shows nothing
  EXPECT_EQ(w.shows(), 3);
}

// A host that writes down the message boxes it is asked to show.
class MessageLog : public Host {
 public:
  explicit MessageLog(std::vector<std::string>& log) : log_(log) {}
  void message(const std::string& caption, const std::string& text) override {
    log_.push_back(caption + ": " + text);
  }

 private:
  std::vector<std::string>& log_;
};

// A window whose commands post message boxes, one from a nested command.
class PostingWindow : public Window {
 public:
  explicit PostingWindow(std::vector<std::string>& log)
      : Window("posting", "Posting", 100, 50,
               {{.name = "Edit1", .kind = ControlKind::Edit},
                {.name = "Button1", .kind = ControlKind::Button},
                {.name = "UpDown1", .kind = ControlKind::UpDown, .min = 0, .max = 10}}),
        log_(log) {
    bind("Edit1", [this] { post({"Field", (*this)["Edit1"].text()}); });
    bind("Button1", [this] {
      post({"Button", "first"});
      type((*this)["Edit1"], "nested");
      log_.push_back("handler ends");
    });
    bind("UpDown1",
         [this] { log_.push_back("position " + std::to_string((*this)["UpDown1"].index())); });
  }

 protected:
  void show() override { log_.push_back("show"); }

 private:
  std::vector<std::string>& log_;
};

// Message boxes wait for the outermost command: they show in the order the commands
// posted them, after the handler and before the window shows.
TEST(Window, MessagesShowInOrderWhenTheOutermostCommandEnds) {
  std::vector<std::string> log;
  MessageLog host(log);
  PostingWindow w(log);
  w.setHost(&host);
  w.press(w["Button1"]);
  EXPECT_EQ(log,
            (std::vector<std::string>{"handler ends", "Button: first", "Field: nested", "show"}));
}

// Setting an up-down (arrow, field, script) keeps the position in range and runs its
// handler once per setting; a press is a click on the up arrow.
TEST(Window, SettingAnUpDownKeepsItInRangeAndRunsItsHandler) {
  std::vector<std::string> log;
  PostingWindow w(log);
  w.setPosition(w["UpDown1"], 42);
  w.setPosition(w["UpDown1"], -5);
  w.press(w["UpDown1"]);
  EXPECT_EQ(log, (std::vector<std::string>{"position 10", "show", "position 0", "show",
                                           "position 1", "show"}));
}

TEST(Window, DisabledControlsIgnorePresses) {
  SampleWindow w;
  EXPECT_TRUE(w.press(w["Button1"]));
  w["Button1"].setEnabled(false);
  EXPECT_FALSE(w.press(w["Button1"]));
  EXPECT_EQ(w.clicks, 1);
}

TEST(Window, CheckItemsToggleBeforeTheirHandlerRuns) {
  SampleWindow w;
  w.press(w["Check1"]);
  EXPECT_TRUE(w.checkSeen);
  w.press(w["Check1"]);
  EXPECT_FALSE(w.checkSeen);
}

TEST(Window, FindsControlsByNameThenExactCaption) {
  SampleWindow w;
  EXPECT_EQ(w.find("Button1"), w.find("Go "));
  EXPECT_EQ(w.find("Go"), nullptr);  // captions match exactly, spaces included
  EXPECT_EQ(w.find("Nothing"), nullptr);
}

TEST(Window, ChooseSelectsAndRunsTheClickHandler) {
  SampleWindow w;
  w.choose(w["Radio1"], 1);
  EXPECT_EQ(w.chosen, 1);
}

TEST(Window, TimersTickOnlyWhileOn) {
  SampleWindow w;
  w.tick(w["Timer1"]);
  w["Timer1"].setTimer(true);
  w.tick(w["Timer1"]);
  EXPECT_EQ(w.ticks, 1);
}

TEST(Control, UpDownPositionStaysInItsRange) {
  Control c({.name = "UpDown1", .kind = ControlKind::UpDown, .min = 0, .max = 1000});
  c.setIndex(5000);
  EXPECT_EQ(c.index(), 1000);
  c.setIndex(-3);
  EXPECT_EQ(c.index(), 0);
}

TEST(Control, ListLinesAreReplacedOrAppended) {
  Control c({.name = "ListBox1", .kind = ControlKind::ListBox});
  c.setLine(0, "a");
  c.setLine(1, "b");
  c.setLine(0, "c");
  EXPECT_EQ(c.lines(), (std::vector<std::string>{"c", "b"}));
}

}  // namespace
}  // namespace wb::ui
