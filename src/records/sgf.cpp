/*
 * Turns the text of a game record into a list of move and stone entries with the game's
 * information, and writes such a list back as text. Bytes come one at a time from a text or an
 * open stream; the parser follows the first variation of the first game tree, turns properties
 * into entries as they are read, and decodes names and comments only after reading ends. Trouble
 * on the way leaves a partial or refused result with a message. The writer compares the current
 * list with what was read, so that setup stones go back as setup only where the list still
 * matches.
 */
#include "records/sgf.h"

#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "core/binfile.h"
#include "core/version.h"

namespace wb {

namespace {

// Bytes are handed out as 0 to 255, so -1 cannot be mistaken for one.
constexpr int kEof = -1;

// The bytes of a file or a text, read one at a time, at most kMaxFileBytes of them.
class SgfInput {
 public:
  // The text itself serves as the one buffer and must outlive this object. With no file set,
  // refill() reports the end as soon as the text, cut at the cap, is used up.
  explicit SgfInput(std::string_view text)
      : data_(text.data()),
        end_(text.size() < SgfGame::kMaxFileBytes ? text.size() : SgfGame::kMaxFileBytes),
        capped_(text.size() > SgfGame::kMaxFileBytes) {}
  // The stream is borrowed: the caller opens it and closes it after parsing.
  explicit SgfInput(std::FILE* file) : file_(file), buffer_(new char[kBufferBytes]) {}

  // Looks at the next byte without consuming it. The cast keeps byte 0xFF at 255; as a signed char
  // it would equal kEof.
  int peek() {
    if (pos_ == end_ && !refill()) return kEof;
    return static_cast<unsigned char>(data_[pos_]);
  }
  int get() {
    const int c = peek();
    if (c != kEof) {
      pos_++;
      consumed_++;
    }
    return c;
  }
  // Counts from the start of the input across refills, unlike pos_, which restarts at 0 with each
  // block. Messages use it for byte positions.
  size_t offset() const { return consumed_; }
  bool capped() const { return capped_; }

 private:
  bool refill() {
    if (!file_ || consumed_ >= SgfGame::kMaxFileBytes) {
      if (file_ && consumed_ >= SgfGame::kMaxFileBytes) capped_ = std::fgetc(file_) != EOF;
      return false;
    }
    // refill() runs only when the buffer is used up, so consumed_ equals the bytes read so far and
    // this bound keeps the total within the cap.
    const size_t want = std::min(kBufferBytes, SgfGame::kMaxFileBytes - consumed_);
    const size_t got = std::fread(buffer_.get(), 1, want, file_);
    data_ = buffer_.get();
    pos_ = 0;
    end_ = got;
    // A read error gives 0 bytes as the end of the file does, so both end the input.
    return got > 0;
  }

  // Points into the caller's text or into buffer_, depending on the constructor.
  const char* data_ = nullptr;
  size_t pos_ = 0, end_ = 0;
  size_t consumed_ = 0;
  bool capped_ = false;
  static constexpr size_t kBufferBytes = 1 << 16;
  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;  // not cleared: fread fills what is read
};

// Accepts kEof, which is no space, so a loop that skips spaces stops at the end of the input.
bool isSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool isUpper(int c) { return c >= 'A' && c <= 'Z'; }
bool isLetter(int c) { return isUpper(c) || (c >= 'a' && c <= 'z'); }
bool isCoordinate(char c) { return c >= 'a' && c <= 's'; }

std::string trimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && isSpace(static_cast<unsigned char>(s[b]))) b++;
  while (e > b && isSpace(static_cast<unsigned char>(s[e - 1]))) e--;
  return std::string(s.substr(b, e - b));
}

// Ignores case for ASCII letters only and does not depend on the locale; 'a' to 'z' lie 32 above
// 'A' to 'Z'.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// A value as a message shows it: at most 40 characters, control characters as spaces.
std::string shown(std::string_view s) {
  std::string out;
  for (char c : s.substr(0, 40)) out += (static_cast<unsigned char>(c) < 0x20) ? ' ' : c;
  if (s.size() > 40) out += "...";
  return out;
}

std::string inQuotes(std::string_view s) { return "\"" + shown(s) + "\""; }

std::string entriesRead(size_t n) {
  return n == 1 ? "1 entry was read." : std::to_string(n) + " entries were read.";
}

