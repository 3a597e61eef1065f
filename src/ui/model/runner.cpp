#include "ui/model/runner.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "core/text.h"
#include "ui/model/layout.h"

namespace wb::ui {

std::optional<std::string> ScriptHost::nextAnswer() {
  // Answers are used up in the order they were queued; a dialog with none left counts as
  // cancelled, just like a queued "cancel".
  if (answers_.empty()) return std::nullopt;
  std::optional<std::string> a = answers_.front();
  answers_.pop_front();
  return a;
}

std::optional<std::string> ScriptHost::openFileName(const std::string&) { return nextAnswer(); }
std::optional<std::string> ScriptHost::saveFileName(const std::string&, const std::string&) {
  return nextAnswer();
}
std::optional<std::string> ScriptHost::folderName() { return nextAnswer(); }
std::optional<std::string> ScriptHost::askText(const std::string&, const std::string&) {
  return nextAnswer();
}

void ScriptHost::message(const std::string& caption, const std::string& text) {
  out_ << "message: " << caption << ": " << text << "\n";
}

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') i++;
    if (i >= line.size()) break;
    std::string word;
    // A quote groups words only at the start of a word: press board "My Item" gives three words,
    // while ab"c d" splits at the blank. A missing closing quote takes the rest of the line.
    if (line[i] == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) end = line.size();
      word = line.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      size_t end = line.find(' ', i);
      if (end == std::string::npos) end = line.size();
      word = line.substr(i, end - i);
      i = end;
    }
    words.push_back(word);
  }
  return words;
}

