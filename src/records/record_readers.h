#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/binfile.h"

namespace wb {

// Whitespace-separated words of a file, as the C library's "%s" reads them. Only the
// first `keep` characters of a word are kept, so a huge word costs no memory; its
// length and last character are still known. At most `maxBytes` of the file are read:
// the file then ends there for the reader (a word is cut), and capped() says so.
class WordReader {
 public:
  static constexpr size_t kMaxBytes = size_t{64} << 20;  // bytes of a file a reader scans
  WordReader(std::FILE* file, size_t keep, size_t maxBytes = kMaxBytes)
      : file_(file), keep_(keep), left_(maxBytes) {}
  struct Word {
    std::string text;   // the first `keep` characters
    size_t length = 0;  // characters in the whole word
    char last = 0;      // its last character
  };
  // The next word; false at the end of the file.
  bool next(Word& word);
  // The scan stopped at maxBytes with more of the file left.
  bool capped() const { return capped_; }
  // Bytes of the file read so far.
  uint64_t position() const { return read_ - (end_ - pos_); }

 private:
  int get();
  std::FILE* file_;
  size_t keep_;
  size_t left_;
  uint64_t read_ = 0;
  bool capped_ = false;
  char buffer_[1 << 16];
  size_t pos_ = 0, end_ = 0;
};

// The long-name reader ("Read SGF (M)"): what 2000 words of a file give.
struct LongNameRecord {
  static constexpr int kWords = 2000;
  static constexpr size_t kLabelChars = 256;           // characters of a word a label shows
  std::vector<std::string> entries;                    // Black[pd] -> "B[pd]", White[dd] -> "W[dd]"
  std::array<std::optional<std::string>, 5> comments;  // the five comment labels when set
  std::optional<std::string> status;                   // status bar, with the second comment
  std::optional<uint8_t> whiteWon;    // from character 8 of each result word in turn: "B"
                                      // -> 0, "W" -> 1, another letter keeps the value;
                                      // empty while no result word named either
  std::optional<uint64_t> stoppedAt;  // the byte where a file longer than the scan cap
                                      // was no longer read
};
// Words beginning with "Black" or "White" and holding "[" at 5 give the entry of the
// colour letter and characters 5 to 8 when the word has them (a shorter word gives
// none). A word beginning with "Comme" shows its characters 7 to 12 (those it has) in
// the first comment label and the next four words in the other four (the second also
// in the status bar), and its character 8 gives whiteWon; a label whose word is past the end of the
// file keeps its text. Other words are skipped. Only the first WordReader::kMaxBytes of
// the file are scanned. Returns the fault, with nothing read, when the file cannot be
// opened.
FileStatus readLongNameFile(const std::string& path, LongNameRecord& out);

// The compact go4go reader ("Read go4go").
struct Go4goRecord {
  static constexpr int kWords = 30;
  static constexpr int kMaxEntries = 3500;
  static constexpr size_t kKeptChars = 1 << 20;  // characters of the word that are examined
  std::optional<uint8_t> whiteWon;    // "B" -> 0, "W" -> 1; empty when there is no "RE[" or
                                      // its letter is neither
  std::string resultText;             // the text between "RE[" and "]", when both are there
  std::vector<std::string> entries;   // ";B[pd]" -> "B[pd]", at most kMaxEntries
  std::optional<uint64_t> stoppedAt;  // the byte where a file longer than the scan cap
                                      // was no longer read
};

// How far the compact readers look into their one word. The go4go reader takes the
// defaults; the strict reader of the stock bounds every scan.
struct CompactLimits {
  size_t scanChars = SIZE_MAX;                 // "RE[" and the first ";" after it lie below
  int maxEntries = Go4goRecord::kMaxEntries;   // entries read at most
  size_t moveChars = SIZE_MAX;                 // entries start at m + k, k below this, where
                                               // m is the first ";"
  size_t keptChars = Go4goRecord::kKeptChars;  // characters of the word that are examined
};

// The record in one word: the result from the first "RE[" (a name holding "RE" is not
// taken for it), then from the first ";" after the result letter, every sixth character
// that is ";" starts an entry of the five characters after it. Scanning stops at the
// first sixth character that is not ";", at an entry cut by the end of the word, or
// after limits.maxEntries. Without "RE[" (below limits.scanChars) there are no entries.
Go4goRecord readGo4goWord(std::string_view word, const CompactLimits& limits = {});
// Reads up to 30 words of the file, stopping after the first that ends with ")", and
// reads the last word read (its first limits.keptChars characters). Only the first
// WordReader::kMaxBytes of the file are scanned. The fault when the file cannot be
// opened.
FileStatus readGo4goFile(const std::string& path, Go4goRecord& out,
                         const CompactLimits& limits = {});

}  // namespace wb
