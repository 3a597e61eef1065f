/*
 * Reads whole numbers from text and builds padded numbers and clamp notes. startsWithNumber and
 * atol32 both begin at digitsStart, so they agree on where the digits start, and a caller can tell
 * a typed 0 from text without a number.
 */
#include "core/text.h"

#include <limits>

namespace wb {

namespace {

// Index of the first digit position after atol's leading blanks and sign.
size_t digitsStart(std::string_view text, bool& negative) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) i++;
  negative = false;
  // At most one sign is consumed, so "+-5" stops at the minus and counts as no number.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  return i;
}

}  // namespace

bool startsWithNumber(std::string_view text) {
  bool negative;
  size_t i = digitsStart(text, negative);
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

int32_t atol32(std::string_view text) {
  bool negative;
  size_t i = digitsStart(text, negative);
  int64_t value = 0;
  bool saturated = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; i++) {
    int digit = text[i] - '0';
    // Tested before multiplying, so value cannot overflow: 922337203685477580 still takes a 7 but
    // saturates on an 8.
    if (value > (std::numeric_limits<int64_t>::max() - digit) / 10) {
      saturated = true;
      break;
    }
    value = value * 10 + digit;
  }
  if (saturated) {
    value = negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  } else if (negative) {
    value = -value;
  }
  // Keeps the low 32 bits: 4294967297 gives 1, and a saturated value gives -1, or 0 when negative.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

std::string pad3(int n) {
  std::string digits = std::to_string(n);
  if (n < 10) return "00" + digits;
  if (n < 100) return "0" + digits;
  return digits;
}

std::string pad4(int n) {
  std::string digits = std::to_string(n);
  while (digits.size() < 4) digits.insert(digits.begin(), '0');
  return digits;
}

std::string clampNote(std::string_view field, int64_t typed, int64_t taken, std::string_view why) {
  return std::string(field) + std::to_string(typed) + " taken as " + std::to_string(taken) + " (" +
         std::string(why) + ")";
}

}  // namespace wb