namespace {

// The text after the first `skip` words of a line, verbatim; a quoted remainder
// loses its quotes. Used for targets that may hold spaces.
std::string restAfter(const std::string& line, int skip) {
  // Skips by the same blank and quote rules as splitWords, so the count matches its word
  // positions. For type board Edit1 a  b, skipping 3 gives "a  b" with both blanks kept; a line
  // with too few words gives an empty text.
  size_t i = 0;
  for (int k = 0; k < skip; k++) {
    while (i < line.size() && line[i] == ' ') i++;
    if (i < line.size() && line[i] == '"') {
      size_t end = line.find('"', i + 1);
      i = end == std::string::npos ? line.size() : end + 1;
    } else {
      while (i < line.size() && line[i] != ' ') i++;
    }
  }
  while (i < line.size() && line[i] == ' ') i++;
  std::string rest = line.substr(i);
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
    rest = rest.substr(1, rest.size() - 2);
  return rest;
}

bool isNumber(const std::string& s) {
  if (s.empty()) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  // A lone "-" is no number; a leading "+" is refused by the digit check below.
  if (i >= s.size()) return false;
  for (; i < s.size(); i++)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// A whole decimal number of a step ("-12"); none for other text and for numbers past
// 64 bits, which are never wrapped or cut to fit.
std::optional<int64_t> wholeNumber(const std::string& word) {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return v;
}

// A pixel coordinate of a step: a number from 0 to size - 1. Negative and overflowing
// numbers are outside, never wrapped or clamped onto a pixel.
bool pixelWithin(const std::string& word, int size, int& out) {
  const std::optional<int64_t> v = wholeNumber(word);
  if (!v || *v < 0 || *v >= size) return false;
  out = static_cast<int>(*v);
  return true;
}

}  // namespace

Runner::Runner(std::ostream& out, std::ostream& err, std::optional<uint32_t> seed,
               std::optional<int64_t> clock, StartMode mode)
    : out_(out), err_(err), ownHost_(std::make_unique<ScriptHost>(out)) {
  // The host must exist before the application that is built on it.
  host_ = ownHost_.get();
  ownApp_ = std::make_unique<Application>(*host_);
  app_ = ownApp_.get();
  // Seed and clock are set before start, so whatever the start does already runs with them.
  applyRunSettings(*app_, seed, clock);
  app_->start(mode);
}

Runner::Runner(std::ostream& out, std::ostream& err, Application& app, ScriptHost& answers,
               Through through)
    : out_(out), err_(err), host_(&answers), app_(&app), through_(std::move(through)) {}

void applyRunSettings(Application& app, std::optional<uint32_t> seed,
                      std::optional<int64_t> clock) {
  if (seed) app.wb.rng.seed(*seed);
  if (clock) app.wb.clock.fix(*clock);
}

// Stops at the first failing step and returns 2; the effects of the steps before it remain.
int Runner::run(const std::vector<std::string>& steps) {
  for (const std::string& s : steps) {
    if (!step(s)) return 2;
  }
  return 0;
}

// Returns false every time, so a handler can report and leave with one return statement.
bool Runner::fail(const std::string& why) {
  err_ << "error: " << why << "\n";
  return false;
}

Window* Runner::windowArg(const std::string& id) {
  Window* w = app_->window(id);
  if (!w) fail("unknown window '" + id + "' (board, table, tree, bench, about, guide)");
  return w;
}

Control* Runner::controlArg(Window& w, const std::string& target) {
  Control* c = w.find(target);
  if (!c) fail("window " + w.id() + " has no control '" + target + "'");
  return c;
}

std::string Runner::value(Window& w, Control& c) {
  switch (c.kind()) {
    case ControlKind::Label:
      if (!c.spec().buddy.empty()) {
        if (Control* b = w.find(c.spec().buddy)) return value(w, *b);
      }
      return c.text();
    case ControlKind::Edit:
    case ControlKind::StatusBar:
    case ControlKind::Button:
    case ControlKind::Group:
    case ControlKind::Menu:
      return c.text();
    case ControlKind::MenuItem:
    case ControlKind::CheckBox:
      return c.checked() ? "checked" : "unchecked";
    case ControlKind::RadioGroup:
    case ControlKind::Pages:
      return std::to_string(c.index());
    case ControlKind::UpDown:
      return std::to_string(c.index());
    case ControlKind::ListBox:
    case ControlKind::RichList:
    case ControlKind::Document:
      return std::to_string(c.lines().size()) + " lines";
    case ControlKind::Chart:
      return std::to_string(c.series().size()) + " series";
    case ControlKind::Timer:
      return (c.timerOn() ? "on " : "off ") + std::to_string(c.interval()) + " ms";
    case ControlKind::Canvas:
    case ControlKind::Picture:
      return std::to_string(c.spec().geo.w) + "x" + std::to_string(c.spec().geo.h);
  }
  return "";
}

void Runner::printControl(Window& w, Control& c, const std::string& label) {
  out_ << label << " = " << value(w, c) << "\n";
  if (c.kind() == ControlKind::ListBox || c.kind() == ControlKind::RichList ||
      c.kind() == ControlKind::Document) {
    for (const std::string& line : c.lines()) out_ << line << "\n";
  } else if (c.kind() == ControlKind::Chart) {
    for (const ChartSeries& s : c.series()) {
      std::ostringstream row;
      row << (s.kind == ChartSeries::Kind::Bar ? "bar:" : "line:");
      for (double v : s.values) row << ' ' << v;
      out_ << row.str() << "\n";
    }
  }
}

void Runner::tickTimer(Window& w, Control& timer) { w.tick(timer); }

// Plays the timers in simulated time without waiting: each round picks the running timer with the
// earliest due time, moves clock_ there and ticks it. From clock 0, timers of 100 and 250 ms tick
// at 100, 200, 250 and 300. It ends when no timer is on or after maxTicks ticks, and returns true
// in both cases.
bool Runner::settle(long maxTicks) {
  for (long n = 0; n < maxTicks; n++) {
    // Timers switched on since the last look start their interval now.
    Window* nextWindow = nullptr;
    Control* next = nullptr;
    long nextDue = 0;
    for (Window* w : app_->windows()) {
      for (const auto& c : w->controls()) {
        if (c->kind() != ControlKind::Timer) continue;
        if (!c->timerOn()) {
          // Forgetting a stopped timer makes it wait a full interval when it is switched on again.
          due_.erase(c.get());
          continue;
        }
        auto it = due_.find(c.get());
        // An interval of 0 counts as 1 ms, so simulated time moves forward and one timer cannot
        // hold back the others for good.
        if (it == due_.end()) it = due_.emplace(c.get(), clock_ + std::max(1, c->interval())).first;
        // The strict comparison gives a tie to the timer met first in window and control order.
        if (!next || it->second < nextDue) next = c.get(), nextWindow = w, nextDue = it->second;
      }
    }
    if (!next) return true;
    clock_ = nextDue;
    // The next due time is set before the tick, so an interval changed by the tick's own command
    // counts only from the following round.
    due_[next] = clock_ + std::max(1, next->interval());
    nextWindow->tick(*next);
  }
  return true;
}

bool Runner::step(const std::string& line) {
  if (!through_) return stepHere(line);
  bool ok = false;
  // The closure writes to the local ok, so through_ must finish the call before it returns; if it
  // does not run the closure, the step counts as failed.
  through_([&] { ok = stepHere(line); });
  return ok;
}

namespace {

// A script line without its comment and trailing blanks: a '#' that starts a word
// outside quotes begins a comment.
std::string withoutComment(const std::string& rawLine) {
  std::string line = rawLine;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); i++) {
    if (line[i] == '"') quoted = !quoted;
    // In "press board Run1 # go" the comment is cut, while "a#b" and a '#' between quotes stay.
    if (!quoted && line[i] == '#' && (i == 0 || line[i - 1] == ' ')) {
      line.resize(i);
      break;
    }
  }
  // Trailing characters must go because restAfter hands on the end of the line verbatim; a '\r'
  // from a script with CRLF line ends would otherwise become part of a name.
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
    line.pop_back();
  return line;
}

}  // namespace

