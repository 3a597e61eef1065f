/*
 * Converts the bit table to CSV, ARFF or LibSVM text and reads CSV or ARFF back. On import,
 * importTable loads the text, parseTableText picks a parser by the first non-blank line, the
 * parser sends rows through a RowSink into a ParsedTable, and applyParsedTable copies that into
 * the bit table. The bit table is touched only in that last stage, so an earlier fault changes
 * nothing. The parsers hold string_views into the text, which must stay alive until parsing ends.
 * Faults return through fail, which fills the ImportFault and yields false.
 */
#include "bittable/table_exchange.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "bittable/table_listing.h"

namespace wb {

namespace {

// The suffix must be given in lower case, since only text is folded. The cast to unsigned char is
// needed because std::tolower is undefined for negative char values other than EOF.
bool endsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  text.remove_prefix(text.size() - suffix.size());
  for (size_t k = 0; k < suffix.size(); k++)
    if (std::tolower(static_cast<unsigned char>(text[k])) != suffix[k]) return false;
  return true;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); k++)
    if (std::tolower(static_cast<unsigned char>(a[k])) !=
        std::tolower(static_cast<unsigned char>(b[k])))
      return false;
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // A carriage return is stripped at the end only, which lets lines ending in CRLF parse like
  // those ending in LF.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// A field without one pair of enclosing quotes ("..." or '...').
