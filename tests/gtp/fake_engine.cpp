// A GTP engine for the match runner's tests that misbehaves on request. It plays no Go:
// genmove answers "pass" (or a given answer), final_score "B+100", cputime "0.5".
//
//   --name N              answer to name
//   --log FILE            append every line received to FILE
//   --delay CMD S [K]     answer CMD only after S seconds (the first K times; all times)
//   --silent CMD          never answer CMD (and nothing after it)
//   --answer CMD TEXT     answer CMD with "= TEXT"
//   --no-ids              answer without echoing the command's id
//   --need-time-left      a genmove without a time_left for its colour since the last
//                         genmove is refused with "? no time_left"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Delay {
  double seconds = 0;
  int times = -1;  // -1: always
};

}  // namespace

int main(int argc, char** argv) {
  std::string name = "fake", logPath;
  std::map<std::string, Delay> delays;
  std::map<std::string, std::string> answers = {
      {"genmove", "pass"}, {"final_score", "B+100"}, {"cputime", "0.5"}};
  std::string silent;
  bool ids = true, needTimeLeft = false;
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    const auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--name")
      name = next();
    else if (a == "--log")
      logPath = next();
    else if (a == "--silent")
      silent = next();
    else if (a == "--no-ids")
      ids = false;
    else if (a == "--need-time-left")
      needTimeLeft = true;
    else if (a == "--answer") {
      const std::string cmd = next();
      answers[cmd] = next();
    } else if (a == "--delay") {
      const std::string cmd = next();
      Delay d;
      d.seconds = std::atof(next().c_str());
      if (i + 1 < argc && argv[i + 1][0] != '-') d.times = std::atoi(argv[++i]);
      delays[cmd] = d;
    } else {
      std::fprintf(stderr, "fake engine: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  std::FILE* log = logPath.empty() ? nullptr : std::fopen(logPath.c_str(), "a");
  bool timeLeft[2] = {false, false};  // [0] black, [1] white
  std::string line;
  while (std::getline(std::cin, line)) {
    if (log) {
      std::fprintf(log, "%s\n", line.c_str());
      std::fflush(log);
    }
    std::istringstream words(line);
    std::string first, cmd;
    words >> first;
    std::string id;
    if (!first.empty() && first.find_first_not_of("0123456789") == std::string::npos) {
      id = first;
      words >> cmd;
    } else {
      cmd = first;
    }
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    if (cmd.empty()) continue;
    if (cmd == silent) {
      for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    auto d = delays.find(cmd);
    if (d != delays.end() && d->second.times != 0) {
      std::this_thread::sleep_for(std::chrono::duration<double>(d->second.seconds));
      if (d->second.times > 0) d->second.times--;
    }
    const std::string echo = ids ? id : "";
    bool ok = true;
    std::string text;
    if (cmd == "name") {
      text = name;
    } else if (cmd == "version") {
      text = "1";
    } else if (cmd == "time_left") {
      if (!args.empty()) timeLeft[args[0][0] == 'w' || args[0][0] == 'W' ? 1 : 0] = true;
    } else if (cmd == "genmove") {
      const int side = !args.empty() && (args[0][0] == 'w' || args[0][0] == 'W') ? 1 : 0;
      if (needTimeLeft && !timeLeft[side]) {
        ok = false;
        text = "no time_left";
      } else {
        text = answers[cmd];
      }
      timeLeft[side] = false;
    } else if (answers.count(cmd)) {
      text = answers[cmd];
    }
    std::cout << (ok ? "=" : "?") << echo << (text.empty() ? "" : " " + text) << "\n\n"
              << std::flush;
    if (cmd == "quit") break;
  }
  if (log) std::fclose(log);
  return 0;
}