// The verbs of a script: each names its handler and whether its second word is a window.
const std::map<std::string, Runner::Verb, std::less<>>& Runner::verbs() {
  static const std::map<std::string, Verb, std::less<>> table = {
      {"answer", {false, &Runner::answerStep}},    {"settle", {false, &Runner::settleStep}},
      {"data", {false, &Runner::dataStep}},        {"press", {true, &Runner::pressStep}},
      {"show", {true, &Runner::showStep}},         {"type", {true, &Runner::typeStep}},
      {"choose", {true, &Runner::chooseStep}},     {"click", {true, &Runner::mouseStep}},
      {"move", {true, &Runner::mouseStep}},        {"tick", {true, &Runner::timerStep}},
      {"run", {true, &Runner::timerStep}},         {"open", {true, &Runner::openStep}},
      {"dump", {true, &Runner::dumpStep}},         {"png", {true, &Runner::pngStep}},
      {"geometry", {true, &Runner::geometryStep}}, {"tips", {true, &Runner::tipsStep}},
  };
  return table;
}

bool Runner::stepHere(const std::string& rawLine) {
  StepArgs a;
  a.line = withoutComment(rawLine);
  a.words = splitWords(a.line);
  // Blank lines and lines holding only a comment succeed without doing anything.
  if (a.words.empty()) return true;
  const std::string& cmd = a.words[0];
  auto verb = verbs().find(cmd);
  if (verb == verbs().end()) return fail("unknown step '" + cmd + "'");
  if (verb->second.onWindow) {
    if (a.words.size() < 2) return fail(cmd + " needs a window");
    a.window = windowArg(a.words[1]);
    if (!a.window) return false;
  }
  return (this->*verb->second.run)(a);
}

bool Runner::answerStep(const StepArgs& a) {
  if (a.words.size() < 2) return fail("answer needs a path or 'cancel'");
  std::string path = restAfter(a.line, 1);
  // The rest of the line is used, so a path may hold blanks without quotes. Quotes are gone by
  // now, so "cancel" in quotes cancels too; a file of that name needs a form such as ./cancel.
  host_->queueAnswer(path == "cancel" ? std::nullopt : std::optional<std::string>(path));
  return true;
}

bool Runner::settleStep(const StepArgs& a) {
  const std::optional<int64_t> max = a.words.size() > 1 ? wholeNumber(a.words[1]) : 1000000;
  if (!max) return fail("settle takes a number of ticks");
  return settle(static_cast<long>(std::clamp<int64_t>(*max, 0, LONG_MAX)));
}

bool Runner::dataStep(const StepArgs& a) {
  if (a.words.size() < 2) return fail("data needs a name");
  std::string text;
  if (!app_->data(a.words[1], text)) return fail("unknown data '" + a.words[1] + "'");
  out_ << text;
  // Ends the output with a line break when the data has none, so the next output starts on its own
  // line.
  if (!text.empty() && text.back() != '\n') out_ << "\n";
  return true;
}

bool Runner::openStep(const StepArgs& a) {
  a.window->open(true);
  return true;
}

bool Runner::geometryStep(const StepArgs& a) {
  Window& w = *a.window;
  out_ << w.id() << " " << w.clientWidth() << " " << w.clientHeight() << "\n";
  for (const Placed& p : placedControls(w))
    out_ << p.control->name() << " " << p.rect.x << " " << p.rect.y << " " << p.rect.w << " "
         << p.rect.h << "\n";
  return true;
}

bool Runner::tipsStep(const StepArgs& a) {
  Window& w = *a.window;
  for (const auto& c : w.controls()) {
    if (const std::string& tip = w.tip(c->name()); !tip.empty())
      out_ << c->name() << ": " << tip << "\n";
    for (const std::string& item : c->spec().itemNames)
      if (const std::string& tip = w.tip(c->name() + "/" + item); !tip.empty())
        out_ << c->name() << "/" << item << ": " << tip << "\n";
  }
  return true;
}

bool Runner::dumpStep(const StepArgs& a) {
  Window& w = *a.window;
  for (const auto& c : w.controls()) {
    std::string flags;
    if (!c->visible()) flags += " [hidden]";
    if (!c->enabled()) flags += " [disabled]";
    out_ << c->name() << " (" << kindName(c->kind()) << ") \"" << c->spec().caption
         << "\" = " << value(w, *c) << flags << "\n";
  }
  return true;
}

