#include "bench/best_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>

#include "bench/function_orders.h"

namespace wb {

namespace {

// A truth table of at most 9 bits, one bit per row.
using Packed = std::array<uint64_t, 8>;

// Bits whose index has bit j clear, for j = 0..5.
constexpr uint64_t kLowHalf[6] = {0x5555555555555555ull, 0x3333333333333333ull,
                                  0x0F0F0F0F0F0F0F0Full, 0x00FF00FF00FF00FFull,
                                  0x0000FFFF0000FFFFull, 0x00000000FFFFFFFFull};

int clampBits(int bits) { return std::clamp(bits, 0, kMaxOrderBits); }

Packed pack(const std::vector<uint8_t>& f, int bits) {
  Packed p{};
  const size_t rows = size_t{1} << bits;
  for (size_t r = 0; r < rows && r < f.size(); r++)
    if (f[r]) p[r >> 6] |= uint64_t{1} << (r & 63);
  return p;
}

// The table with row r moved to the index whose bit newPos[v] is bit v of r.
Packed permute(const Packed& f, int bits, const int* newPos) {
  // Two lookup halves: bits 0..4 and 5..8 of r.
  std::array<uint32_t, 32> low{};
  std::array<uint32_t, 16> high{};
  for (uint32_t r = 0; r < 32; r++)
    for (int v = 0; v < 5 && v < bits; v++)
      if (r >> v & 1) low[r] |= 1u << newPos[v];
  for (uint32_t r = 0; r < 16; r++)
    for (int v = 5; v < bits; v++)
      if (r >> (v - 5) & 1) high[r] |= 1u << newPos[v];
  Packed out{};
  const uint32_t rows = 1u << bits;
  for (uint32_t r = 0; r < rows; r++)
    if (f[r >> 6] >> (r & 63) & 1) {
      const uint32_t idx = low[r & 31] | high[r >> 5];
      out[idx >> 6] |= uint64_t{1} << (idx & 63);
    }
  return out;
}

// The distinct blocks of 2^lg rows of t (a table of `bits` bits): each block is the
// sub-function left when the bits above position lg are fixed.
class Blocks {
 public:
  Blocks(const Packed& t, int bits, int lg) : t_(t), lg_(lg) {
    const int count = 1 << (bits - lg);
    if (lg <= 6) {
      const uint64_t mask = lg == 6 ? ~uint64_t{0} : (uint64_t{1} << (1 << lg)) - 1;
      values_.resize(count);
      for (int c = 0; c < count; c++) {
        const int at = c << lg;
        values_[c] = t[at >> 6] >> (at & 63) & mask;
      }
      std::sort(values_.begin(), values_.end());
      values_.erase(std::unique(values_.begin(), values_.end()), values_.end());
    } else {
      const int words = 1 << (lg - 6);
      for (int c = 0; c < count; c++) {
        bool seen = false;
        for (int first : firsts_)
          seen = seen || std::equal(&t[c * words], &t[c * words] + words, &t[first * words]);
        if (!seen) firsts_.push_back(c);
      }
    }
  }

  // How many distinct blocks depend on row bit j (j < lg).
  int32_t dependingOn(int j) const {
    int32_t n = 0;
    if (lg_ <= 6) {
      const int h = 1 << j;
      for (uint64_t v : values_) n += (((v >> h) ^ v) & kLowHalf[j]) != 0;
      return n;
    }
    const int words = 1 << (lg_ - 6);
    for (int c : firsts_) {
      const uint64_t* w = &t_[c * words];
      bool dep = false;
      if (j < 6) {
        for (int i = 0; i < words && !dep; i++)
          dep = (((w[i] >> (1 << j)) ^ w[i]) & kLowHalf[j]) != 0;
      } else {
        const int stride = 1 << (j - 6);
        for (int i = 0; i < words && !dep; i++)
          if (!(i & stride)) dep = w[i] != w[i + stride];
      }
      n += dep;
    }
    return n;
  }

