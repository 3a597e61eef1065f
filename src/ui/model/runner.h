#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ui/model/application.h"

namespace wb::ui {

// The host of a scripted run: file dialogs take the answers queued by `answer`
// steps (cancelled when none is queued) and message boxes are printed.
class ScriptHost : public Host {
 public:
  explicit ScriptHost(std::ostream& out) : out_(out) {}
  void queueAnswer(std::optional<std::string> answer) { answers_.push_back(std::move(answer)); }
  std::optional<std::string> openFileName(const std::string& filter) override;
  std::optional<std::string> saveFileName(const std::string& filter,
                                          const std::string& proposed) override;
  std::optional<std::string> folderName() override;
  std::optional<std::string> askText(const std::string& prompt,
                                     const std::string& proposed) override;
  void message(const std::string& caption, const std::string& text) override;

 private:
  std::optional<std::string> nextAnswer();
  std::ostream& out_;
  std::deque<std::optional<std::string>> answers_;
};

// Runs the steps of workbench-cli against a headless application that started
// exactly like the program. A step that names an unknown window, control or step
// is refused: run() prints the reason and returns 2 without running the rest.
class Runner {
 public:
  // seed: the random generator's seed, or nothing to keep the default; clock: the
  // seconds the program's clock answers, or nothing for the real time.
  // mode: how the program starts (the test bench over the board, or the board ready).
  Runner(std::ostream& out, std::ostream& err, std::optional<uint32_t> seed = std::nullopt,
         std::optional<int64_t> clock = std::nullopt, StartMode mode = StartMode::Bench);
  // Steps against an application that another host shows (the real windows): its
  // dialogs take the answers queued in `answers`, and each step runs through
  // `through`, which lets that host refresh its windows after the step.
  using Through = std::function<void(const std::function<void()>& step)>;
  Runner(std::ostream& out, std::ostream& err, Application& app, ScriptHost& answers,
         Through through);

  int run(const std::vector<std::string>& steps);
  // One step; false (after printing why) when it is refused.
  bool step(const std::string& line);
  Application& app() { return *app_; }

 private:
  // One step's line (comment removed), its words and, for a verb on a window, the window.
  struct StepArgs {
    std::string line;
    std::vector<std::string> words;
    Window* window = nullptr;
  };
  struct Verb {
    bool onWindow;  // the second word names a window
    bool (Runner::*run)(const StepArgs&);
  };
  static const std::map<std::string, Verb, std::less<>>& verbs();
  bool stepHere(const std::string& line);
  bool answerStep(const StepArgs& a);
  bool settleStep(const StepArgs& a);
  bool dataStep(const StepArgs& a);
  bool pressStep(const StepArgs& a);
  bool showStep(const StepArgs& a);
  bool typeStep(const StepArgs& a);
  bool chooseStep(const StepArgs& a);
  bool mouseStep(const StepArgs& a);
  bool timerStep(const StepArgs& a);
  bool openStep(const StepArgs& a);
  bool dumpStep(const StepArgs& a);
  bool pngStep(const StepArgs& a);
  bool geometryStep(const StepArgs& a);
  bool tipsStep(const StepArgs& a);
  bool fail(const std::string& why);
  Window* windowArg(const std::string& id);
  Control* controlArg(Window& w, const std::string& target);
  std::string value(Window& w, Control& c);
  void printControl(Window& w, Control& c, const std::string& label);
  void tickTimer(Window& w, Control& timer);
  bool settle(long maxTicks);

  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<ScriptHost> ownHost_;
  std::unique_ptr<Application> ownApp_;
  ScriptHost* host_;
  Application* app_;
  Through through_;
  long clock_ = 0;                // simulated milliseconds of `settle`
  std::map<Control*, long> due_;  // next due time of each running timer
};

// The random generator's seed and the program's fixed clock, when given, set before
// the application starts.
void applyRunSettings(Application& app, std::optional<uint32_t> seed, std::optional<int64_t> clock);

// Splits a script line into words; a double-quoted word keeps its spaces.
std::vector<std::string> splitWords(const std::string& line);

}  // namespace wb::ui
