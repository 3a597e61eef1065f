#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bittable/bit_table.h"
#include "bittable/table_listing.h"
#include "core/rng.h"
#include "core/tree_codes.h"

namespace wb {

// State of the random registers: the drawing probability and threshold of every
// column, the last register drawn, the rules' percentage parameter and the bounds the
// rules last computed. Entries at or past the RAZz of the last rule keep their values.
struct RegisterState {
  std::array<double, BitTable::kMaxCols> regProb{};          // probability of a 0 in column c
  std::array<int16_t, BitTable::kMaxCols> regThreshold{};    // 32768 * regProb, truncated
  std::array<uint8_t, BitTable::kMaxCols> randomRegister{};  // the last register drawn
  int32_t ppor = 20;  // percentage parameter of rules 1 to 3 ("ppor=")
  double lo = 0.1;    // lower bound last computed by rule 1 or 2
  double hi = 0.9;    // upper bound last computed by rule 1 or 3
};

// The items of the rule group "Занесение случайных"; any other index selects none.
enum RegisterRule : int32_t {
  kRuleNone = -1,  // no item chosen
  kRuleHalf = 0,   // "Вер. = 0.5"
  kRuleBoth = 1,   // "Вер р - 1-р": u in [p, 1 - p]
  kRuleLow = 2,    // "Вер р - p+0.1": u in [p, p + 0.1]
  kRuleHigh = 3,   // "Вер 1-p-0.1 - 1-р": u in [1 - p - 0.1, 1 - p]
};

// The tree templates the bit-table window copies into treein[0..126].
constexpr int kTemplateSlots = 127;
using TreeTemplate = std::array<int16_t, kTemplateSlots>;

// Columns 1..31 on levels 0..4 and a fixed pattern of leaves on level 5 ("test").
const TreeTemplate& fullTemplate();

// A complete tree of 22 inner nodes testing the columns 1..22 once each, numbered in
// slot order ("Sluc. reg.").
const TreeTemplate& registerTemplate();

// Whether some u = k/32768 (k = 0..32767) satisfies low <= u <= high, tested in
// 64-bit reals exactly as the rejection loop tests it.
bool intervalHoldsDraw(double low, double high);

// setProbabilities: by the rule, for every column c < RAZz (clipped to 0..800):
// rule 0 sets the threshold 16384 and the probability 0.5 without drawing; rules 1
// to 3 compute their bounds from ppor into lo/hi and draw u = rand/32768 until it
// lies in their interval (bounds included), then regProb[c] = u and regThreshold[c]
// = 32768u. Column 0 draws like the others and is then set to 0. Another rule index
// (none selected) changes nothing. When the interval holds no value of u nothing is
// drawn and the probabilities stay as they were: the return is then the text of a
// "Warning" message box, otherwise it is empty. lo/hi are set in either case.
std::string setProbabilities(RegisterState& rs, int32_t rule, int32_t RAZz, Rng& rng);

// drawRegister: for c < RAZz (clipped to 0..800) randomRegister[c] = 1 when a fresh
// random number exceeds regThreshold[c], else 0; one draw per column, in order.
void drawRegister(RegisterState& rs, int32_t RAZz, Rng& rng);

// classify: the answer of treein for randomRegister by heapTreeAnswer, the rule the
// tree window classifies rows with (a path that leaves the slots or meets a value
// that is neither a leaf nor a column below RAZz answers 0; a 0 slot tests column 0).
int32_t classify(const RegisterState& rs, const HeapTree& treein, int32_t RAZz);

// showProbabilities ("Пок пр вер 13"): the text beside "ver:", for c = 1..RAZz-1 the
// truncated 100 * regProb[c] followed by one blank.
std::string showProbabilities(const RegisterState& rs, int32_t RAZz);

// What "Занести 12" leaves for the window to show.
struct RandomFill {
  std::string warning;        // text of a "Warning" message box; empty for none
  std::string probabilities;  // showProbabilities
  StatsTexts stats;           // "Вер. опред 10"
};

// fillRandomTable ("Занести 12", menu "ZANESTI", the tree window's "ZANESTI"):
// setProbabilities; the table grows to nra rows and RAZz columns
// (clipped to its capacity) and every row r < nra gets drawRegister, the class by
// classify in column 0 and the register's bits in columns 1..RAZz-1; then the
// listing ("пок dt0n  3" with NNac, which lists the rows and fills stats), showProbabilities
// and "Вер. опред 10". A rule without values to draw keeps the previous
// probabilities, fills the table with them and returns the warning.
RandomFill fillRandomTable(RegisterState& rs, BitTable& dt, const HeapTree& treein, int32_t rule,
                           int32_t NNac, TableListing& listing, ColumnStats& stats, Rng& rng);

// renumberTree: every treein[k], k = 0..30, that is not 0 or a leaf gets the next
// number of 1, 2, 3, ... in slot order; slots from 31 on are not touched.
void renumberTree(HeapTree& treein);

// "Случ рег.": RAZz = 32 (the table grows to it), then renumberTree. Returns
// RAZz - 1.
int32_t prepareRegisterColumns(BitTable& dt, HeapTree& treein);

// "Sluc. reg.": the register template into treein[0..126], then "Случ рег.".
// Returns RAZz - 1.
int32_t loadRegisterTemplate(BitTable& dt, HeapTree& treein);

// "test": RAZz = 32 and the full template into treein[0..126] (the window then opens
// the tree window). Returns RAZz - 1.
int32_t loadFullTemplate(BitTable& dt, HeapTree& treein);

// "Sl reg + ZANESTI17": "Случ рег." then "Занести 12" on the renumbered tree.
struct RegisterTable {
  int32_t bits = 0;  // RAZz - 1
  RandomFill fill;
};
RegisterTable fillRegisterTable(RegisterState& rs, BitTable& dt, HeapTree& treein, int32_t rule,
                                int32_t NNac, TableListing& listing, ColumnStats& stats, Rng& rng);

// "1 - 2" (menu "tree"): treein answers 1 when bit 1 is 0 and 0 when it is 1
// (slots 0, 1, 2 = 1, 10000, -10000); the other slots are not touched.
void setBitOneTree(HeapTree& treein);

}  // namespace wb
