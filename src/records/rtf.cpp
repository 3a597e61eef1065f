/*
 * Converts between the record list and rich text. On reading, recordListText passes plain files
 * through and sends rich text to richTextToPlain, a single forward scan that keeps body text and
 * drops formatting. That scan carries one GroupState, saved at each opening brace and restored at
 * the closing one, so a skipped destination ends with its group. On writing, recordToRichText
 * escapes each line and colours the marked ranges, and its output uses only constructs that the
 * scan can read back.
 */
#include "records/rtf.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <vector>

namespace wb {

namespace {

// Limits the saved states, so that deeply nested input cannot make the stack grow without end.
constexpr size_t kMaxGroupDepth = 256;

// Destinations whose text is not part of the document's body.
bool skippedDestination(std::string_view word) {
  // The match is exact and case-sensitive, so mmathPr needs its capital P. The array size has to
  // follow when a name is added.
  static constexpr std::array<std::string_view, 30> kWords = {"fonttbl",    "colortbl",
                                                              "stylesheet", "info",
                                                              "pict",       "object",
                                                              "header",     "headerl",
                                                              "headerr",    "headerf",
                                                              "footer",     "footerl",
                                                              "footerr",    "footerf",
                                                              "footnote",   "fldinst",
                                                              "themedata",  "colorschememapping",
                                                              "datastore",  "latentstyles",
                                                              "listtable",  "listoverridetable",
                                                              "rsidtbl",    "generator",
                                                              "xmlnstbl",   "mmathPr",
                                                              "filetbl",    "revtbl",
                                                              "pgdsctbl",   "listtext"};
  for (std::string_view w : kWords)
    if (w == word) return true;
  return false;
}

// Writes one code point as one to four bytes: U+00E9 becomes C3 A9 and U+2014 becomes E2 80 94.
// There is no range check here; the caller leaves out surrogates and values from 0x110000 up.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct GroupState {
  bool skip = false;  // inside a destination that is left out
  int uc = 1;         // characters that stand in for each \uN
};

}  // namespace

// A text shorter than five characters is simply not rich text, because substr stops at the end.
// The mark must be at the very start: a leading space makes the file count as plain.
bool isRichText(std::string_view text) { return text.substr(0, 5) == "{\\rtf"; }

