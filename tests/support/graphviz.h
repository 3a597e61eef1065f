#pragma once
// Renders a DOT file with Graphviz `dot -Tplain` and reads back the laid-out graph,
// for tests that check an exported graph the way a reader of it would see it.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace wb::graphviz {

inline bool haveDot() { return std::system("command -v dot >/dev/null 2>&1") == 0; }

// The message a test skips with when Graphviz is not installed.
inline const char* kNoDot = "Graphviz `dot` is not installed (scripts/setup installs it)";

struct RenderedGraph {
  bool ok = false;
  std::map<std::string, std::string> nodeLabel;  // node name -> label as rendered
  struct Edge {
    std::string from, to, color;
  };
  std::vector<Edge> edges;
};

// Lays out the DOT file with `dot -Tplain`; ok is false when dot refused it.
inline RenderedGraph renderDot(const std::string& path) {
  RenderedGraph g;
  const std::string cmd = "dot -Tplain '" + path + "' 2>/dev/null";
  std::FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return g;
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  const int status = ::pclose(p);
  std::istringstream lines(text);
  std::string line;
  bool stopped = false;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    if (kind == "node") {
      // node name x y width height label style shape color fillcolor
      std::string name, x, y, w, h, label;
      in >> name >> x >> y >> w >> h >> std::ws;
      if (in.peek() == '"') {
        in.get();
        std::getline(in, label, '"');
      } else {
        in >> label;
      }
      g.nodeLabel[name] = label;
    } else if (kind == "edge") {
      // edge tail head n x1 y1 .. xn yn [label xl yl] style color
      std::vector<std::string> words;
      for (std::string w; in >> w;) words.push_back(w);
      if (words.size() >= 4) g.edges.push_back({words[0], words[1], words.back()});
    } else if (kind == "stop") {
      stopped = true;
    }
  }
  g.ok = status == 0 && stopped;
  return g;
}

}  // namespace wb::graphviz