constexpr int kPoints = 19 * 19;
// Both letters must be 'a' to 's', which gives 0 to 360. For "pd" it is 15 * 19 + 3 = 288.
int pointIndex(char a, char b) { return (a - 'a') * 19 + (b - 'a'); }

// The points of a setup value, one point ("pd") or a box ("dp:eq"), appended to `pairs`
// as letter pairs; false when the value is neither.
bool setupPoints(std::string_view v, std::string& pairs) {
  const bool single = v.size() == 2 && isCoordinate(v[0]) && isCoordinate(v[1]);
  const bool box = v.size() == 5 && v[2] == ':' && isCoordinate(v[0]) && isCoordinate(v[1]) &&
                   isCoordinate(v[3]) && isCoordinate(v[4]);
  if (!single && !box) return false;
  // The corners of a box may come in any order, so they are sorted first; a single point becomes a
  // box of one. "dp:eq" runs over d to e and p to q and appends "dpdqepeq".
  const char a0 = std::min(v[0], box ? v[3] : v[0]), a1 = std::max(v[0], box ? v[3] : v[0]);
  const char b0 = std::min(v[1], box ? v[4] : v[1]), b1 = std::max(v[1], box ? v[4] : v[1]);
  for (char a = a0; a <= a1; a++)
    for (char b = b0; b <= b1; b++) {
      pairs += a;
      pairs += b;
    }
  return true;
}

bool hasText(std::string_view s) {
  for (char c : s)
    if (!isSpace(static_cast<unsigned char>(c))) return true;
  return false;
}

// Parses one game and is used once, since run() moves the result out. The steps share stopped_,
// which ends reading, and depth_, which readMainLine hands on to countTheRest.
class SgfParser {
 public:
  SgfParser(SgfInput& in, SgfSizes sizes) : in_(in), sizes_(sizes) {}

  SgfGame run() {
    if (!findGame()) {
      game_.outcome = SgfGame::Outcome::Refused;
      game_.refusal = SgfGame::Refusal::NoGame;
      game_.message = in_.capped() ? "No game record (\"(;\") in the first 64 MiB of the file."
                                   : "No game record (\"(;\") in the file.";
      return game_;
    }
    readMainLine();
    // Counting goes on from just after the ")" that closed the main line, so it makes sense only
    // when that ")" was reached.
    if (mainLineEnded_ && !stopped_) countTheRest();
    finish();
    return std::move(game_);
  }

 private:
  // A "(" counts only when a ";" follows it, spaces aside, so brackets in text before the game are
  // passed over. The ";" stays unread, and readMainLine counts it as the root node.
  bool findGame() {
    for (int c = in_.get(); c != kEof; c = in_.get()) {
      if (c != '(') continue;
      skipSpace();
      if (in_.peek() == ';') return true;
    }
    return false;
  }

  void skipSpace() {
    while (isSpace(in_.peek())) in_.get();
  }

  // The first reason is kept and later ones are ignored. Entries read so far stay in the result,
  // unlike after refuse().
  void stop(std::string why) {
    if (stopped_) return;
    stopped_ = true;
    if (game_.outcome == SgfGame::Outcome::Complete) game_.outcome = SgfGame::Outcome::Partial;
    whyStopped_ = std::move(why);
  }

  // Sets the outcome whatever it was before; finish() then drops the entries and the game
  // information.
  void refuse(SgfGame::Refusal refusal, std::string why) {
    stopped_ = true;
    game_.outcome = SgfGame::Outcome::Refused;
    game_.refusal = refusal;
    whyStopped_ = std::move(why);
  }

