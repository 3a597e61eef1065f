/*
 * Checks the conversion between rich text and the plain record list in both directions. Hand-made
 * documents go through richTextToPlain or recordListText, and a GameRecord goes out through
 * recordToRichText and back through loadText. Damaged, cut or deeply nested input must still give
 * the text that can be read.
 */
#include "records/rtf.h"

#include <gtest/gtest.h>

#include <string>

#include "records_fixture.h"

namespace wb {
namespace {

TEST(RichText, PlainTextOfDocuments) {
  struct Case {
    const char* what;
    std::string rtf;
    std::string text;
  } cases[] = {
      {"paragraphs", R"({\rtf1\ansi B[pd]\par W[dp]\par })", "B[pd]\nW[dp]\n"},
      {"tables and styles are left out",
       R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl ;\red255\green0\blue0;})"
       R"({\stylesheet{\s0 Normal;}}{\info{\title T}}\pard\cf1\b B[pd]\cf0\b0\par})",
       "B[pd]\n"},
      {"ignorable destinations", R"({\rtf1{\*\generator Writer 1.0;}{\*\unknown x}A\line B})",
       "A\nB"},
      {"escaped symbols", R"({\rtf1 a\\b\{c\}d\tab e})", "a\\b{c}d\te"},
      {"hex bytes", R"({\rtf1 caf\'e9\'41})",
       "caf\xe9"
       "A"},
      {"unicode with stand-ins", R"({\rtf1\uc1 x\u233?y\u-3913?z})", "x\xc3\xa9y\xef\x82\xb7z"},
      {"space after a control word is eaten, a second one kept", R"({\rtf1\b  B})", " B"},
      {"source line breaks are not text", "{\\rtf1 B[pd]\r\n\\par\r\nW[dd]}", "B[pd]\nW[dd]"},
      {"text after the document is ignored", R"({\rtf1 A}B[pd])", "A"},
      {"a document cut short", R"({\rtf1 A\par B[p)", "A\nB[p"},
      {"a cut control word", R"({\rtf1 A\)", "A"},
      {"a cut hex byte", R"({\rtf1 A\'4)", "A"},
      {"binary data is skipped", std::string("{\\rtf1 A{\\pict\\bin4 }}}}}B}"), "AB"},
      {"huge parameters", R"({\rtf1\uc99999999999 A\u99999999999 B})", "A"},
  };
  for (const Case& c : cases) EXPECT_EQ(richTextToPlain(c.rtf), c.text) << c.what;
}

TEST(RichText, DeepNestingAndUnbalancedBracesStayBounded) {
  std::string deep = "{\\rtf1 ";
  deep += std::string(200000, '{') + "X" + std::string(200000, '}') + "Y}";
  EXPECT_EQ(richTextToPlain(deep), "XY");
  std::string skipDeep =
      "{\\rtf1 {\\*" + std::string(1000, '{') + "hidden" + std::string(1000, '}') + "}shown}";
  EXPECT_EQ(richTextToPlain(skipDeep), "shown");
  // The first brace closes the document, so the A comes after its end. In the next case the groups
  // are never closed and the A still counts.
  EXPECT_EQ(richTextToPlain("{\\rtf1 }}}}A"), "");
  EXPECT_EQ(richTextToPlain("{\\rtf1 {{{{A"), "A");
}

TEST(RichText, RecordListTextTakesRichOrPlainAndStopsAtNul) {
  EXPECT_EQ(recordListText(R"({\rtf1 B[pd]\par})"), "B[pd]\n");
  EXPECT_EQ(recordListText("B[pd]\r\n"), "B[pd]\r\n");
  EXPECT_EQ(recordListText(" {\\rtf1 x}"), " {\\rtf1 x}") << "rich text only at the start";
  // The explicit length of 11 is needed: a string built from the bare literal would already end at
  // the NUL.
  EXPECT_EQ(recordListText(std::string("B[pd]\0W[dd]", 11)), "B[pd]");
  EXPECT_EQ(recordListText(std::string("{\\rtf1 A\\'00B}")), "A");
}

TEST(RichText, WrittenRecordReadsBackLineForLineWithMarksInRed) {
  GameRecord record;
  for (const char* line : {"B[pd]", "W PASS", "odd {text} with \\ and \xe9", "", "W[dd]"})
    record.appendLine(line);
  record.markEntry(1, false);  // "W PASS" red and bold (with its CR)
  const std::string rtf = recordToRichText(record);
  EXPECT_TRUE(isRichText(rtf));
  EXPECT_NE(rtf.find("\\colortbl"), std::string::npos);
  EXPECT_NE(rtf.find("\\cf2\\b W PASS"), std::string::npos) << rtf;
  // The line after the marked one must switch back to the normal colour and weight, or the mark
  // would run on.
  EXPECT_NE(rtf.find("\\cf1\\b0 odd"), std::string::npos) << rtf;
  GameRecord back;
  back.loadText(recordListText(rtf));
  EXPECT_EQ(back.lines, record.lines);
  EXPECT_TRUE(back.finalBreak);

  GameRecord empty;
  EXPECT_EQ(recordListText(recordToRichText(empty)), "")
      << "an empty list is a document without text";
}

}  // namespace
}  // namespace wb
