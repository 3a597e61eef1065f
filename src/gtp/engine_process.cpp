/*
 * Runs a GTP engine as a child process and turns its byte stream into answers to commands. start
 * splits the command line, forks and keeps the parent's pipe ends; send writes a numbered line,
 * then alternates between GtpExchange::next, which looks for a complete response in the bytes so
 * far, and a poll and read that feed it more. A command that runs out of time joins the late list,
 * so its answer can be told from a later one. stop needs pid_ and the pipes still valid and clears
 * pid_ last.
 */
#include "gtp/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

namespace wb {

// inWord is kept apart from word so that quotes with nothing between them still give a word: a ''
// b yields three words, the middle one empty. Quoted and bare parts that touch join into one: a'b
// c'd yields the single word ab cd.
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

// Digits count as the id when they touch the sign: "=12 ok" gives id 12 and text ok, while "= 12
// ok" gives an empty id and the text 12 ok.
bool parseGtpResponse(std::string_view raw, GtpResponse& response) {
  const size_t start = raw.find_first_not_of('\n');
  if (start == std::string_view::npos || (raw[start] != '=' && raw[start] != '?')) return false;
  response.ok = raw[start] == '=';
  size_t i = start + 1;
  while (i < raw.size() && raw[i] >= '0' && raw[i] <= '9') i++;
  response.id = std::string(raw.substr(start + 1, i - start - 1));
  while (i < raw.size() && raw[i] == ' ') i++;
  response.text = std::string(raw.substr(i));
  return true;
}

bool EngineProcess::start(const std::string& command, std::string& error) {
  stop();
  // An engine that ends shows as a failed write rather than a signal ending this process.
  static const bool ignored = (std::signal(SIGPIPE, SIG_IGN), true);
  (void)ignored;
  std::vector<std::string> words;
  if (!splitCommand(command, words, error)) return false;
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int in[2], out[2];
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
    // The copies made by dup2 do not inherit O_CLOEXEC, so the engine keeps its standard
    // descriptors while the pipe ends themselves close at exec.
    dup2(out[1], 1);
    if (devNull >= 0) dup2(devNull, 2);
    execvp(argv[0], argv.data());
    // Reached when execvp fails. start still returns true in the parent, and the failure shows at
    // a later send as Reply::Lost.
    _exit(127);
  }
  const int forkErrno = errno;
  // The parent must let go of the engine's ends: while it held out[1] itself, read would not
  // report the end of the stream after the engine has gone.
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
  // Bytes and owed answers of an earlier engine must not be paired with this one. reset leaves
  // nextId_ alone, so ids keep rising from one engine to the next.
  exchange_.reset();
  return true;
}

std::string GtpExchange::begin(const std::string& command) {
  awaited_ = nextId_++;
  awaitedCommand_ = command;
  return std::to_string(awaited_) + " " + command + "\n";
}

void GtpExchange::giveUp() {
  if (awaited_ != 0) late_.push_back({awaited_, awaitedCommand_});
  awaited_ = 0;
}

void GtpExchange::feed(const char* bytes, size_t n) {
  for (size_t k = 0; k < n; k++)
    if (bytes[k] != '\r') pending_ += bytes[k];
}

void GtpExchange::reset() {
  pending_.clear();
  late_.clear();
  awaited_ = 0;
  lateAnswers_ = 0;
}

// With 3 timed out and 4 awaited, a response with id 3 is dropped here and one with id 4 is left
// to next; a response without an id is charged to 3 first.
bool GtpExchange::dropLate(const GtpResponse& r) {
  if (late_.empty()) return false;
  auto match = late_.begin();
  if (!r.id.empty()) {
    while (match != late_.end() && std::to_string(match->id) != r.id) match++;
    if (match == late_.end()) return false;
  }
  // A response without an id answers the oldest command still owed an answer.
  if (notes_)
    std::fprintf(notes_, "%s: late answer to '%s' discarded\n", who_.c_str(),
                 match->command.c_str());
  lateAnswers_++;
  late_.erase(match);
  return true;
}

GtpExchange::Step GtpExchange::next(GtpResponse& r, std::string& why) {
  for (;;) {
    // A response ends at its first empty line.
    const size_t end = pending_.find("\n\n");
    if (end == std::string::npos) break;
    const std::string raw = pending_.substr(0, end);
    pending_.erase(0, end + 2);
    if (!parseGtpResponse(raw, r)) {
      why = "engine broke the protocol";
      return Step::Broken;
    }
    // Late answers are sorted out before the id check below, which would otherwise take them for a
    // broken protocol.
    if (dropLate(r)) continue;
    const std::string own = std::to_string(awaited_);
    if (awaited_ == 0 || (!r.id.empty() && r.id != own)) {
      why = "engine answered with the id " + (r.id.empty() ? "(none)" : r.id) +
            (awaited_ ? " instead of " + own : " to no command");
      return Step::Broken;
    }
    awaited_ = 0;
    return Step::Answer;
  }
  if (pending_.size() > kMaxResponse) {
    why = "engine response too long";
    return Step::Broken;
  }
  return Step::Wait;
}

// Lost leaves pid_ and the pipes as they are, so running() stays true until stop is called.
EngineProcess::Reply EngineProcess::send(const std::string& command, std::string& text,
                                         double timeoutSeconds) {
  text.clear();
  if (pid_ <= 0) {
    text = "engine not running";
    return Reply::Lost;
  }
  const std::string line = exchange_.begin(command);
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
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(timeoutSeconds));
  for (;;) {
    GtpResponse r;
    // Asked before the deadline is checked, so an answer completed by the last read counts even
    // when time has run out meanwhile.
    const GtpExchange::Step step = exchange_.next(r, text);
    if (step == GtpExchange::Step::Broken) return Reply::Lost;
    if (step == GtpExchange::Step::Answer) {
      text = r.text;
      return r.ok ? Reply::Ok : Reply::Failed;
    }
    int wait = -1;
    if (timeoutSeconds > 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) {
        exchange_.giveUp();
        text = "time limit";
        return Reply::Lost;
      }
      // The cast cut the time left down to whole milliseconds; one more keeps poll from waking
      // just before the deadline: 1.7 ms left waits 2. The cap keeps the value within int, and the
      // loop waits again if time remains.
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
    exchange_.feed(buf, static_cast<size_t>(n));
  }
}

void EngineProcess::stop() {
  if (pid_ <= 0) return;
  std::string ignored;
  // An engine that still owes answers is stuck: it gets no time to leave.
  const bool stuck = exchange_.owed() > 0;
  std::FILE* const notes = exchange_.notes();
  const std::string who = exchange_.who();
  exchange_.setNotes(nullptr, who);  // answers owed at the end are of no interest
  // stuck was taken before this call because a quit that times out joins the owed answers itself.
  send("quit", ignored, stuck ? 0.05 : 2.0);
  exchange_.setNotes(notes, who);
  close(toEngine_);
  close(fromEngine_);
  toEngine_ = fromEngine_ = -1;
  int status = 0;
  bool reaped = false;
  // Looks every 10 ms: 200 rounds give about 2 s, and 5 rounds about 50 ms for a stuck engine.
  for (int k = 0; k < (stuck ? 5 : 200) && !reaped; k++) {
    if (waitpid(pid_, &status, WNOHANG) == pid_)
      reaped = true;
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!reaped) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
  pid_ = -1;
}

}  // namespace wb
