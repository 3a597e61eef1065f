#pragma once
#include <string>
#include <vector>

namespace wb {

// A modal message box a command asks for: caption and text, with an OK button.
struct Message {
  std::string caption;
  std::string text;
  bool operator==(const Message&) const = default;
};

// Message boxes in the order commands asked for them; the window layer shows them
// when the command ends.
using Messages = std::vector<Message>;

}  // namespace wb
