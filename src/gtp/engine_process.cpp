/*
 * Runs a GTP engine as a child process and exchanges one command and one response at a time over
 * two pipes. start splits the command line into an argument list, forks and keeps the parent's
 * pipe ends; send writes a line and collects bytes in pending_ up to the empty line that ends a
 * response; stop says quit through send, then reaps the child. A positive pid_ marks a started
 * engine, and send returns Lost without one.
 */
#include "gtp/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstring>
#include <thread>

namespace wb {

// inWord is kept apart from the text in word so that an empty quoted string still counts: x ''
// gives two words, the second empty. Quoted and bare parts that touch are joined, so a'b c'd is
// the single word ab cd.
bool splitCommand(std::string_view command, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::string word;
  bool inWord = false;
  for (size_t i = 0; i < command.size(); i++) {
    const char c = command[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\'') {
      const size_t end = command.find('\'', i + 1);
      if (end == std::string_view::npos) {
        error = "unterminated ' in the command";
        return false;
      }
      word.append(command.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == '"') {
      size_t j = i + 1;
      for (; j < command.size() && command[j] != '"'; j++) {
        if (command[j] == '\\' && j + 1 < command.size() &&
            (command[j + 1] == '"' || command[j + 1] == '\\'))
          j++;
        word += command[j];
      }
      if (j >= command.size()) {
        error = "unterminated \" in the command";
        return false;
      }
      i = j;
    } else if (c == '\\' && i + 1 < command.size()) {
      // A backslash that ends the command fails the length test above and is kept as itself.
      word += command[++i];
    } else {
      word += c;
    }
  }
  if (inWord) words.push_back(word);
  if (words.empty()) {
    error = "empty command";
    return false;
  }
  return true;
}

bool EngineProcess::start(const std::string& command, std::string& error) {
  // The old engine goes first, so a start that fails leaves none running.
  stop();
  // An engine that ends shows as a failed write rather than a signal ending this process.
  static const bool ignored = (std::signal(SIGPIPE, SIG_IGN), true);
  (void)ignored;
  std::vector<std::string> words;
  if (!splitCommand(command, words, error)) return false;
  // The pointers lead into words, which must stay unchanged until the exec.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int in[2], out[2];
  // in[0] becomes the child's input and out[1] its output. Close-on-exec drops the original ends
  // in the engine while the dup2 copies stay open; an inherited in[1] would keep the engine from
  // seeing the end of its input.
  if (pipe2(in, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (pipe2(out, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    close(in[0]);
    close(in[1]);
    return false;
  }
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t pid = fork();
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    dup2(in[0], 0);
    dup2(out[1], 1);
    if (devNull >= 0) dup2(devNull, 2);
    execvp(argv[0], argv.data());
    // start returns true even when the program cannot be run; the next send then reports Lost.
    _exit(127);
  }
  const int forkErrno = errno;
  // If out[1] stayed open here, read would not report the end of the stream once the engine had
  // ended.
  close(in[0]);
  close(out[1]);
  if (devNull >= 0) close(devNull);
  if (pid < 0) {
    error = std::strerror(forkErrno);
    close(in[1]);
    close(out[0]);
    return false;
  }
  pid_ = pid;
  toEngine_ = in[1];
  fromEngine_ = out[0];
  pending_.clear();
  return true;
}

EngineProcess::Reply EngineProcess::send(const std::string& command, std::string& text,
                                         double timeoutSeconds) {
  text.clear();
  if (pid_ <= 0) {
    text = "engine not running";
    return Reply::Lost;
  }
  const std::string line = command + "\n";
  for (size_t done = 0; done < line.size();) {
    const ssize_t n = write(toEngine_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      text = "engine closed its input";
      return Reply::Lost;
    }
    done += static_cast<size_t>(n);
  }
  using Clock = std::chrono::steady_clock;
  // The limit counts from the end of the write and covers the whole response, not each read.
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(timeoutSeconds));
  for (;;) {
    // Carriage returns are dropped; a response ends at its first empty line.
    const size_t end = pending_.find("\n\n");
    if (end != std::string::npos) {
      std::string response = pending_.substr(0, end);
      pending_.erase(0, end + 2);
      // A third newline after the previous response ends up in front of this one and is stripped
      // here.
      const size_t start = response.find_first_not_of('\n');
      response.erase(0, start == std::string::npos ? response.size() : start);
      if (response.empty() || (response[0] != '=' && response[0] != '?')) {
        text = "engine broke the protocol";
        return Reply::Lost;
      }
      // An optional command number is passed over: for "=12 D4" i goes from 1 to 3, then past the
      // blank to 4, leaving "D4".
      size_t i = 1;
      while (i < response.size() && response[i] >= '0' && response[i] <= '9') i++;
      while (i < response.size() && response[i] == ' ') i++;
      text = response.substr(i);
      return response[0] == '=' ? Reply::Ok : Reply::Failed;
    }
    if (pending_.size() > kMaxResponse) {
      text = "engine response too long";
      return Reply::Lost;
    }
    int wait = -1;
    if (timeoutSeconds > 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) {
        text = "time limit";
        return Reply::Lost;
      }
      // The cast to milliseconds cut off a fraction; adding 1 keeps poll from waking just short of
      // the deadline, and the cap keeps the value within int.
      wait = static_cast<int>(std::min<long long>(left.count() + 1, 1 << 30));
    }
    pollfd pfd{fromEngine_, POLLIN, 0};
    const int ready = poll(&pfd, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) continue;
    char buf[4096];
    const ssize_t n = read(fromEngine_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      text = "engine ended";
      return Reply::Lost;
    }
    for (ssize_t k = 0; k < n; k++)
      if (buf[k] != '\r') pending_ += buf[k];
  }
}

void EngineProcess::stop() {
  if (pid_ <= 0) return;
  std::string ignored;
  send("quit", ignored, 2.0);
  close(toEngine_);
  close(fromEngine_);
  toEngine_ = fromEngine_ = -1;
  int status = 0;
  bool reaped = false;
  // Up to 200 waits of 10 ms, about two seconds, on top of the time quit took.
  for (int k = 0; k < 200 && !reaped; k++) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) reaped = true;
    else std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!reaped) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
  // Reset last because send and waitpid need it; a second stop, such as the destructor's, then
  // returns at once.
  pid_ = -1;
}

}  // namespace wb
