/*
 * Fills the bit table with random rows and labels them with a decision tree. A rule first gives
 * the columns a probability and a threshold; a row then draws its register against those
 * thresholds, the tree answers for it, and the answer goes to column 0 with the bits after it.
 * RegisterState carries the thresholds and the last register between these steps, so a rule has to
 * run before its probabilities take effect in a draw.
 */
#include "bittable/random_registers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace wb {

namespace {

constexpr int16_t Y = node::kYes;
constexpr int16_t N = node::kNo;
constexpr double kDrawScale = 32768.0;  // u = rand / 32768

// Slots 31..56 hold No on odd and Yes on even slots; the last six keep that pattern except 57 and
// 58, which are swapped. Slots 63..126 stay 0.
TreeTemplate makeFullTemplate() {
  TreeTemplate t{};
  for (int k = 0; k <= 30; k++) t[k] = static_cast<int16_t>(k + 1);
  for (int k = 31; k <= 56; k++) t[k] = k % 2 == 1 ? N : Y;
  const int16_t last[] = {Y, N, N, Y, N, Y};
  for (int k = 0; k < 6; k++) t[57 + k] = last[k];
  return t;
}

TreeTemplate makeRegisterTemplate() {
  TreeTemplate t{};
  for (int k = 0; k <= 11; k++) t[k] = static_cast<int16_t>(k + 1);
  // Slots not listed stay 0 and lie below leaves: in heap order slot k has the children 2k + 1 and
  // 2k + 2, so the leaf in slot 12 cuts off 25 and 26.
  const std::pair<int, int16_t> slots[] = {
      {12, Y}, {13, N},  {14, 13}, {15, 14}, {16, 15}, {17, 16}, {18, Y}, {19, 17}, {20, 18},
      {21, N}, {22, 19}, {23, 20}, {24, 21}, {29, 22}, {30, Y},  {31, N}, {32, Y},  {33, N},
      {34, Y}, {35, N},  {36, Y},  {39, N},  {40, Y},  {41, N},  {42, Y}, {45, N},  {46, Y},
      {47, N}, {48, Y},  {49, N},  {50, Y},  {59, N},  {60, Y}};
  for (const auto& [slot, value] : slots) t[slot] = value;
  return t;
}

void copyTemplate(const TreeTemplate& from, HeapTree& treein) {
  std::copy(from.begin(), from.end(), treein.begin());
}

// The columns a register has for a RAZz: 0..800.
int32_t registerColumns(int32_t RAZz) { return BitTable::clampCols(RAZz); }

std::string noDrawWarning(int32_t ppor, double low, double high) {
  char text[160];
  std::snprintf(text, sizeof text,
                "ppor=%d leaves no probability in [%g, %g]; the previous probabilities are kept",
                static_cast<int>(ppor), low, high);
  return text;
}

}  // namespace

const TreeTemplate& fullTemplate() {
  static const TreeTemplate t = makeFullTemplate();
  return t;
}

const TreeTemplate& registerTemplate() {
  static const TreeTemplate t = makeRegisterTemplate();
  return t;
}

bool intervalHoldsDraw(double low, double high) {
  // k / 32768 and low * 32768 are exact in 64-bit reals, so the smallest k with
  // k / 32768 >= low is ceil(low * 32768); the interval holds a draw when that k
  // exists and does not pass high.
  const double k = std::max(0.0, std::ceil(low * kDrawScale));
  // With ppor = 60, rule 1 asks for [0.6, 0.4]: k is 19661, and 19661 / 32768 = 0.600006 passes
  // 0.4, so no draw fits.
  return k <= Rng::kMax && k / kDrawScale <= high;
}

std::string setProbabilities(RegisterState& rs, int32_t rule, int32_t RAZz, Rng& rng) {
  const int32_t cols = registerColumns(RAZz);
  if (rule == kRuleHalf) {
    for (int32_t c = 0; c < cols; c++) {
      rs.regThreshold[c] = 16384;
      rs.regProb[c] = 16384 / kDrawScale;
    }
  } else if (rule == kRuleBoth || rule == kRuleLow || rule == kRuleHigh) {
    const double share = 0.01 * rs.ppor;
    double low = 0.0;
    double high = 0.0;
    if (rule == kRuleBoth) {
      rs.lo = share;
      rs.hi = 1 - share;
      low = rs.lo;
      high = rs.hi;
    } else if (rule == kRuleLow) {
      rs.lo = share;
      low = rs.lo;
      high = rs.lo + 0.1;
    } else {
      rs.hi = 1 - share;
      low = rs.hi - 0.1;
      high = rs.hi;
    }
    // This test must precede the loop below, which would never end on an interval without a draw.
    if (!intervalHoldsDraw(low, high)) return noDrawWarning(rs.ppor, low, high);
    for (int32_t c = 0; c < cols; c++) {
      double u = 0.0;
      do {
        u = rng.rand() / kDrawScale;
      } while (!(low <= u && u <= high));
      rs.regProb[c] = u;
      // u is k / 32768, so the product gives back the integer k and the cast loses nothing; k fits
      // int16_t because draws end at 32767.
      rs.regThreshold[c] = static_cast<int16_t>(kDrawScale * u);
    }
  } else {
    return {};
  }
  rs.regThreshold[0] = 0;
  rs.regProb[0] = 0;
  return {};
}

