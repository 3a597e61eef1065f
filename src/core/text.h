#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace wb {

// Reads a decimal integer the way the C library's atol does: leading white space,
// an optional sign, then digits up to the first non-digit; 0 when there are none.
// Values beyond 64 bits saturate; the result is then narrowed to 32 bits as an
// assignment to a signed 32-bit variable would do.
int32_t atol32(std::string_view text);

// True when atol32 finds digits in the text (it is a number, not the 0 of "no number").
bool startsWithNumber(std::string_view text);

// Three-digit file number: "00" in front of a number below 10, "0" in front of one
// below 100, the plain decimal digits otherwise (7 -> "007", 42 -> "042", 1000 -> "1000").
std::string pad3(int n);

// Four-digit frame number with leading zeros (3 -> "0003").
std::string pad4(int n);

// The status-bar note of a number typed into a field and taken as another because it
// lies outside what the field can hold: "NLEV=12 taken as 9 (a tree grows 9 levels at
// most)".
std::string clampNote(std::string_view field, int64_t typed, int64_t taken, std::string_view why);

}  // namespace wb