  // Follows the first variation by reading straight on through each "(" until the first ")". In
  // "(;B[aa](;W[bb])(;W[cc]))" it reads B[aa] and W[bb] and stops with depth_ at 1, leaving the
  // second variation to countTheRest.
  void readMainLine() {
    bool inNode = false;
    while (!stopped_) {
      skipSpace();
      // Taken before the byte is consumed, so messages name the position of the character itself.
      const size_t at = in_.offset();
      const int c = in_.get();
      if (c == kEof) {
        stop(in_.capped() ? "The file is larger than 64 MiB; reading stopped there."
                          : "The file ends before the game record is closed.");
      } else if (c == ';') {
        inNode = true;
        nodes_++;
        // A new node starts without a setup node; openSetupNode makes one if a setup property
        // turns up.
        setupNode_ = kNoNode;
      } else if (c == '(') {
        inNode = false;  // the first variation goes on with the main line
        depth_++;
      } else if (c == ')') {
        depth_--;  // the main line ends here; the rest are other variations
        mainLineEnded_ = true;
        return;
      } else if (isLetter(c)) {
        std::string id;
        size_t letters = 0;
        // Only capitals go into the id, at most 8, so a long form such as "Black" reads as "B".
        // The loop gives up after 65 letters; if more letters follow, readProperty finds no "["
        // and stops the reading.
        for (int d = c;; d = in_.get()) {
          if (isUpper(d) && id.size() < 8) id += static_cast<char>(d);
          letters++;
          if (!isLetter(in_.peek()) || letters > 64) break;
        }
        if (!inNode) {
          stop("Property " + inQuotes(id) + " at byte " + std::to_string(at) +
               " stands outside a node.");
          return;
        }
        readProperty(id, at);
      } else {
        stop("Unexpected character " + inQuotes(std::string(1, static_cast<char>(c))) +
             " at byte " + std::to_string(at) + ".");
      }
    }
  }

  // Reads the values of a property and applies them; stops on a value cut by the end.
  void readProperty(const std::string& id, size_t at) {
    std::vector<std::string>& values = values_;  // reused from property to property
    values.clear();
    skipSpace();
    if (in_.peek() != '[') {
      stop("Property " + inQuotes(id) + " at byte " + std::to_string(at) + " has no value.");
      return;
    }
    size_t count = 0;
    // Spaces and line breaks may stand between the values of one property.
    while (in_.peek() == '[') {
      in_.get();
      std::string value;
      if (!readValue(value)) {
        stop(in_.capped() ? "The file is larger than 64 MiB; reading stopped there, inside a "
                            "value of property " +
                                inQuotes(id) + "."
                          : "The file ends inside a value of property " + inQuotes(id) + ".");
        return;
      }
      // Values past the cap are read over but not kept, so a property of millions of
      // values costs no memory.
      if (count++ < SgfGame::kMaxValues) values.push_back(std::move(value));
      skipSpace();
    }
    if (count > SgfGame::kMaxValues)
      note("Property " + inQuotes(id) + " at byte " + std::to_string(at) + " holds " +
           std::to_string(count) + " values; only the first " +
           std::to_string(SgfGame::kMaxValues) + " were read.");
    apply(id, values);
  }

  // The value up to its closing "]": "\" keeps the next character, "\" before a line
  // break removes both (a soft line break). Kept whole: the file's size cap bounds it.
  bool readValue(std::string& value) {
    for (;;) {
      int c = in_.get();
      if (c == kEof) return false;
      if (c == ']') return true;
      if (c == '\\') {
        c = in_.get();
        if (c == kEof) return false;
        if (c == '\n' || c == '\r') {
          // A two-byte line break, "\r\n" or "\n\r", is removed as one; otherwise its second half
          // would stay in the value.
          const int pair = c == '\n' ? '\r' : '\n';
          if (in_.peek() == pair) in_.get();
          continue;
        }
      }
      // An escaped character arrives here without the test for "]", so "\]" adds a bracket and
      // does not end the value.
      value += static_cast<char>(c);
    }
  }

  // Moves and setup stones share this one limit. False means reading has been stopped, and callers
  // must not record the stone elsewhere.
  bool addEntry(std::string entry) {
    if (static_cast<int>(game_.entries.size()) >= SgfGame::kMaxEntries) {
      stop("The record holds more than the " + std::to_string(SgfGame::kMaxEntries) +
           " entries a record list keeps.");
      return false;
    }
    game_.entries.push_back(std::move(entry));
    return true;
  }

