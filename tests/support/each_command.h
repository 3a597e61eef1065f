#pragma once
#include <functional>

namespace wb::testing {

// Domain commands tested without their window: `cmds->call(...)` runs one call as the
// window runs a command, so what the call left to draw is drawn (the window's end of
// command) when the call returns.
template <class Commands>
class EachCommand {
  struct Call {
    Commands* commands;
    const std::function<void()>* end;
    Commands* operator->() const { return commands; }
    ~Call() { (*end)(); }
  };

 public:
  EachCommand(Commands& commands, std::function<void()> end)
      : commands_(commands), end_(std::move(end)) {}
  Call operator->() { return {&commands_, &end_}; }
  Commands& operator*() { return commands_; }

 private:
  Commands& commands_;
  std::function<void()> end_;
};

}  // namespace wb::testing