std::string_view unquote(std::string_view s) {
  // The size test keeps a lone quote character from matching itself as both ends.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

// A cell as the status bar can show it: at most 16 characters, unprintable ones as '?'.
std::string shown(std::string_view cell) {
  std::string out;
  for (size_t k = 0; k < cell.size() && k < 16; k++) {
    const unsigned char ch = static_cast<unsigned char>(cell[k]);
    out += ch >= 32 && ch < 127 ? static_cast<char>(ch) : '?';
  }
  if (cell.size() > 16) out += "...";
  return out;
}

// Tells a CSV data field from a heading. It wants at least one digit and otherwise only signs,
// points and the letter e, so 1.5e-3 passes while x1, an empty field and a lone minus do not. It
// does not check the order of characters, so 1-2 passes too.
bool looksNumeric(std::string_view s) {
  bool digit = false;
  for (char ch : s) {
    if (ch >= '0' && ch <= '9')
      digit = true;
    else if (ch != '+' && ch != '-' && ch != '.' && ch != 'e' && ch != 'E')
      return false;
  }
  return digit;
}

// The text cut into lines, numbered from 1; a final "\r" of a line is dropped by trim.
class Lines {
 public:
  explicit Lines(std::string_view text) : rest_(text) {}
  bool next(std::string_view& line) {
    if (done_) return false;
    // Without a newline find gives npos, and substr then takes everything left. Text that ends in
    // a newline yields one more, empty line, which the parsers skip.
    const size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    number_++;
    if (end == std::string_view::npos) {
      done_ = true;
      rest_ = {};
    } else {
      rest_.remove_prefix(end + 1);
    }
    return true;
  }
  int64_t number() const { return number_; }

 private:
  std::string_view rest_;
  int64_t number_ = 0;
  bool done_ = false;
};

// Splits at commas; the fields keep their blanks.
void splitFields(std::string_view line, std::vector<std::string_view>& out) {
  out.clear();
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(',', start);
    // An empty line gives one empty field, not zero fields, and a trailing comma adds an empty
    // last field: "1,0," splits into three.
    out.push_back(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return;
    start = comma + 1;
  }
}

bool fail(ImportFault& fault, int64_t line, int32_t column, std::string what) {
  fault = {line, column, std::move(what)};
  return false;
}

// Collects rows of a known width, the class column moved to the front.
class RowSink {
 public:
  // Discards whatever out held. The width must be final here, because it is the row stride of
  // cells.
  RowSink(ParsedTable& out, int32_t cols, int32_t classCol, int32_t maxRows)
      : out_(out), classCol_(classCol), maxRows_(maxRows) {
    out_.rows = 0;
    out_.cols = cols;
    out_.cells.clear();
  }
  // Room for one more row; false when the table is full.
  bool open() {
    if (out_.rows >= maxRows_) return false;
    out_.cells.resize(out_.cells.size() + static_cast<size_t>(out_.cols), 0);
    out_.rows++;
    return true;
  }
  // Sets field f (0-based, as the file orders its columns) of the open row.
  void set(int32_t f, uint8_t v) {
    // Fields before the class shift right by one, and those after it keep their place. With
    // classCol = 2, fields 0, 1, 2, 3 go to columns 1, 2, 0, 3.
    const int32_t c = f == classCol_ ? 0 : (f < classCol_ ? f + 1 : f);
    out_.cells[static_cast<size_t>(out_.rows - 1) * out_.cols + c] = v;
  }

 private:
  ParsedTable& out_;
  int32_t classCol_;
  int32_t maxRows_;
};

std::string tooManyRows(int32_t maxRows) {
  return "more than " + std::to_string(maxRows) + " rows";
}
std::string tooManyCols() { return "more than " + std::to_string(BitTable::kMaxCols) + " columns"; }

// One dense row of 0/1 fields into the sink (already opened).
bool denseRow(const std::vector<std::string_view>& fields, int32_t cols, RowSink& sink,
              int64_t line, ImportFault& fault) {
  // Capped first so that the narrowing to int32_t cannot wrap.
  const int32_t n = static_cast<int32_t>(std::min<size_t>(fields.size(), INT32_MAX));
  // The fault names the first absent or surplus field: where 5 are expected, a row of 3 reports
  // column 4 and a row of 6 reports column 6.
  if (n < cols)
    return fail(fault, line, n + 1,
                "missing column (" + std::to_string(n) + " of " + std::to_string(cols) + ")");
  if (n > cols)
    return fail(fault, line, cols + 1,
                "extra column (" + std::to_string(n) + " of " + std::to_string(cols) + ")");
  for (int32_t f = 0; f < cols; f++) {
    const std::string_view cell = unquote(trim(fields[f]));
    if (cell != "0" && cell != "1")
      return fail(fault, line, f + 1, "cell \"" + shown(cell) + "\" is not 0 or 1");
    sink.set(f, cell[0] == '1');
  }
  return true;
}

bool parseCsv(Lines& lines, std::string_view first, ParsedTable& out, ImportFault& fault,
              int32_t maxRows) {
  std::vector<std::string_view> fields;
  splitFields(first, fields);
  const int64_t headerLine = lines.number();
  // Tested on the size_t count, before the narrowing below.
  if (fields.size() > static_cast<size_t>(BitTable::kMaxCols))
    return fail(fault, headerLine, BitTable::kMaxCols + 1, tooManyCols());
  const int32_t cols = static_cast<int32_t>(fields.size());
  bool header = false;
  // One non-numeric field is enough, so "class,1,2" is a header, while "1,0,1" is the first data
  // row.
  for (std::string_view f : fields) header = header || !looksNumeric(unquote(trim(f)));
  int32_t classCol = 0;
  if (header) {
    for (int32_t f = 0; f < cols; f++)
      if (equalsNoCase(unquote(trim(fields[f])), "class")) {
        classCol = f;
        break;
      }
  }
  RowSink sink(out, cols, classCol, maxRows);
  // Reuses fields, so the header's names are gone after the first call; cols and classCol must be
  // taken from them before that.
  auto row = [&](std::string_view line) {
    if (!sink.open()) return fail(fault, lines.number(), 0, tooManyRows(maxRows));
    splitFields(line, fields);
    return denseRow(fields, cols, sink, lines.number(), fault);
  };
  // Without a header the first line is itself a row, and the class stays field 0.
  if (!header && !row(first)) return false;
  std::string_view line;
  while (lines.next(line))
    if (!trim(line).empty() && !row(line)) return false;
  if (out.rows == 0) return fail(fault, headerLine, 0, "a header and no rows");
  return true;
}

// The next blank-separated word of an ARFF declaration, quotes allowed.
std::string_view arffWord(std::string_view& rest) {
  rest = trim(rest);
  if (rest.empty()) return {};
  size_t end;
  if (rest.front() == '\'' || rest.front() == '"') {
    // The search starts at 1 to skip the opening quote. An unclosed quote takes the whole rest,
    // and unquote then leaves that quote in place.
    end = rest.find(rest.front(), 1);
    end = end == std::string_view::npos ? rest.size() : end + 1;
  } else {
    // Stopping at a brace lets a name touch its type: "x1{0,1}" gives x1 and leaves {0,1} in rest
    // for binaryType.
    end = 0;
    while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t' && rest[end] != '{') end++;
  }
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return unquote(word);
}

// The cell a sparse row's omitted value stands for, when the type is one the table
// takes: 0 for a number, the first label of a nominal type (so 1 for `{1,0}`).
std::optional<uint8_t> binaryType(std::string_view type) {
  type = trim(type);
  if (equalsNoCase(type, "numeric") || equalsNoCase(type, "integer") || equalsNoCase(type, "real"))
    return 0;
  // Blanks are dropped so that "{ 0, 1 }" compares equal to "{0,1}".
  std::string packed;
  for (char ch : type)
    if (ch != ' ' && ch != '\t') packed += ch;
  if (packed == "{0,1}" || packed == "{'0','1'}") return 0;
  if (packed == "{1,0}" || packed == "{'1','0'}") return 1;
  return std::nullopt;
}

// A sparse row: the fields it names, every other field its attribute's omitted value.
bool sparseRow(std::string_view body, const std::vector<uint8_t>& omitted, RowSink& sink,
               int64_t line, ImportFault& fault) {
  const int32_t cols = static_cast<int32_t>(omitted.size());
  // The omitted values go in first and the named fields then override them. With three {0,1}
  // attributes the body "1 1" gives 0, 1, 0; an index named twice keeps its later value.
  for (int32_t f = 0; f < cols; f++) sink.set(f, omitted[f]);
  std::vector<std::string_view> pairs;
  splitFields(body, pairs);
  // A blank body, as in "{}", is a valid row made only of omitted values; without this test its
  // one empty field would fail as an index.
  if (pairs.size() == 1 && trim(pairs[0]).empty()) return true;
  for (std::string_view pair : pairs) {
    pair = trim(pair);
    const size_t gap = pair.find_first_of(" \t");
    const std::string_view index = pair.substr(0, gap);
    // An index with no value after it leaves this empty, which the 0 or 1 test below rejects.
    const std::string_view value =
        gap == std::string_view::npos ? std::string_view() : unquote(trim(pair.substr(gap)));
    int64_t f = 0;
    // At most nine digits are accepted, so f cannot overflow; the loop stops at the first
    // character that is not a digit.
    bool digits = !index.empty() && index.size() < 10;
    for (size_t k = 0; digits && k < index.size(); k++) {
      digits = index[k] >= '0' && index[k] <= '9';
      f = f * 10 + (index[k] - '0');
    }
    // Passing this test also makes the casts of f to int32_t lossless. Sparse indices count from 0
    // while fault columns count from 1, hence the f + 1 below.
    if (!digits || f >= cols)
      return fail(fault, line, 0, "sparse index \"" + shown(index) + "\" is not a column");
    if (value != "0" && value != "1")
      return fail(fault, line, static_cast<int32_t>(f) + 1,
                  "cell \"" + shown(value) + "\" is not 0 or 1");
    sink.set(static_cast<int32_t>(f), value[0] == '1');
  }
  return true;
}

bool parseArff(Lines& lines, std::string_view first, ParsedTable& out, ImportFault& fault,
               int32_t maxRows) {
  std::vector<std::string> names;
  std::vector<uint8_t> omitted;  // per attribute: the cell a sparse row leaves out
  std::string_view line = first;
  bool data = false;
  // The first line is already in hand, so next runs only after a pass. Leaving by break at @data
  // skips that call and keeps the first data row for the loop below.
  for (bool more = true; more && !data; more = lines.next(line)) {
    std::string_view rest = trim(line);
    if (rest.empty() || rest.front() == '%') continue;
    const std::string_view keyword = arffWord(rest);
    if (equalsNoCase(keyword, "@relation")) continue;
    if (equalsNoCase(keyword, "@data")) {
      data = true;
      break;
    }
    if (!equalsNoCase(keyword, "@attribute"))
      return fail(fault, lines.number(), 0,
                  "\"" + shown(keyword) + "\" is not an ARFF declaration");
    if (names.size() >= static_cast<size_t>(BitTable::kMaxCols))
      return fail(fault, lines.number(), BitTable::kMaxCols + 1, tooManyCols());
    const std::string_view name = arffWord(rest);
    names.emplace_back(name);
    const std::optional<uint8_t> type = binaryType(rest);
    if (!type)
      return fail(fault, lines.number(), static_cast<int32_t>(names.size()),
                  "attribute \"" + shown(name) + "\" is not {0,1} or numeric");
    // Added once per name, so omitted.size() equals the column count, which sparseRow relies on.
    omitted.push_back(*type);
  }
  if (!data) return fail(fault, 0, 0, "no @data line");
  const int64_t dataLine = lines.number();
  if (names.empty()) return fail(fault, dataLine, 0, "no attributes before @data");
  const int32_t cols = static_cast<int32_t>(names.size());
  int32_t classCol = 0;
  for (int32_t f = 0; f < cols; f++)
    if (equalsNoCase(names[f], "class")) {
      classCol = f;
      break;
    }
  RowSink sink(out, cols, classCol, maxRows);
  std::vector<std::string_view> fields;
  while (lines.next(line)) {
    const std::string_view row = trim(line);
    // Skipped before open, so blank and comment lines take up no row.
    if (row.empty() || row.front() == '%') continue;
    if (!sink.open()) return fail(fault, lines.number(), 0, tooManyRows(maxRows));
    if (row.front() == '{') {
      // A row of just "{" fails here, so the size - 2 below cannot underflow.
      if (row.back() != '}') return fail(fault, lines.number(), 0, "sparse row without \"}\"");
      if (!sparseRow(row.substr(1, row.size() - 2), omitted, sink, lines.number(), fault))
        return false;
    } else {
      splitFields(row, fields);
      if (!denseRow(fields, cols, sink, lines.number(), fault)) return false;
    }
  }
  if (out.rows == 0) return fail(fault, dataLine, 0, "a header and no rows");
  return true;
}

}  // namespace

TableFormat formatForName(std::string_view path) {
  if (endsWithNoCase(path, ".arff")) return TableFormat::arff;
  if (endsWithNoCase(path, ".svm")) return TableFormat::libsvm;
  return TableFormat::csv;
}

// The csv case breaks out to the final return, so the function returns a name on every path.
const char* formatName(TableFormat format) {
  switch (format) {
    case TableFormat::arff:
      return "ARFF";
    case TableFormat::libsvm:
      return "LibSVM";
    case TableFormat::csv:
      break;
  }
  return "CSV";
}

std::string tableText(const BitTable& dt, TableFormat format) {
  const int32_t rows = dt.usedRows();
  const int32_t cols = dt.usedCols();
  std::string out;
  // An estimate that spares repeated growth: two characters per cell and a newline per row, plus
  // room for the header. Exceeding it costs only a reallocation.
  out.reserve(static_cast<size_t>(rows) * (2 * static_cast<size_t>(cols) + 1) + 16 * cols + 64);
  if (format == TableFormat::csv) {
    out += "class";
    for (int32_t c = 1; c < cols; c++) out += ",x" + std::to_string(c);
    out += '\n';
  } else if (format == TableFormat::arff) {
    out += "@relation dt\n\n@attribute class {0,1}\n";
    for (int32_t c = 1; c < cols; c++) out += "@attribute x" + std::to_string(c) + " {0,1}\n";
    out += "\n@data\n";
  }
  for (int32_t r = 0; r < rows; r++) {
    const uint8_t* row = dt.row(r);
    if (format == TableFormat::libsvm) {
      // The label comes first, then an index:1 pair for each set cell. A row 1,0,1,1 becomes "1
      // 2:1 3:1". Zeros are left out, so a line does not show the table's width.
      out += row[0] ? '1' : '0';
      for (int32_t c = 1; c < cols; c++)
        if (row[c]) out += ' ' + std::to_string(c) + ":1";
    } else {
      for (int32_t c = 0; c < cols; c++) {
        if (c) out += ',';
        out += row[c] ? '1' : '0';
      }
    }
    out += '\n';
  }
  return out;
}

std::string ImportFault::message() const {
  // With no line number the column is left out too, even if it is set.
  if (line <= 0) return what;
  std::string out = "line " + std::to_string(line);
  if (column > 0) out += ", column " + std::to_string(column);
  return out + ": " + what;
}

bool parseTableText(std::string_view text, ParsedTable& out, ImportFault& fault, int32_t maxRows) {
  // Editors on some systems begin UTF-8 text with a byte-order mark; it is no part of
  // the first field. UTF-16 text would only fail later on a garbled cell.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
    return fail(fault, 0, 0, "the file is UTF-16 text; only ASCII or UTF-8 text is read");
  Lines lines(text);
  std::string_view line;
  while (lines.next(line)) {
    const std::string_view first = trim(line);
    if (first.empty()) continue;
    // A leading % selects ARFF, so a CSV cannot begin with such a comment. The parsers receive the
    // line already read, because Lines cannot step back; its number is still the current one,
    // which keeps fault positions right.
    if (first.front() == '%' || first.front() == '@')
      return parseArff(lines, line, out, fault, maxRows);
    return parseCsv(lines, line, out, fault, maxRows);
  }
  return fail(fault, 0, 0, "the file is empty");
}

// Row r starts at r * parsed.cols in cells; the size_t cast keeps that product out of 32-bit
// arithmetic. The parsed size must fit the table's capacity, which holds when parseTableText ran
// with its default maxRows but not necessarily with a larger one.
void applyParsedTable(BitTable& dt, const ParsedTable& parsed) {
  setRowCount(dt, parsed.rows);
  setColumnCount(dt, parsed.cols);
  for (int32_t r = 0; r < parsed.rows; r++)
    std::copy_n(parsed.cells.data() + static_cast<size_t>(r) * parsed.cols, parsed.cols, dt.row(r));
}

// The whole text is built in memory before anything is written. An unknown file extension gives
// CSV, and the message names the format used.
ExchangeResult exportTable(const BitTable& dt, const std::string& path) {
  const TableFormat format = formatForName(path);
  const std::string text = tableText(dt, format);
  const FileStatus st = files::writeCreate(path, std::vector<uint8_t>(text.begin(), text.end()));
  if (!st.ok()) return {false, st.message()};
  return {true, "Table exported to " + path + " as " + formatName(format) + ": " +
                    std::to_string(dt.usedRows()) + " rows, " + std::to_string(dt.usedCols()) +
                    " columns"};
}

ExchangeResult importTable(BitTable& dt, const std::string& path) {
  const std::string kept = "; the table is unchanged";
  uint64_t size = 0;
  // The size is asked first so that an oversized file gets its own message without being read. The
  // limit is passed to readText as well, since the file may have grown in between.
  if (FileStatus st = files::size(path, size); !st) return {false, st.message() + kept};
  if (size > kMaxImportBytes)
    return {false, "Could not import " + path + ": larger than " +
                       std::to_string(kMaxImportBytes >> 20) + " MiB" + kept};
  std::string text;
  if (FileStatus st = files::readText(path, text, kMaxImportBytes); !st)
    return {false, st.message() + kept};
  ParsedTable parsed;
  ImportFault fault;
  // Parsing fills a local table, so the partial rows left by a fault are dropped with it and dt is
  // not involved until the next step.
  if (!parseTableText(text, parsed, fault))
    return {false, "Could not import " + path + ": " + fault.message() + kept};
  applyParsedTable(dt, parsed);
  return {true, "Table imported from " + path + ": " + std::to_string(parsed.rows) + " rows, " +
                    std::to_string(parsed.cols) + " columns"};
}

}  // namespace wb
