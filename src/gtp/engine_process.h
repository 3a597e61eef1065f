#pragma once
#include <sys/types.h>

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

// A GTP engine running as a child process, spoken to through two pipes. Its standard
// error goes to /dev/null.
class EngineProcess {
 public:
  static constexpr size_t kMaxResponse = 1 << 20;  // bytes of a response kept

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
  // without its sign (or the reason the engine was lost). timeoutSeconds <= 0 waits for
  // as long as the engine takes.
  Reply send(const std::string& command, std::string& text, double timeoutSeconds = 0);
  // Sends quit, closes the pipes and reaps the child, killing it when it does not end
  // within two seconds.
  void stop();

 private:
  pid_t pid_ = -1;
  int toEngine_ = -1;
  int fromEngine_ = -1;
  std::string pending_;  // bytes read past the last response
};

}  // namespace wb
