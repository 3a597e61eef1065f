#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wb::testing {

// A second SGF reader, written apart from the program's, to check what an export says:
// the whole game tree is parsed recursively by the FF[4] grammar (Collection =
// GameTree+, GameTree = "(" Sequence GameTree* ")", Node = ";" Property*), and the main
// line is the first child at every branch. Values are unescaped as text: "\" keeps the
// next character, "\" before a line break removes both.
struct RefProperty {
  std::string id;
  std::vector<std::string> values;
};
using RefNode = std::vector<RefProperty>;

class RefSgf {
 public:
  // The main line of the first game; nothing when the text breaks the grammar.
  static std::optional<std::vector<RefNode>> mainLine(std::string_view text) {
    RefSgf p(text);
    p.space();
    std::vector<RefNode> line;
    if (!p.tree(line, true)) return std::nullopt;
    return line;
  }

  // The first value of a property of a node, if it has one.
  static std::optional<std::string> value(const RefNode& node, std::string_view id) {
    for (const RefProperty& p : node)
      if (p.id == id && !p.values.empty()) return p.values.front();
    return std::nullopt;
  }

 private:
  explicit RefSgf(std::string_view t) : t_(t) {}

  void space() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t'))
      i_++;
  }
  bool eat(char c) {
    space();
    if (i_ < t_.size() && t_[i_] == c) {
      i_++;
      return true;
    }
    return false;
  }
  bool peek(char c) {
    space();
    return i_ < t_.size() && t_[i_] == c;
  }

  // keep: the nodes go to `line` (the main line); other trees are parsed and dropped.
  bool tree(std::vector<RefNode>& line, bool keep) {
    if (!eat('(')) return false;
    if (!peek(';')) return false;
    while (eat(';')) {
      RefNode node;
      while (true) {
        space();
        std::string id;
        while (i_ < t_.size() && t_[i_] >= 'A' && t_[i_] <= 'Z') id += t_[i_++];
        if (id.empty()) break;
        RefProperty prop{id, {}};
        while (peek('[')) {
          i_++;
          std::string v;
          for (;;) {
            if (i_ >= t_.size()) return false;
            char c = t_[i_++];
            if (c == ']') break;
            if (c == '\\') {
              if (i_ >= t_.size()) return false;
              c = t_[i_++];
              if (c == '\n' || c == '\r') {
                if (i_ < t_.size() && (t_[i_] == '\n' || t_[i_] == '\r') && t_[i_] != c) i_++;
                continue;
              }
            }
            v += c;
          }
          prop.values.push_back(v);
        }
        if (prop.values.empty()) return false;
        node.push_back(prop);
      }
      if (keep) line.push_back(node);
    }
    bool first = true;
    while (peek('(')) {
      if (!tree(line, keep && first)) return false;
      first = false;
    }
    return eat(')');
  }

  std::string_view t_;
  size_t i_ = 0;
};

}  // namespace wb::testing