 private:
  const Packed& t_;
  int lg_;
  std::vector<uint64_t> values_;  // lg <= 6: the distinct blocks
  std::vector<int> firsts_;       // lg > 6: the first block of each kind
};

std::vector<int> varsToColumns(const std::vector<int>& vars) {
  std::vector<int> cols;
  for (int v : vars) cols.push_back(v + 1);
  return cols;
}

}  // namespace

std::vector<uint8_t> functionClasses(const BitTable& dt, int bits) {
  bits = clampBits(bits);
  std::vector<uint8_t> f(size_t{1} << bits, 0);
  for (int32_t r = 0; r < static_cast<int32_t>(f.size()) && r < dt.rowCapacity(); r++)
    f[r] = dt.at(r, 0) != 0;
  return f;
}

std::vector<int> defaultOrder(int bits) {
  std::vector<int> cols;
  for (int c = clampBits(bits); c >= 1; c--) cols.push_back(c);
  return cols;
}

VariableOrder orderSize(const std::vector<uint8_t>& f, int bits, const std::vector<int>& columns) {
  bits = clampBits(bits);
  VariableOrder out;
  out.columns = columns;
  int newPos[kMaxOrderBits] = {};
  for (int k = 0; k < bits; k++) newPos[columns[k] - 1] = bits - 1 - k;
  const Packed t = permute(pack(f, bits), bits, newPos);
  for (int k = 0; k < bits; k++) {
    const int lg = bits - k;
    out.levelNodes.push_back(Blocks(t, bits, lg).dependingOn(lg - 1));
    out.innerNodes += out.levelNodes.back();
  }
  return out;
}

VariableOrder exactBestOrder(const std::vector<uint8_t>& f, int bits) {
  bits = clampBits(bits);
  const Packed table = pack(f, bits);
  const int sets = 1 << bits;
  // cost[I]: fewest nodes on the levels of the bits in I when they are the top |I|
  // levels; bottom[I]: the bit on the lowest of those levels in a best arrangement.
  std::vector<int32_t> cost(sets, INT32_MAX);
  std::vector<int8_t> bottom(sets, -1);
  cost[0] = 0;
  for (int above = 0; above < sets - 1; above++) {
    // The bits of `above` on top, the others below in ascending order.
    int newPos[kMaxOrderBits] = {};
    int below[kMaxOrderBits] = {};
    const int rest = bits - std::popcount(static_cast<unsigned>(above));
    int lowN = 0, highN = rest;
    for (int v = 0; v < bits; v++) {
      if (above >> v & 1) {
        newPos[v] = highN++;
      } else {
        below[lowN] = v;
        newPos[v] = lowN++;
      }
    }
    const Packed t = permute(table, bits, newPos);
    const Blocks blocks(t, bits, rest);
    for (int j = 0; j < rest; j++) {
      const int x = below[j], next = above | 1 << x;
      const int32_t c = cost[above] + blocks.dependingOn(j);
      if (c < cost[next] || (c == cost[next] && x < bottom[next])) {
        cost[next] = c;
        bottom[next] = static_cast<int8_t>(x);
      }
    }
  }
  std::vector<int> vars;
  for (int set = sets - 1; set; set &= ~(1 << bottom[set])) vars.push_back(bottom[set]);
  std::reverse(vars.begin(), vars.end());
  return orderSize(f, bits, varsToColumns(vars));
}

VariableOrder siftedOrder(const std::vector<uint8_t>& f, int bits) {
  bits = clampBits(bits);
  TruthTable t{bits, std::vector<uint8_t>(size_t{1} << bits, 0)};
  for (size_t r = 0; r < t.f.size() && r < f.size(); r++) t.f[r] = f[r] != 0;
  return truthTableSiftedOrder(t);
}

std::vector<uint8_t> reorderedClasses(const std::vector<uint8_t>& f, int bits,
                                      const std::vector<int>& columns) {
  bits = clampBits(bits);
  int newPos[kMaxOrderBits] = {};
  for (int k = 0; k < bits; k++) newPos[columns[k] - 1] = bits - 1 - k;
  const Packed t = permute(pack(f, bits), bits, newPos);
  std::vector<uint8_t> out(size_t{1} << bits);
  for (size_t r = 0; r < out.size(); r++) out[r] = t[r >> 6] >> (r & 63) & 1;
  return out;
}

std::string orderText(const std::vector<int>& columns) {
  std::string s;
  for (size_t k = 0; k < columns.size(); k++) s += (k ? " " : "") + std::to_string(columns[k]);
  return s;
}

}  // namespace wb