  // Acts on one property by its id. Moves and stones become entries at once, while names and other
  // texts are kept as raw bytes, because the character set may be named after them.
  void apply(const std::string& id, const std::vector<std::string>& values) {
    // There is a first value, since readProperty turns away a property without "[".
    const std::string& first = values.front();
    if (id.size() == 1 && (id[0] == 'B' || id[0] == 'W')) {
      rootSetupOpen_ = false;  // setup kept only ahead of moves
      setupNode_ = kNoNode;    // a setup property after the move opens a node of its own
      const std::string v = trimmed(first);
      // "tt" lies outside 'a' to 's', so without this test it would stop the reading as a bad
      // point.
      if (v.empty() || v == "tt") {
        addEntry(id + " PASS");
      } else if (v.size() == 2 && isCoordinate(v[0]) && isCoordinate(v[1])) {
        addEntry(std::string{id[0], '[', v[0], v[1], ']'});
      } else {
        stop("Move " + id + "[" + shown(v) + "] is not a point of the 19 x 19 board.");
      }
    } else if (id == "AB" || id == "AW") {
      // Stones in the root ahead of any move go to rootSetup; stones later on, even in the root
      // after a move, belong to a setup node.
      const bool root = nodes_ == 1 && rootSetupOpen_;
      std::string pairs;
      for (const std::string& raw : values) {
        const std::string v = trimmed(raw);
        if (v.empty()) {
          note("An empty " + id + " value was ignored.");
          continue;
        }
        pairs.clear();
        if (!setupPoints(v, pairs)) {
          stop("Setup stone " + id + "[" + shown(v) + "] is not a point of the 19 x 19 board.");
          return;
        }
        for (size_t k = 0; k < pairs.size(); k += 2) {
          std::string entry = std::string{id[1], '[', pairs[k], pairs[k + 1], ']'};
          // The node must be opened before the entry is added, because it records the current
          // number of entries as the place of its first stone.
          if (!root && !openSetupNode()) return;
          if (!addEntry(entry)) return;
          if (root)
            game_.info.rootSetup.push_back(std::move(entry));
          else
            game_.info.laterSetup[setupNode_].stones++;
        }
      }
    } else if (id == "AE") {
      if (nodes_ == 1 && rootSetupOpen_) {
        note("Points emptied by setup (AE) in the root were not kept.");
        return;
      }
      std::string pairs;
      for (const std::string& raw : values) {
        const std::string v = trimmed(raw);
        pairs.clear();
        if (v.empty()) continue;
        if (!setupPoints(v, pairs)) {
          note("A point emptied by setup, AE[" + shown(v) +
               "], is not a point of the 19 x 19 "
               "board and was ignored.");
          continue;
        }
        if (!openSetupNode()) return;
        // The reference stays valid through the loop, as no setup node is added while it is in
        // use.
        std::string& emptied = game_.info.laterSetup[setupNode_].emptied;
        for (size_t k = 0; k < pairs.size(); k += 2) {
          const int at = pointIndex(pairs[k], pairs[k + 1]);
          // A point named twice, or covered by overlapping boxes, is kept once, so a node's list
          // has at most 361 points, or 722 letters.
          if (emptiedInNode_[at]) continue;
          emptiedInNode_[at] = true;
          emptied += pairs.substr(k, 2);
        }
      }
    } else if (id == "C" && nodes_ > 1) {
      // Comments of blanks alone are not counted. The root's comment does not come this way; it is
      // kept as the game's comment below.
      if (hasText(first)) game_.leftOut.moveComments++;
    } else if (id == "SZ") {
      const std::string v = trimmed(first);
      const bool digits =
          (v.size() == 1 || v.size() == 2) &&
          std::all_of(v.begin(), v.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
      // The digit test guards std::stoi, which throws on text that is no number. "19:19" gives 0
      // here and is accepted by the comparison below.
      const int n = digits ? std::stoi(v) : 0;
      if (sizes_ == SgfSizes::UpTo19 && n >= 2 && n <= 19)
        game_.boardSize = n;
      else if (v != "19" && v != "19:19")
        refuse(SgfGame::Refusal::BoardSize, "The record is for a board of size " + inQuotes(v) +
                                                "; only 19 x 19 records are read.");
    } else if (id == "GM") {
      const std::string v = trimmed(first);
      // The test runs only when the property is present, so a record without it is read as Go.
      if (v != "1")
        refuse(SgfGame::Refusal::NotGo,
               "The record is not a Go record (GM[" + v.substr(0, 16) + "]).");
    } else if (id == "CA") {
      // Kept for finish(), which decodes the texts once reading is over. A blank value leaves room
      // for a later one.
      if (charset_.empty()) charset_ = trimmed(first).substr(0, 64);
    } else if (id == "GN") {
      // The first occurrence on the main line wins, in whatever node it stands. An empty value
      // counts as an occurrence, as the optional is then set.
      if (!gn_) gn_ = first;
    } else if (id == "PB") {
      if (!pb_) pb_ = first;
    } else if (id == "PW") {
      if (!pw_) pw_ = first;
    } else if (id == "RE") {
      if (!re_) re_ = first;
    } else if (id == "C") {
      if (!comment_) comment_ = first;
    }
    if (nodes_ != 1) return;  // game information is kept from the root only
    for (const char* kept : kGameInfoIds)
      if (id == kept && !rawInfo_.contains(id)) {
        // Kept undecoded, with infoOrder_ holding the file's order, which the map would lose by
        // sorting its keys.
        rawInfo_[id] = first;
        infoOrder_.push_back(id);
      }
  }

  // The setup node of the node being read, opened at its first setup property after
  // the root's own setup; false, and reading stops, when there are too many.
  bool openSetupNode() {
    // Several setup properties in one node share a single setup node until a move comes between
    // them.
    if (setupNode_ != kNoNode) return true;
    std::vector<SetupNode>& nodes = game_.info.laterSetup;
    if (nodes.size() >= SgfGame::kMaxSetupNodes) {
      stop("The record holds more than " + std::to_string(SgfGame::kMaxSetupNodes) +
           " setup nodes after the root.");
      return false;
    }
    nodes.push_back({game_.entries.size(), 0, {}});
    // Kept as an index, not a pointer, because the vector may move its elements when it grows.
    setupNode_ = nodes.size() - 1;
    emptiedInNode_.reset();
    return true;
  }

  // After the main line: counts the game trees the rest of the file holds, variations
  // inside the first tree and trees after it. Values are passed over whole, so a "("
  // in a comment is no tree; text between trees is skipped as before the first.
  void countTheRest() {
    // Starts inside whatever the main line left open. For "(;B[aa](;W[bb])(;W[cc]))(;B[dd])" the
    // depth is 1 here: the next "(" counts as a variation, two ")" bring the depth to 0, and the
    // last "(;" counts as another tree.
    int64_t depth = depth_;
    bool first = depth > 0;  // still inside the first game tree
    for (int c = in_.get(); c != kEof; c = in_.get()) {
      if (depth == 0) {
        first = false;
        if (c != '(') continue;
        skipSpace();
        if (in_.peek() != ';') continue;
        game_.leftOut.otherTrees++;
        depth = 1;
      } else if (c == '[') {
        // A backslash takes the next character with it, so an escaped "]" does not end the value.
        for (int d = in_.get(); d != ']'; d = in_.get())
          if (d == kEof || (d == '\\' && in_.get() == kEof)) return;
      } else if (c == '(') {
        if (first) game_.leftOut.variations++;
        depth++;
      } else if (c == ')') {
        depth--;
      }
    }
  }

  // Repeated notes are dropped, so a fault found many times with the same text appears once in the
  // message.
  void note(const std::string& text) {
    for (const std::string& n : notes_)
      if (n == text) return;
    notes_.push_back(text);
  }

  void finish() {
    std::vector<SetupNode>& later = game_.info.laterSetup;
    // A node is empty when the entry limit was met at its very first stone.
    std::erase_if(later, [](const SetupNode& n) { return n.stones == 0 && n.emptied.empty(); });
    // This copy lets gameToSgf see how far the list is unchanged; without later setup it is not
    // needed.
    if (!later.empty()) game_.info.linesRead = game_.entries;
    // Counts from a reading that did not get through the main line would cover only part of the
    // file, so none are reported.
    if (stopped_ || !mainLineEnded_) game_.leftOut = {};
    if (game_.outcome == SgfGame::Outcome::Refused) {
      game_.entries.clear();
      game_.info = {};
      game_.message = whyStopped_;
      return;
    }
    bool known = true;
    // decodeText sets known afresh on each call. All calls pass the same character set, so the
    // last answer holds for all of them.
    auto decode = [&](const std::optional<std::string>& raw) {
      if (!raw) return std::string();
      return trimmed(decodeText(*raw, charset_, &known));
    };
    game_.gameName = decode(gn_);
    game_.playerBlack = decode(pb_);
    game_.playerWhite = decode(pw_);
    game_.result = decode(re_);
    for (const std::string& id : infoOrder_)
      game_.info.properties.emplace_back(id, decode(rawInfo_[id]));
    if (comment_) {
      // Decoded line by line, so the comment keeps its line breaks.
      std::string& out = game_.info.comment;
      size_t start = 0;
      for (;;) {
        const size_t end = comment_->find('\n', start);
        std::string piece = comment_->substr(start, end == std::string::npos ? end : end - start);
        // Drops the "\r" of a "\r\n" break, which decodeText would turn into a space at the end of
        // the line.
        if (!piece.empty() && piece.back() == '\r') piece.pop_back();
        out += decodeText(piece, charset_, &known);
        if (end == std::string::npos) break;
        out += '\n';
        start = end + 1;
      }
    }
    if (!known)
      note("The character set " + inQuotes(charset_) + " is not known; names were read as UTF-8.");
    const std::string& r = game_.result;
    // "B+3.5" gives 0 and "W+R" gives 1; a result without "+" in second place leaves whiteWon at
    // its default.
    if (r.size() >= 2 && r[1] == '+') {
      if (r[0] == 'B' || r[0] == 'b') game_.whiteWon = 0;
      if (r[0] == 'W' || r[0] == 'w') game_.whiteWon = 1;
    }
    // The reason for stopping comes first, then the number of entries, then the notes. A complete
    // reading without notes leaves the message empty.
    std::string message = whyStopped_;
    if (game_.outcome == SgfGame::Outcome::Partial)
      message += " Reading stopped there; " + entriesRead(game_.entries.size());
    for (const std::string& n : notes_) message += (message.empty() ? "" : " ") + n;
    game_.message = message;
  }

  // A reference, so the input must outlive the parser.
  SgfInput& in_;
  SgfSizes sizes_;
  SgfGame game_;
  bool stopped_ = false;
  std::string whyStopped_;
  std::vector<std::string> notes_;
  std::string charset_;
  std::optional<std::string> gn_, pb_, pw_, re_, comment_;
  std::map<std::string, std::string> rawInfo_;  // root game information before decoding
  std::vector<std::string> infoOrder_;          // its ids in file order
  std::vector<std::string> values_;             // the values of the property being read
  int nodes_ = 0;                               // nodes begun so far; the root is node 1
  bool rootSetupOpen_ = true;                   // no move read yet
  static constexpr size_t kNoNode = SIZE_MAX;
  size_t setupNode_ = kNoNode;          // laterSetup's node of the node being read
  std::bitset<kPoints> emptiedInNode_;  // the points that node empties
  int64_t depth_ = 1;                   // game trees open; findGame opened one
  bool mainLineEnded_ = false;          // a ")" ended the main line
};

void appendReplacement(std::string& out) { out += "\xEF\xBF\xBD"; }

// Keeps valid UTF-8, replaces each byte that does not start a valid sequence with
// U+FFFD and control characters with spaces.
std::string cleanUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += (c < 0x20 || c == 0x7F) ? ' ' : static_cast<char>(c);
      i++;
      continue;
    }
    size_t n = 0;
    uint32_t cp = 0, min = 0;
    // The lead byte sets n, the number of bytes to follow, and min, the smallest value that needs
    // this length. For E2 82 AC, n is 2 and cp goes 2, 130, 8364, which is U+20AC. A stray
    // continuation byte leaves n at 0 and fails.
    if ((c & 0xE0) == 0xC0)
      n = 1, cp = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0)
      n = 2, cp = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0)
      n = 3, cp = c & 0x07, min = 0x10000;
    bool ok = n > 0 && i + n < s.size();
    for (size_t k = 1; ok && k <= n; k++) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Refuses overlong forms, values past the Unicode range and surrogates. C0 80 gives 0, below
    // its min of 0x80, so it is not taken as a NUL.
    if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))) ok = false;
    if (!ok) {
      appendReplacement(out);
      // Moves on by one byte only, so a valid character right after a broken sequence is still
      // found.
      i++;
      continue;
    }
    if (cp >= 0x80 && cp < 0xA0)
      out += ' ';  // C1 control characters
    else
      out.append(s.substr(i, n + 1));
    i += n + 1;
  }
  return out;
}