void drawRegister(RegisterState& rs, int32_t RAZz, Rng& rng) {
  const int32_t cols = registerColumns(RAZz);
  // The threshold itself still counts as a 0: with 16384, a draw of 16384 gives 0 and 16385 gives
  // 1.
  for (int32_t c = 0; c < cols; c++) rs.randomRegister[c] = rng.rand() > rs.regThreshold[c] ? 1 : 0;
}

int32_t classify(const RegisterState& rs, const HeapTree& treein, int32_t RAZz) {
  return heapTreeAnswer(treein, rs.randomRegister.data(), registerColumns(RAZz), RAZz);
}

std::string showProbabilities(const RegisterState& rs, int32_t RAZz) {
  std::string text;
  const int32_t cols = registerColumns(RAZz);
  for (int32_t c = 1; c < cols; c++)
    text += std::to_string(static_cast<int64_t>(100 * rs.regProb[c])) + " ";
  return text;
}

RandomFill fillRandomTable(RegisterState& rs, BitTable& dt, const HeapTree& treein, int32_t rule,
                           int32_t NNac, TableListing& listing, ColumnStats& stats, Rng& rng) {
  RandomFill out;
  out.warning = setProbabilities(rs, rule, dt.RAZz, rng);
  dt.reserve(BitTable::clampRows(dt.nra), registerColumns(dt.RAZz));
  const int32_t rows = dt.usedRows();
  const int32_t cols = dt.usedCols();
  for (int32_t r = 0; r < rows; r++) {
    drawRegister(rs, dt.RAZz, rng);
    uint8_t* row = dt.row(r);
    row[0] = static_cast<uint8_t>(classify(rs, treein, dt.RAZz));
    if (cols > 1) std::memcpy(row + 1, rs.randomRegister.data() + 1, cols - 1);
  }
  listTable(dt, NNac, listing, stats);
  out.probabilities = showProbabilities(rs, dt.RAZz);
  out.stats = showColumnStats(dt, stats, NNac);
  return out;
}

void renumberTree(HeapTree& treein) {
  int16_t next = 1;
  // Values 7, Yes, 9 in slots 0..2 become 1, Yes, 2. At most 31 numbers are given out, so they
  // stay below the 32 columns that prepareRegisterColumns sets.
  for (int k = 0; k <= 30; k++) {
    const int16_t v = treein[k];
    if (v != node::kNone && v != node::kYes && v != node::kNo) treein[k] = next++;
  }
}

int32_t prepareRegisterColumns(BitTable& dt, HeapTree& treein) {
  setColumnCount(dt, 32);
  renumberTree(treein);
  return dt.RAZz - 1;
}

int32_t loadRegisterTemplate(BitTable& dt, HeapTree& treein) {
  copyTemplate(registerTemplate(), treein);
  return prepareRegisterColumns(dt, treein);
}

int32_t loadFullTemplate(BitTable& dt, HeapTree& treein) {
  setColumnCount(dt, 32);
  copyTemplate(fullTemplate(), treein);
  return dt.RAZz - 1;
}

RegisterTable fillRegisterTable(RegisterState& rs, BitTable& dt, HeapTree& treein, int32_t rule,
                                int32_t NNac, TableListing& listing, ColumnStats& stats, Rng& rng) {
  RegisterTable out;
  // Columns and tree come first: the fill sizes its rows by RAZz and classifies with the
  // renumbered tree.
  out.bits = prepareRegisterColumns(dt, treein);
  out.fill = fillRandomTable(rs, dt, treein, rule, NNac, listing, stats, rng);
  return out;
}

// Both children of the root become leaves, so values left in deeper slots no longer affect the
// answer.
void setBitOneTree(HeapTree& treein) {
  treein[0] = 1;
  treein[1] = node::kYes;
  treein[2] = node::kNo;
}

}  // namespace wb
