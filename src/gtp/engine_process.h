#pragma once
#include <sys/types.h>

#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

// A command string split into its words without a shell: words are separated by
// blanks; '...' keeps everything inside as it is; "..." too, except that a backslash
// before a double quote or a backslash stands for that character; outside quotes a
// backslash keeps the next character. Returns false (with `error`) for an unterminated
// quote or a string without a word.
bool splitCommand(std::string_view command, std::vector<std::string>& words, std::string& error);

// One response read from an engine: its sign, its id (empty when it has none) and its
// text after the id.
struct GtpResponse {
  bool ok = false;
  std::string id;
  std::string text;
};
// Splits the response of `raw` (the text before the empty line that ends it, carriage
// returns removed); false when it does not start with '=' or '?' after blank lines.
bool parseGtpResponse(std::string_view raw, GtpResponse& response);

// The pairing of commands with responses on one engine's pipes, without the pipes.
// Every command goes out with an id of its own and every response is paired with its
// command by that id: the answer to a command whose wait ran out is discarded when it
// comes, with a note, and never taken for a later one. An engine that answers without
// ids is paired in order.
class GtpExchange {
 public:
  static constexpr size_t kMaxResponse = 1 << 20;  // bytes of a response kept

  enum class Step {
    Wait,    // the awaited response is not complete yet
    Answer,  // it is in `response`
    Broken,  // the engine broke the protocol (`why` says how)
  };

  // The line to send for `command` (id, command, line feed); its answer is awaited.
  std::string begin(const std::string& command);
  // The awaited answer did not come in time: it is dropped when it comes.
  void giveUp();
  // Bytes read from the engine; carriage returns are dropped.
  void feed(const char* bytes, size_t n);
  // Whether the awaited command's response is in; late answers met on the way are
  // dropped. After Broken the exchange is of no further use until reset.
  Step next(GtpResponse& response, std::string& why);
  void reset();
  // Commands whose answer is owed and no longer awaited.
  size_t owed() const { return late_.size(); }
  // Answers that came after their wait and were discarded since the last reset.
  int lateAnswers() const { return lateAnswers_; }
  // Where notes on discarded late answers go (standard error unless set); null: nowhere.
  void setNotes(std::FILE* notes, std::string who) {
    notes_ = notes;
    who_ = std::move(who);
  }
  std::FILE* notes() const { return notes_; }
  const std::string& who() const { return who_; }

 private:
  struct Late {
    unsigned long id;
    std::string command;
  };
  // Whether `r` answers a command whose wait ran out; such a response is dropped.
  bool dropLate(const GtpResponse& r);

  std::string pending_;       // bytes read past the last response
  unsigned long nextId_ = 1;  // id of the next command
  unsigned long awaited_ = 0;
  std::string awaitedCommand_;
  std::deque<Late> late_;  // commands whose wait ran out, oldest first
  int lateAnswers_ = 0;
  std::FILE* notes_ = stderr;
  std::string who_ = "engine";
};

// A GTP engine running as a child process, spoken to through two pipes and one
// GtpExchange. Its standard error goes to /dev/null.
class EngineProcess {
 public:
  static constexpr size_t kMaxResponse = GtpExchange::kMaxResponse;

  enum class Reply {
    Ok,      // "= ..."
    Failed,  // "? ..."
    Lost,    // no answer: the engine ended, broke the protocol or ran out of time
  };

  EngineProcess() = default;
  ~EngineProcess() { stop(); }
  EngineProcess(const EngineProcess&) = delete;
  EngineProcess& operator=(const EngineProcess&) = delete;

  // Starts the program the command names (searched in PATH when it has no '/').
  bool start(const std::string& command, std::string& error);
  bool running() const { return pid_ > 0; }
  // Sends one command line and reads its response; `text` receives the response
  // without its sign (or the reason the engine was lost: "time limit" when the wait
  // ran out). timeoutSeconds <= 0 waits for as long as the engine takes.
  Reply send(const std::string& command, std::string& text, double timeoutSeconds = 0);
  // Sends quit, closes the pipes and reaps the child, killing it when it does not end
  // within two seconds (at once when it still owes answers).
  void stop();
  void setNotes(std::FILE* notes, std::string who) { exchange_.setNotes(notes, std::move(who)); }
  int lateAnswers() const { return exchange_.lateAnswers(); }

 private:
  pid_t pid_ = -1;
  int toEngine_ = -1;
  int fromEngine_ = -1;
  GtpExchange exchange_;
};

}  // namespace wb
