/*
 * Checks that tables go out to and come back from text without loss, and that bad text is refused
 * with a message saying where the fault is. The first tests work on strings through
 * parseTableText, applyParsedTable and tableText; the later ones go through real files with
 * exportTable and importTable, whose messages are checked as well. Parsing fills a ParsedTable of
 * its own and a separate step moves it into the BitTable, so a parse fault can leave the table
 * untouched.
 */
#include "bittable/table_exchange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bittable/table_fixture.h"
#include "core/binfile.h"
#include "support/work_dir.h"

namespace wb {
namespace {

// The same three rows as kArff, 1011 0110 0000, so that either text can be checked against one
// table. The last row is all zeros to cover a LibSVM line with nothing but its class.
const std::string kCsv =
    "class,x1,x2,x3\n"
    "1,0,1,1\n"
    "0,1,1,0\n"
    "0,0,0,0\n";

const std::string kArff =
    "@relation dt\n"
    "\n"
    "@attribute class {0,1}\n"
    "@attribute x1 {0,1}\n"
    "@attribute x2 {0,1}\n"
    "@attribute x3 {0,1}\n"
    "\n"
    "@data\n"
    "1,0,1,1\n"
    "0,1,1,0\n"
    "0,0,0,0\n";

// A parse failure is recorded with its message but does not end the test, so the caller's row
// check will usually fail too.
BitTable parsed(const std::string& text) {
  ParsedTable table;
  ImportFault fault;
  EXPECT_TRUE(parseTableText(text, table, fault)) << fault.message();
  BitTable dt;
  applyParsedTable(dt, table);
  return dt;
}

// Returns the message of a text that must be refused; a text that parses is itself a failure.
std::string parseFault(const std::string& text) {
  ParsedTable table;
  ImportFault fault;
  EXPECT_FALSE(parseTableText(text, table, fault));
  return fault.message();
}

// Each text format read back and written out again gives the same bytes, and both
// formats carry the same table.
TEST(TableExchange, CsvAndArffComeBackByteForByte) {
  const BitTable fromCsv = parsed(kCsv);
  EXPECT_EQ(rowsOf(fromCsv), "1011 0110 0000");
  EXPECT_EQ(tableText(fromCsv, TableFormat::csv), kCsv);
  const BitTable fromArff = parsed(kArff);
  EXPECT_EQ(rowsOf(fromArff), "1011 0110 0000");
  EXPECT_EQ(tableText(fromArff, TableFormat::arff), kArff);
  // LibSVM lines name just the features that are 1, by column number counted from 1 after the
  // class: 1011 gives 2:1 and 3:1, and 0000 leaves a bare 0.
  EXPECT_EQ(tableText(fromCsv, TableFormat::libsvm), "1 2:1 3:1\n0 1:1 2:1\n0\n");
}

// The last suffix decides, whatever its case. A bare "arff" has no suffix and "t.arff.bak" ends in
// another one, so both fall back to CSV.
TEST(TableExchange, FormatFollowsTheSuffix) {
  const std::pair<const char*, TableFormat> cases[] = {
      {"t.csv", TableFormat::csv},        {"t.ARFF", TableFormat::arff},
      {"dir/t.svm", TableFormat::libsvm}, {"t.txt", TableFormat::csv},
      {"arff", TableFormat::csv},         {"t.arff.bak", TableFormat::csv},
  };
  for (const auto& [name, format] : cases) EXPECT_EQ(formatForName(name), format) << name;
}

// What other tools write: the class column elsewhere than first, CRLF lines, blanks,
// quotes, comments, numeric attributes, sparse ARFF rows and a CSV without header.
TEST(TableExchange, ReadsTheVariantsOtherToolsWrite) {
  // The class moves to the front and the other columns keep their order: x1,x2,class with 0,1,1
  // becomes 101. Without a header the first column is the class. Sparse indices count from 0 in
  // the order of the file, before that move, so {0 1, 2 1} with the class third sets a and the
  // class and gives 110. The byte-order mark is a literal of its own because a digit right after
  // \xBF would be read as part of the escape.
  const std::pair<std::string, std::string> cases[] = {
      {"x1,x2,class\r\n0,1,1\r\n1,1,0\r\n", "101 011"},
      {"\"a\", \"CLASS\" ,\"b\"\n 0 , 1 ,0\n\n1,0,1\n", "100 011"},
      {"1,0,1\n0,1,1\n", "101 011"},
      {"% made by hand\n@RELATION 'x y'\n@ATTRIBUTE a NUMERIC\n@attribute 'b c' {1, 0}\n"
       "@attribute class {0,1}\n@DATA\n% a comment\n1,0,1\n0,'1',0\n",
       "110 001"},
      {"@relation r\n@attribute a {0,1}\n@attribute b {0,1}\n@attribute class {0,1}\n@data\n"
       "{0 1, 2 1}\n{}\n{1 1}\n",
       "110 000 001"},
      // A UTF-8 byte-order mark before a headerless CSV, a CSV header and an ARFF file.
      {"\xEF\xBB\xBF"
       "1,0,1\n0,1,1\n1,1,1\n",
       "101 011 111"},
      {"\xEF\xBB\xBF"
       "x1,class\r\n0,1\r\n",
       "10"},
      {"\xEF\xBB\xBF"
       "@relation r\n@attribute class {0,1}\n@attribute a {0,1}\n@data\n1,0\n",
       "10"},
      // A sparse row leaves out each nominal value as its first label, a number as 0.
      {"@relation r\n@attribute class {0,1}\n@attribute a {1,0}\n@attribute b {'1','0'}\n"
       "@attribute c numeric\n@attribute d {0,1}\n@data\n{}\n{1 0, 3 1}\n{0 1, 2 0, 4 1}\n",
       "01100 00110 11001"},
  };
  for (const auto& [text, rows] : cases) EXPECT_EQ(rowsOf(parsed(text)), rows) << text;
}

// Each bad input is named by line and column.
TEST(TableExchange, BadInputNamesLineAndColumn) {
  std::string tooManyRows = "class,x1\n";
  for (int r = 0; r <= BitTable::kMaxRows; r++) tooManyRows += "0,1\n";
  std::string tooManyCols = "class";
  // The class and kMaxCols further names make one column too many, hence column 801 in the
  // message.
  for (int c = 1; c <= BitTable::kMaxCols; c++) tooManyCols += ",x" + std::to_string(c);
  // Lines and columns count from 1, and a short row is reported at the first column it lacks. The
  // overlong sparse index is past any 64-bit number and must be refused, not wrapped round; the
  // message shows just its start. The UTF-16 text is given its length of 6, since its zero bytes
  // would otherwise end it early.
  const std::pair<std::string, std::string> cases[] = {
      {"class,x1,x2\n1,0,1\n0,2,1\n", "line 3, column 2: cell \"2\" is not 0 or 1"},
      {"class,x1,x2\n1,0\n", "line 2, column 3: missing column (2 of 3)"},
      {"class,x1\n1,0,1\n", "line 2, column 3: extra column (3 of 2)"},
      {tooManyRows, "line 65538: more than 65536 rows"},
      {tooManyCols + "\n", "line 1, column 801: more than 800 columns"},
      {"", "the file is empty"},
      {"\n  \r\n", "the file is empty"},
      {"class,x1,x2\n", "line 1: a header and no rows"},
      {"class,x1\n1,\n", "line 2, column 2: cell \"\" is not 0 or 1"},
      {"class,x1\n1,-1\n", "line 2, column 2: cell \"-1\" is not 0 or 1"},
      {"@relation r\n@attribute class {0,1}\n@attribute a {0,1}\n@data\n",
       "line 4: a header and no rows"},
      {"@relation r\n@attribute class {0,1}\n@attribute a {0,1}\n@data\n0,1\n1,?\n",
       "line 6, column 2: cell \"?\" is not 0 or 1"},
      {"@relation r\n@attribute class {0,1}\n@attribute a string\n@data\n",
       "line 3, column 2: attribute \"a\" is not {0,1} or numeric"},
      {"@relation r\n@attribute class {0,1}\n", "no @data line"},
      {"@relation r\n@data\n1\n", "line 2: no attributes before @data"},
      {"@relation r\n@attribute class {0,1}\n@data\n{3 1}\n",
       "line 4: sparse index \"3\" is not a column"},
      {"@relation r\n@attribute class {0,1}\n@data\n{99999999999999999999 1}\n",
       "line 4: sparse index \"9999999999999999...\" is not a column"},
      {"@relation r\nclass,x1\n", "line 2: \"class,x1\" is not an ARFF declaration"},
      {std::string("\xFF\xFE"
                   "c\0l\0",
                   6),
       "the file is UTF-16 text; only ASCII or UTF-8 text is read"},
  };
  for (const auto& [text, message] : cases)
    EXPECT_EQ(parseFault(text), message) << text.substr(0, 80);
}

// The other side of the two limits above: exactly kMaxRows rows and kMaxCols columns have to be
// taken. Here the loops stop at <, so the class and kMaxCols - 1 names fill the width.
TEST(TableExchange, TakesATableAtFullCapacity) {
  std::string text = "class";
  for (int c = 1; c < BitTable::kMaxCols; c++) text += ",x" + std::to_string(c);
  text += '\n';
  std::string line;
  // The class is 1 and the rest 0, so the two cells checked in the last row would differ if the
  // columns had shifted.
  for (int c = 0; c < BitTable::kMaxCols; c++) line += c ? ",0" : "1";
  for (int r = 0; r < BitTable::kMaxRows; r++) text += line + '\n';
  const BitTable dt = parsed(text);
  EXPECT_EQ(dt.nra, BitTable::kMaxRows);
  EXPECT_EQ(dt.RAZz, BitTable::kMaxCols);
  EXPECT_EQ(dt.at(BitTable::kMaxRows - 1, 0), 1);
  EXPECT_EQ(dt.at(BitTable::kMaxRows - 1, BitTable::kMaxCols - 1), 0);
}

class TableExchangeFiles : public WorkDirTest {};

// The files themselves: out to each format, a CSV and an ARFF back in, and the same
// bytes out again; the status texts say what was done.
TEST_F(TableExchangeFiles, ExportImportExportKeepsTheBytes) {
  BitTable dt = tableOf({"1011", "0110", "0000"});
  // The cell was already 1, so the expected rows stay the same while the export has to write 1 and
  // not 7.
  dt.at(1, 2) = 7;  // any non-zero byte is a 1
  for (const char* name : {"t.csv", "t.arff"}) {
    ExchangeResult out = exportTable(dt, name);
    ASSERT_TRUE(out.ok) << out.message;
    // Starts as a single cell, so the import has to replace the size as well as the contents.
    BitTable back = tableOf({"1"});
    ExchangeResult in = importTable(back, name);
    ASSERT_TRUE(in.ok) << in.message;
    EXPECT_EQ(in.message, std::string("Table imported from ") + name + ": 3 rows, 4 columns");
    EXPECT_EQ(rowsOf(back), "1011 0110 0000");
    std::vector<uint8_t> first, second;
    ASSERT_TRUE(files::read(name, first));
    // The prefix leaves the suffix alone, so the second export picks the same format and the bytes
    // can be compared.
    ASSERT_TRUE(exportTable(back, std::string("again_") + name).ok);
    ASSERT_TRUE(files::read(std::string("again_") + name, second));
    EXPECT_EQ(first, second) << name;
  }
  const ExchangeResult svm = exportTable(dt, "t.svm");
  EXPECT_EQ(svm.message, "Table exported to t.svm as LibSVM: 3 rows, 4 columns");
  std::string text;
  ASSERT_TRUE(files::readText("t.svm", text));
  EXPECT_EQ(text, "1 2:1 3:1\n0 1:1 2:1\n0\n");
}

// A file that cannot be taken leaves the table as it was and says why.
TEST_F(TableExchangeFiles, AFaultChangesNothing) {
  // A folder with a table's name exists but cannot be read as a file, a different failure from a
  // missing one.
  makeDirs({"folder.csv"});
  ASSERT_TRUE(files::writeText("two.csv", "class,x1\n1,0\n0,2\n"));
  ASSERT_TRUE(files::writeText("empty.csv", ""));
  ASSERT_TRUE(files::writeText("header.arff", "@relation r\n@attribute class {0,1}\n@data\n"));
  const std::pair<const char*, const char*> cases[] = {
      {"two.csv", "Could not import two.csv: line 3, column 2: cell \"2\" is not 0 or 1"},
      {"empty.csv", "Could not import empty.csv: the file is empty"},
      {"header.arff", "Could not import header.arff: line 3: a header and no rows"},
      {"missing.csv", "Could not read missing.csv: "},
      {"folder.csv", "Could not read folder.csv: "},
  };
  // Text that was read but not accepted gives "Could not import" with the parser's message; a file
  // that could not be read gives "Could not read", and the reason after it is left open here.
  for (const auto& [name, message] : cases) {
    BitTable dt = tableOf({"101", "011"});
    const ExchangeResult in = importTable(dt, name);
    EXPECT_FALSE(in.ok);
    // rfind from position 0 can match just at the start, so this checks that the message begins
    // with the expected text.
    EXPECT_EQ(in.message.rfind(message, 0), 0u) << in.message;
    EXPECT_TRUE(in.message.ends_with("; the table is unchanged")) << in.message;
    // Two rows and three columns, a shape none of the files has, so a partly applied import would
    // show.
    EXPECT_EQ(dt.nra, 2);
    EXPECT_EQ(dt.RAZz, 3);
    EXPECT_EQ(rowsOf(dt), "101 011");
  }
}

TEST_F(TableExchangeFiles, AnExportThatCannotBeWrittenSaysSo) {
  makeDirs({"dir.csv"});
  const BitTable dt = tableOf({"10"});
  // One name lies in a folder that does not exist, the other is itself a folder; both have to fail
  // with the name in the message.
  for (const char* name : {"no/such/folder/t.csv", "dir.csv"}) {
    const ExchangeResult out = exportTable(dt, name);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.message.rfind(std::string("Could not write ") + name, 0), 0u) << out.message;
  }
}

}  // namespace
}  // namespace wb