// Undone by readValue on reading back. Only "]" and the backslash need it, as a value ends at the
// first unescaped "]".
std::string escapeValue(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == ']' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

// Returns valid UTF-8 without control characters whatever the input. An unknown character set is
// reported through known, which may be null, and the bytes are then read as UTF-8.
std::string decodeText(std::string_view raw, std::string_view charset, bool* known) {
  if (known) *known = true;
  const std::string name = trimmed(charset);
  if (name.empty() || sameName(name, "UTF-8") || sameName(name, "UTF8")) return cleanUtf8(raw);
  iconv_t cd = iconv_open("UTF-8", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    if (known) *known = false;
    return cleanUtf8(raw);
  }
  std::string out;
  // Converted a piece at a time: a value may be as large as the file.
  std::vector<char> chunk(std::min<size_t>(4 * raw.size() + 16, size_t{1} << 16));
  // iconv's signature wants a non-const pointer, though it does not write to the input.
  char* in = const_cast<char*>(raw.data());
  size_t inLeft = raw.size();
  while (inLeft > 0) {
    char* outPtr = chunk.data();
    size_t outLeft = chunk.size();
    const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    // Appended before the error is looked at, since iconv may have converted part of the input
    // before it stopped.
    out.append(chunk.data(), chunk.size() - outLeft);
    if (r != static_cast<size_t>(-1)) break;
    // The chunk is full, not faulty: iconv has moved in and inLeft forward, so the next round goes
    // on with an empty chunk.
    if (errno == E2BIG) continue;
    appendReplacement(out);  // EILSEQ: a byte that does not decode; EINVAL: cut at the end
    if (errno == EINVAL) break;
    in++;
    inLeft--;
  }
  iconv_close(cd);
  // The converted text may still hold control characters, so it gets the same cleaning as plain
  // UTF-8.
  return cleanUtf8(out);
}

SgfGame parseSgf(std::string_view text, SgfSizes sizes) {
  SgfInput in(text);
  return SgfParser(in, sizes).run();
}

SgfGame readSgfFile(const std::string& path, SgfSizes sizes) {
  FileStatus st;
  std::FILE* f = files::openStream(path, st);
  if (!f) {
    SgfGame game;
    game.outcome = SgfGame::Outcome::Refused;
    game.refusal = SgfGame::Refusal::CannotOpen;
    game.message = st.message() + ".";
    return game;
  }
  SgfInput in(f);
  SgfGame game = SgfParser(in, sizes).run();
  // Closed only after run() has returned, as the input reads from the stream until then.
  std::fclose(f);
  return game;
}

// Three kinds read as "2 variations, 1 other game tree and 3 move comments"; kinds with a count of
// 0 are passed over, and the text is empty when nothing was left out.
std::string SgfGame::leftOutText() const {
  std::vector<std::string> parts;
  auto count = [&parts](int64_t n, const char* one, const char* many) {
    if (n > 0) parts.push_back(std::to_string(n) + " " + (n == 1 ? one : many));
  };
  count(leftOut.variations, "variation", "variations");
  count(leftOut.otherTrees, "other game tree", "other game trees");
  count(leftOut.moveComments, "move comment", "move comments");
  std::string out;
  for (size_t k = 0; k < parts.size(); k++)
    out += (k == 0 ? "" : k + 1 == parts.size() ? " and " : ", ") + parts[k];
  return out;
}

std::string recordToSgf(const GameRecord& record, int* skipped, int* setupNotKept) {
  return gameToSgf(record.lines, record.gameInfo, record.resultText, skipped, setupNotKept);
}

// Writes one game tree without variations. Lines that are neither a move nor a pass are skipped
// and counted; skipped and setupNotKept may both be null.
std::string gameToSgf(const std::vector<std::string>& lines, const GameInfo& info,
                      const std::string& result, int* skipped, int* setupNotKept, int boardSize) {
  std::string out =
      "(;GM[1]FF[4]CA[UTF-8]SZ[" + std::to_string(boardSize) + "]AP[Workbench:" + kVersion + "]";
  auto property = [&out](std::string_view id, std::string_view value) {
    // Cleaning turns line breaks into spaces, which is why the comment below is cleaned line by
    // line instead of going through here.
    out += std::string(id) + "[" + escapeValue(cleanUtf8(value)) + "]";
  };
  // Written in a fixed order, whatever order the file had.
  for (const char* id : kGameInfoIds)
    for (const auto& [key, value] : info.properties)
      if (key == id) {
        property(id, value);
        break;
      }
  if (!result.empty()) property("RE", result);
  if (!info.comment.empty()) {
    std::string comment;
    size_t start = 0;
    for (;;) {
      const size_t end = info.comment.find('\n', start);
      comment +=
          cleanUtf8(info.comment.substr(start, end == std::string::npos ? end : end - start));
      if (end == std::string::npos) break;
      comment += '\n';
      start = end + 1;
    }
    out += "C[" + escapeValue(comment) + "]";
  }
  // The root's setup stones, when the list still begins with them; runs of one colour
  // become one AB or AW property.
  size_t first = 0;
  const std::vector<std::string>& setup = info.rootSetup;
  // If the start of the list was changed, nothing is written here, and first stays 0 so that the
  // stones go out as ordinary moves.
  if (!setup.empty() && setup.size() <= lines.size() &&
      std::equal(setup.begin(), setup.end(), lines.begin())) {
    // B[dd], B[pp], W[dp] become "AB[dd][pp]AW[dp]".
    char open = 0;
    for (const std::string& entry : setup) {
      if (entry[0] != open) {
        open = entry[0];
        out += open == 'B' ? "AB" : "AW";
      }
      out += entry.substr(1);
    }
    first = setup.size();
  }
  out += "\n";
  int left = 0, nodes = 0;
  auto point = [](const std::string& line, size_t at) {
    // The argument is the index of the "[", and the line must end right after the point: "B[pd]"
    // has 5 characters, which is 1 + 4.
    return line.size() == at + 4 && line[at] == '[' && isCoordinate(line[at + 1]) &&
           isCoordinate(line[at + 2]) && line[at + 3] == ']';
  };
  // The later setup nodes hold while the list up to their end is as it was read; the
  // stones of the others are written as the moves the list now shows.
  size_t same = 0;
  // Finds how many leading lines are as they were read; a change at index 6 gives 6, whatever
  // follows it.
  while (same < lines.size() && same < info.linesRead.size() && lines[same] == info.linesRead[same])
    same++;
  std::vector<const SetupNode*> later;
  size_t taken = first;  // lines before this are written already or belong to a node
  for (const SetupNode& n : info.laterSetup) {
    // A node must start after the lines already taken and end within the unchanged part. With 6
    // unchanged lines, a node at 4 with 2 stones holds, and one at 6 with 1 stone does not; one at
    // 6 that only empties points still does.
    bool holds = n.at >= taken && n.at + n.stones <= same;
    for (size_t k = n.at; holds && k < n.at + n.stones; k++)
      holds = (lines[k][0] == 'B' || lines[k][0] == 'W') && point(lines[k], 1);
    if (!holds) continue;
    later.push_back(&n);
    taken = n.at + n.stones;
  }
  if (setupNotKept) *setupNotKept = static_cast<int>(info.laterSetup.size() - later.size());
  size_t nextSetup = 0;
  // Writes the setup nodes that start at line i and moves i past their stones, so the main loop
  // does not write them again as moves. Nodes without stones leave i in place, so several can
  // follow at the same line.
  auto setupNodes = [&](size_t& i) {
    for (; nextSetup < later.size() && later[nextSetup]->at == i; nextSetup++) {
      const SetupNode& n = *later[nextSetup];
      std::string node = ";";
      char open = 0;
      for (size_t k = i; k < i + n.stones; k++) {
        if (lines[k][0] != open) {
          open = lines[k][0];
          node += open == 'B' ? "AB" : "AW";
        }
        node += lines[k].substr(1);
      }
      i += n.stones;
      if (!n.emptied.empty()) node += "AE";
      for (size_t k = 0; k + 1 < n.emptied.size(); k += 2)
        node += std::string{'[', n.emptied[k], n.emptied[k + 1], ']'};
      out += node;
      // Shares its counter with the moves, so the text breaks after every tenth node of either
      // kind.
      if (++nodes % 10 == 0) out += "\n";
    }
  };
  for (size_t i = first;; i++) {
    setupNodes(i);
    // Tested after setupNodes, so a node that empties points behind the last line is still
    // written.
    if (i >= lines.size()) break;
    const std::string& line = lines[i];
    const bool colour = !line.empty() && (line[0] == 'B' || line[0] == 'W');
    std::string node;
    // The test for colour comes first and ensures the line is not empty, which the substr(1) below
    // relies on.
    if (colour && point(line, 1)) {
      node = ";" + line;
    } else if (colour && line.substr(1) == " PASS") {
      // A pass is written as an empty value, which apply() reads back as a pass.
      node = std::string(";") + line[0] + "[]";
    }
    if (node.empty()) {
      left++;
      continue;
    }
    out += node;
    if (++nodes % 10 == 0) out += "\n";
  }
  out += ")\n";
  if (skipped) *skipped = left;
  return out;
}

}  // namespace wb
