#pragma once
#include <string>
#include <string_view>

#include "board/game_record.h"

namespace wb {

// True when the text is a rich-text document (it starts with "{\rtf").
bool isRichText(std::string_view text);

// The plain text of a rich-text document: the characters of the body with each
// paragraph or line break as "\n" and tabs as "\t"; \'hh gives the byte hh and \uN the
// character N in UTF-8. Font, colour and style tables, pictures, document information
// and every "\*" group are left out, as are formatting words. Reading never fails: a
// document cut short gives the text up to its end, and text after the closing brace of
// the document is ignored. Groups nested deeper than 256 keep the state of the 256th.
std::string richTextToPlain(std::string_view rtf);

// The text the record list shows after loading a file: a rich-text document's plain
// text, or else the file's bytes as plain text. A text control ends at its first NUL,
// so the text does too.
std::string recordListText(std::string_view file);

// The record list as a rich-text document: its lines in order, each ended by a
// paragraph break; the marked (red, bold) ranges stay red and bold. Characters outside
// printable ASCII are written as \'hh, so the plain text reads back byte for byte.
std::string recordToRichText(const GameRecord& record);

}  // namespace wb
