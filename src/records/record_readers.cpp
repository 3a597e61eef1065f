/*
 * Turns two kinds of game file into plain lists of entries plus a result, without touching board
 * or record. Both file readers open a stream through File, pull whitespace-separated words from a
 * WordReader, and report a scan cut by its byte limit in stoppedAt. The long-name reader examines
 * words one after another, while the compact one hands a single word to readGo4goWord.
 */
#include "records/record_readers.h"

#include <algorithm>
#include <cctype>

#include "core/binfile.h"

namespace wb {

int WordReader::get() {
  if (pos_ == end_) {
    if (left_ == 0) {
      // One extra byte is tried once the budget is spent, so a file of exactly maxBytes is not
      // reported as capped.
      if (!capped_) capped_ = std::fgetc(file_) != EOF;
      return EOF;
    }
    end_ = std::fread(buffer_, 1, std::min(sizeof buffer_, left_), file_);
    pos_ = 0;
    left_ -= end_;
    read_ += end_;
    if (end_ == 0) return EOF;
  }
  // The cast keeps byte 0xFF apart from EOF and gives isspace a value it accepts.
  return static_cast<unsigned char>(buffer_[pos_++]);
}

bool WordReader::next(Word& word) {
  word.text.clear();
  word.length = 0;
  word.last = 0;
  int c = get();
  while (c != EOF && std::isspace(c)) c = get();
  if (c == EOF) return false;
  while (c != EOF && !std::isspace(c)) {
    if (word.length < keep_) word.text += static_cast<char>(c);
    word.length++;
    word.last = static_cast<char>(c);
    c = get();
  }
  return true;
}

namespace {

struct File {
  explicit File(const std::string& path) : f(files::openStream(path, status)) {}
  ~File() {
    if (f) std::fclose(f);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  // Must stay declared before f: members are initialised in this order, and openStream fills
  // status while f is being initialised.
  FileStatus status;
  std::FILE* f;
};

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

FileStatus readLongNameFile(const std::string& path, LongNameRecord& out) {
  File file(path);
  if (!file.f) return file.status;
  WordReader reader(file.f, LongNameRecord::kLabelChars);
  WordReader::Word word;
  for (int n = 0; n < LongNameRecord::kWords && reader.next(word); n++) {
    const std::string& t = word.text;
    const bool black = startsWith(t, "Black"), white = startsWith(t, "White");
    if ((black || white) && t.size() > 5 && t[5] == '[') {
      // Black[pd] has 9 characters, and characters 5 to 8 are [pd], giving B[pd].
      if (t.size() >= 9) out.entries.push_back((black ? "B" : "W") + t.substr(5, 4));
    } else if (startsWith(t, "Comme")) {
      // Comment[B+3.5] puts "[B+3.5" in the first label, and its character 8, B, sets whiteWon to
      // 0.
      out.comments[0] = t.size() > 7 ? t.substr(7, 6) : std::string();
      if (t.size() > 8 && t[8] == 'B') out.whiteWon = 0;
      if (t.size() > 8 && t[8] == 'W') out.whiteWon = 1;
      // These words are taken as labels whatever they hold, and they do not count towards kWords.
      for (int k = 1; k < 5; k++) {
        if (!reader.next(word)) break;
        out.comments[k] = word.text;
        if (k == 1) out.status = word.text;
      }
    }
  }
  if (reader.capped()) out.stoppedAt = reader.position();
  return {};
}

Go4goRecord readGo4goWord(std::string_view word, const CompactLimits& limits) {
  Go4goRecord out;
  const size_t re = word.find("RE[");
  if (re == std::string_view::npos || re >= limits.scanChars) return out;
  const size_t letter = re + 3;
  if (letter < word.size()) {
    if (word[letter] == 'B') out.whiteWon = 0;
    if (word[letter] == 'W') out.whiteWon = 1;
    const size_t close = word.find(']', letter);
    // A result longer than 64 characters leaves resultText empty, though whiteWon is still set
    // from its letter.
    if (close != std::string_view::npos && close - letter <= 64)
      out.resultText = std::string(word.substr(letter, close - letter));
  }
  const size_t first = word.find(';', letter < word.size() ? letter : word.size());
  if (first == std::string_view::npos || first >= limits.scanChars) return out;
  // In RE[B+R];B[pd];W[dd]) the entries start at 7 and 13, and the ")" at 19 ends the loop. The
  // five characters are taken unchecked.
  for (size_t at = first; at < word.size() && word[at] == ';' && at - first < limits.moveChars &&
                          static_cast<int>(out.entries.size()) < limits.maxEntries;
       at += 6) {
    if (word.size() - at < 6) break;  // an entry cut by the end of the word
    out.entries.emplace_back(word.substr(at + 1, 5));
  }
  return out;
}

FileStatus readGo4goFile(const std::string& path, Go4goRecord& out, const CompactLimits& limits) {
  File file(path);
  if (!file.f) return file.status;
  WordReader reader(file.f, limits.keptChars);
  WordReader::Word word, last;
  for (int n = 0; n < Go4goRecord::kWords && reader.next(word); n++) {
    // The swap keeps the latest whole word in last, because a failing next() clears the word it is
    // given.
    std::swap(last, word);
    if (last.last == ')') break;
  }
  out = readGo4goWord(last.text, limits);
  if (reader.capped()) out.stoppedAt = reader.position();
  return {};
}

}  // namespace wb