std::string richTextToPlain(std::string_view rtf) {
  std::string out;
  std::vector<GroupState> stack;
  GroupState cur;
  size_t deeper = 0;     // groups opened beyond kMaxGroupDepth
  int standIns = 0;      // characters still to drop after a \uN
  bool started = false;  // the document's own opening brace was seen
  auto emit = [&](char c) {
    if (standIns > 0) {
      standIns--;
      return;
    }
    if (!cur.skip) out += c;
  };
  size_t i = 0;
  const size_t n = rtf.size();
  while (i < n) {
    const char c = rtf[i];
    if (c == '{') {
      i++;
      // The document's own brace saves no state, so its closing brace finds the stack empty and
      // ends the scan; whatever follows it is ignored.
      if (!started) {
        started = true;
        continue;
      }
      if (stack.size() >= kMaxGroupDepth)
        deeper++;
      else
        stack.push_back(cur);
      continue;
    }
    if (c == '}') {
      i++;
      // Uncounted groups are the innermost ones, so their closing braces must be used up before a
      // saved state is taken back.
      if (deeper > 0) {
        deeper--;
      } else if (stack.empty()) {
        break;  // the end of the document
      } else {
        cur = stack.back();
        stack.pop_back();
      }
      standIns = 0;
      continue;
    }
    // Raw line ends in the file are only layout; breaks in the text come from control words such
    // as \par.
    if (c == '\r' || c == '\n') {
      i++;
      continue;
    }
    if (c != '\\') {
      emit(c);
      i++;
      continue;
    }
    // A control word or symbol.
    i++;
    if (i >= n) break;
    const char d = rtf[i];
    if (std::isalpha(static_cast<unsigned char>(d))) {
      const size_t w0 = i;
      while (i < n && std::isalpha(static_cast<unsigned char>(rtf[i])) && i - w0 < 32) i++;
      const std::string_view word = rtf.substr(w0, i - w0);
      bool hasParam = false, negative = false;
      int64_t param = 0;
      if (i < n && rtf[i] == '-') {
        negative = true;
        i++;
      }
      while (i < n && std::isdigit(static_cast<unsigned char>(rtf[i]))) {
        hasParam = true;
        // The value stops growing once it reaches 100000000, so it stays below a thousand million
        // however many digits follow; the rest are read and dropped.
        if (param < 100000000) param = param * 10 + (rtf[i] - '0');
        i++;
      }
      if (negative) param = -param;
      // One space after a control word belongs to the word. A second one is text.
      if (i < n && rtf[i] == ' ') i++;
      if (word == "par" || word == "line" || word == "sect" || word == "page") {
        standIns = 0;
        emit('\n');
      } else if (word == "tab") {
        emit('\t');
      } else if (word == "u" && hasParam) {
        if (standIns == 0 && !cur.skip) {
          // The parameter may be written as a signed 16-bit number, so -4064 means 61472.
          // Surrogates have no UTF-8 form and are left out.
          int64_t cp = param < 0 ? param + 65536 : param;
          if (cp >= 0 && cp < 0x110000 && !(cp >= 0xD800 && cp < 0xE000))
            appendUtf8(out, static_cast<uint32_t>(cp));
        }
        standIns = cur.uc;
      } else if (word == "uc" && hasParam) {
        cur.uc = param < 0 ? 0 : static_cast<int>(param > 16 ? 16 : param);
      } else if (word == "bin" && hasParam) {
        // Raw data may hold braces and backslashes, so it is jumped over unread. A length beyond
        // the end of the input stops at the end.
        const size_t skipBytes = param < 0 ? 0 : static_cast<size_t>(param);
        i = skipBytes < n - i ? i + skipBytes : n;
      } else if (skippedDestination(word)) {
        cur.skip = true;
      }
      continue;
    }
    i++;
    switch (d) {
      case '\'': {
        // A cut or bad sequence is dropped with the hex digits it has.
        const int hi = i < n ? hexValue(rtf[i]) : -1;
        if (hi >= 0) i++;
        const int lo = hi >= 0 && i < n ? hexValue(rtf[i]) : -1;
        if (lo >= 0) i++;
        // The byte goes out as it is, which lets the \'c3\'a9 that recordToRichText writes for a
        // UTF-8 letter come back as the same two bytes.
        if (hi >= 0 && lo >= 0) emit(static_cast<char>(hi * 16 + lo));
        break;
      }
      case '*':
        // This mark introduces a destination that a reader may ignore, so the rest of the group is
        // dropped.
        cur.skip = true;
        break;
      case '\\':
      case '{':
      case '}':
        emit(d);
        break;
      case '~':
        emit(' ');
        break;
      case '_':
        emit('-');
        break;
      // A backslash before a line end is a paragraph break. For CR LF the CR gives the break, and
      // the LF is then passed over as a raw line end.
      case '\r':
      case '\n':
        emit('\n');
        break;
      default:
        break;  // optional hyphen and other symbols
    }
  }
  return out;
}

std::string recordListText(std::string_view file) {
  std::string text = isRichText(file) ? richTextToPlain(file) : std::string(file);
  // The text ends at its first NUL, as a C string does, so nothing after it reaches the record
  // list.
  const size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return text;
}

std::string recordToRichText(const GameRecord& record) {
  static const char kHex[] = "0123456789abcdef";
  std::string out =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\r\n"
      "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
      "\\pard\\plain\\f0\\fs20\\cf1 ";
  // Marked ranges count characters of the list's text, lines joined by CR LF.
  auto marked = [&](int64_t pos) {
    for (const MarkedRange& m : record.marks)
      if (pos >= m.start && pos < static_cast<int64_t>(m.start) + m.length) return true;
    return false;
  };
  bool red = false;
  int64_t pos = 0;
  for (const std::string& line : record.lines) {
    for (const char ch : line) {
      const bool want = marked(pos);
      // Colour words are written only where the marking changes. Colour 1 of the table above is
      // black and colour 2 is red.
      if (want != red) {
        out += want ? "\\cf2\\b " : "\\cf1\\b0 ";
        red = want;
      }
      const unsigned char c = static_cast<unsigned char>(ch);
      if (c == '\\' || c == '{' || c == '}') {
        out += '\\';
        out += static_cast<char>(c);
      } else if (c == '\t') {
        out += "\\tab ";
      } else if (c < 0x20 || c >= 0x7F) {
        // Control bytes and bytes from 0x7F up are written as two hex digits, which keeps the file
        // plain ASCII.
        out += "\\'";
        out += kHex[c >> 4];
        out += kHex[c & 15];
      } else {
        out += static_cast<char>(c);
      }
      // Counts characters of the list, not of the output: a brace is written as two characters but
      // moves pos by one.
      pos++;
    }
    out += "\\par\r\n";
    // The CR LF between lines counts as two positions, so with five-character lines the third
    // starts at 14.
    pos += 2;
  }
  out += "}\r\n";
  return out;
}

}  // namespace wb
