/*
 * Scores candidate moves by multiplying the strengths stored for their feature values, and keeps
 * those strengths in a text file that ends with a hash of its own content. Strengths live in one
 * hash map per feature group, and moveProbabilities scales the products to shares of their sum.
 * Saving builds the whole text with toText before anything is written. Loading reads the file up
 * to a size limit and hands it to fromText, which compares the hash first and then parses the
 * sections in the order toText writes them.
 */
#include "patterns/move_model.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/binfile.h"

namespace wb {
namespace {

constexpr const char* kMagic = "workbench-move-model 1";
constexpr size_t kMaxFileBytes = size_t{256} << 20;
constexpr int kMaxRadius = 12;

uint64_t fnv1a(std::string_view bytes) {
  uint64_t h = 1469598103934665603ull;
  // The bytes are taken as unsigned: a sign-extended byte above 127 would change the upper bits of
  // the hash and so the check of a file holding one.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

bool parseU64(const std::string& s, int base, uint64_t& out) {
  // strtoull accepts a sign and wraps negative numbers round, so signs are refused first. Twenty
  // characters are enough for the largest 64-bit value in decimal; a 20-digit number that is still
  // too large sets errno.
  if (s.empty() || s[0] == '-' || s[0] == '+' || s.size() > 20) return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(s.c_str(), &end, base);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

}  // namespace

// These names are written into model files and compared on reading, so renaming or reordering them
// makes existing files unreadable. An index outside the groups gives "?".
std::string_view featureGroupName(FeatureGroup g) {
  static constexpr std::string_view kNames[kFeatureGroups] = {
      "pattern3x3",      "capture",   "escape-atari",  "atari",           "self-atari",
      "extends",         "edge",      "last-distance", "second-distance", "pass",
      "large-pattern",   "liberties", "nearest",       "contact-pattern", "second-contact",
      "response-diamond"};
  const int i = static_cast<int>(g);
  return i >= 0 && i < kFeatureGroups ? kNames[i] : std::string_view("?");
}

double MoveModel::gamma(int group, uint64_t value) const {
  const auto& m = gammas_[group];
  const auto it = m.find(value);
  // An absent value counts as 1.0, which leaves the product in strength unchanged.
  return it == m.end() ? 1.0 : it->second;
}

void MoveModel::setGamma(int group, uint64_t value, double gamma) { gammas_[group][value] = gamma; }

double MoveModel::strength(const MoveFeatures& f) const {
  // Groups without a value are skipped. Gammas of 2 and 0.5 with nothing else known give a
  // strength of 1, the same as a candidate with no known value.
  double s = 1.0;
  for (int g = 0; g < kFeatureGroups; g++)
    if (f.value[g] != kNoValue) s *= gamma(g, f.value[g]);
  return s;
}

size_t MoveModel::valueCount() const {
  size_t n = 0;
  for (const auto& m : gammas_) n += m.size();
  return n;
}

std::string MoveModel::toText() const {
  std::string out = std::string(kMagic) + "\n";
  char line[128];
  std::snprintf(line, sizeof line, "trained %lld %lld\n", static_cast<long long>(trainedGames),
                static_cast<long long>(trainedPositions));
  out += line;
  out += "large";
  for (int r : largeRadii) out += " " + std::to_string(r);
  out += "\n";
  for (int g = 0; g < kFeatureGroups; g++) {
    // The hash map has no fixed order; sorting by value makes equal models produce the same text
    // and therefore the same check.
    std::vector<std::pair<uint64_t, double>> sorted(gammas_[g].begin(), gammas_[g].end());
    std::sort(sorted.begin(), sorted.end());
    out += "group " + std::string(featureGroupName(g)) + " " + std::to_string(sorted.size()) + "\n";
    for (const auto& [value, gamma] : sorted) {
      // Nine significant digits are kept, so 1/3 is stored as 0.333333333 and a loaded gamma can
      // differ slightly from the one in memory.
      std::snprintf(line, sizeof line, "%llx %.9g\n", static_cast<unsigned long long>(value),
                    gamma);
      out += line;
    }
  }
  out += "end\n";
  // The hash covers everything up to and including the "end" line, and is taken before the check
  // line itself is appended.
  std::snprintf(line, sizeof line, "check %016llx\n", static_cast<unsigned long long>(fnv1a(out)));
  out += line;
  return out;
}

bool MoveModel::fromText(const std::string& text, MoveModel& model, std::string& error) {
  // The last "check " is searched for, and it must begin a line. Everything before it is the
  // hashed part.
  const size_t checkAt = text.rfind("check ");
  if (checkAt == std::string::npos || (checkAt > 0 && text[checkAt - 1] != '\n')) {
    error = "not a move model (no check line)";
    return false;
  }
  uint64_t check = 0;
  std::string checkText = text.substr(checkAt + 6);
  // One final newline is allowed; any other text after the hash makes parseU64 fail.
  if (!checkText.empty() && checkText.back() == '\n') checkText.pop_back();
  if (!parseU64(checkText, 16, check) ||
      check != fnv1a(std::string_view(text).substr(0, checkAt))) {
    error = "the model file is damaged (its check does not match)";
    return false;
  }
  std::istringstream in(text.substr(0, checkAt));
  std::string line;
  auto fail = [&](const std::string& why) {
    error = "the model file is damaged: " + why;
    return false;
  };
  if (!std::getline(in, line) || line != kMagic) return fail("not a move model");
  // Parsing fills a local model, so a failure at any later line leaves the caller's model
  // untouched.
  MoveModel m;
  {
    if (!std::getline(in, line)) return fail("no trained line");
    std::istringstream ls(line);
    std::string word, games, positions, rest;
    ls >> word >> games >> positions;
    uint64_t g = 0, p = 0;
    if (word != "trained" || !parseU64(games, 10, g) || !parseU64(positions, 10, p) || (ls >> rest))
      return fail("bad trained line");
    m.trainedGames = static_cast<int64_t>(g);
    m.trainedPositions = static_cast<int64_t>(p);
  }
  {
    if (!std::getline(in, line)) return fail("no large line");
    std::istringstream ls(line);
    std::string word, r;
    ls >> word;
    if (word != "large") return fail("bad large line");
    while (ls >> r) {
      uint64_t v = 0;
      // Radii must lie in 2 to 12 and strictly increase: "3 4 5" is accepted, while "3 3" and "4
      // 3" are refused.
      if (!parseU64(r, 10, v) || v < 2 || v > kMaxRadius ||
          (!m.largeRadii.empty() && static_cast<int>(v) <= m.largeRadii.back()))
        return fail("bad large-pattern radius");
      m.largeRadii.push_back(static_cast<int>(v));
    }
  }
  for (int g = 0; g < kFeatureGroups; g++) {
    if (!std::getline(in, line)) return fail("missing group");
    std::istringstream ls(line);
    std::string word, name, countText, rest;
    ls >> word >> name >> countText;
    uint64_t count = 0;
    // Groups must come in enum order under their exact names. Each value takes at least one byte,
    // so a count above the text size is impossible and is refused before the loop starts.
    if (word != "group" || name != featureGroupName(g) || !parseU64(countText, 10, count) ||
        (ls >> rest) || count > text.size())
      return fail("bad group line");
    for (uint64_t i = 0; i < count; i++) {
      if (!std::getline(in, line)) return fail("group cut short");
      const size_t space = line.find(' ');
      uint64_t value = 0;
      if (space == std::string::npos || !parseU64(line.substr(0, space), 16, value))
        return fail("bad value");
      const std::string gammaText = line.substr(space + 1);
      char* end = nullptr;
      errno = 0;
      const double gamma = std::strtod(gammaText.c_str(), &end);
      // Strengths must be positive and finite, since zero would wipe out a candidate's whole
      // product and infinity would spoil the normalising sum.
      if (gammaText.empty() || errno != 0 || *end != '\0' || !std::isfinite(gamma) || gamma <= 0)
        return fail("bad gamma");
      if (!m.gammas_[g].emplace(value, gamma).second) return fail("value given twice");
    }
  }
  if (!std::getline(in, line) || line != "end") return fail("no end line");
  if (std::getline(in, line)) return fail("text after the end line");
  model = std::move(m);
  return true;
}

bool MoveModel::save(const std::string& path, std::string& error) const {
  // Written beside its place and put there whole, so a failed write never leaves a
  // damaged model under the name.
  const FileStatus st = files::writeText(path, toText());
  if (!st.ok()) error = st.message();
  return st.ok();
}

bool MoveModel::load(const std::string& path, MoveModel& model, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string text;
  char buf[1 << 16];
  // The final short read sets the fail state but still delivers bytes, so gcount decides whether
  // there is a chunk to append. The limit is tested after each chunk, which bounds the text to one
  // buffer above it.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) {
      error = path + " is too large for a move model";
      return false;
    }
  }
  if (!fromText(text, model, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

std::vector<double> moveProbabilities(const MoveModel& model,
                                      const std::vector<MoveFeatures>& candidates) {
  std::vector<double> p(candidates.size());
  double sum = 0;
  // Strengths 3 and 1 sum to 4 and become 0.75 and 0.25. An empty list gives an empty result, and
  // a zero sum skips the division.
  for (size_t i = 0; i < candidates.size(); i++) sum += p[i] = model.strength(candidates[i]);
  if (sum > 0)
    for (double& v : p) v /= sum;
  return p;
}

}  // namespace wb