bool Runner::mouseStep(const StepArgs& a) {
  const std::string& cmd = a.words[0];
  if (a.words.size() < 4 || !isNumber(a.words[2]) || !isNumber(a.words[3]))
    return fail(cmd + " needs X and Y");
  const Window& w = *a.window;
  int x = 0, y = 0;
  if (!pixelWithin(a.words[2], w.clientWidth(), x) || !pixelWithin(a.words[3], w.clientHeight(), y))
    return fail(cmd + " " + a.words[2] + " " + a.words[3] + " is outside the client area of " +
                w.id() + " (X 0 to " + std::to_string(w.clientWidth() - 1) + ", Y 0 to " +
                std::to_string(w.clientHeight() - 1) + ")");
  if (cmd == "move") {
    a.window->mouseMove(x, y);
    return true;
  }
  std::string button = a.words.size() > 4 ? a.words[4] : "left";
  if (button != "left" && button != "right") return fail("mouse button is left or right");
  a.window->mouseDown(x, y, button == "left" ? MouseButton::Left : MouseButton::Right);
  return true;
}

bool Runner::pngStep(const StepArgs& a) {
  Window& w = *a.window;
  if (a.words.size() < 3) return fail("png needs a file");
  // This test must come before the surface is used in the next step.
  if (!w.canvas()) return fail("window " + w.id() + " has no drawing surface");
  if (!w.surface()->savePng(restAfter(a.line, 2))) return fail("cannot write " + a.words[2]);
  return true;
}

bool Runner::showStep(const StepArgs& a) {
  std::string target = restAfter(a.line, 2);
  Control* c = controlArg(*a.window, target);
  if (!c) return false;
  printControl(*a.window, *c, target);
  return true;
}

bool Runner::pressStep(const StepArgs& a) {
  std::string target = restAfter(a.line, 2);
  Control* c = controlArg(*a.window, target);
  if (!c) return false;
  if (c->kind() == ControlKind::Edit || c->kind() == ControlKind::Label ||
      c->kind() == ControlKind::Timer)
    return fail("'" + target + "' cannot be pressed");
  // Pressing a disabled control only prints a note; the step still succeeds and the script goes
  // on.
  if (!a.window->press(*c)) out_ << "note: " << target << " is disabled\n";
  return true;
}

bool Runner::typeStep(const StepArgs& a) {
  if (a.words.size() < 3) return fail("type needs a field");
  Control* c = controlArg(*a.window, a.words[2]);
  if (!c) return false;
  if (c->kind() == ControlKind::UpDown) {
    // An up-down takes a position as its arrows would set it.
    std::string value = restAfter(a.line, 3);
    const std::optional<int64_t> position = wholeNumber(value);
    if (!position || *position < INT32_MIN || *position > INT32_MAX)
      return fail("an up-down takes a number");
    a.window->setPosition(*c, static_cast<int>(*position));
    return true;
  }
  if (c->kind() != ControlKind::Edit) return fail("'" + a.words[2] + "' is not an edit field");
  a.window->type(*c, restAfter(a.line, 3));
  return true;
}

bool Runner::chooseStep(const StepArgs& a) {
  if (a.words.size() < 4 || !isNumber(a.words.back()))
    return fail("choose needs a target and an index");
  std::string body = restAfter(a.line, 2);
  std::string target = body.substr(0, body.rfind(' '));
  while (!target.empty() && target.back() == ' ') target.pop_back();
  if (target.size() >= 2 && target.front() == '"' && target.back() == '"')
    target = target.substr(1, target.size() - 2);
  Control* c = controlArg(*a.window, target);
  if (!c) return false;
  const std::optional<int64_t> index = wholeNumber(a.words.back());
  if (c->kind() != ControlKind::RadioGroup && c->kind() != ControlKind::Pages)
    return fail("'" + target + "' is not a radio group or pages");
  if (!index || *index < 0 || *index >= static_cast<int64_t>(c->items().size()))
    return fail("item " + a.words.back() + " is out of range");
  a.window->choose(*c, static_cast<int>(*index));
  return true;
}

// tick: N ticks (1 by default); run: until the timer is off. Each tick only while it is on.
bool Runner::timerStep(const StepArgs& a) {
  const std::string& cmd = a.words[0];
  if (a.words.size() < 3) return fail(cmd + " needs a timer");
  Control* t = controlArg(*a.window, a.words[2]);
  if (!t) return false;
  if (t->kind() != ControlKind::Timer) return fail("'" + a.words[2] + "' is not a timer");
  const std::optional<int64_t> n =
      a.words.size() > 3 ? wholeNumber(a.words[3]) : (cmd == "tick" ? 1 : 1000000);
  if (!n) return fail(cmd + " takes a number of ticks");
  for (int64_t k = 0; k < *n; k++) {
    if (!t->timerOn()) break;
    tickTimer(*a.window, *t);
  }
  return true;
}

}  // namespace wb::ui
