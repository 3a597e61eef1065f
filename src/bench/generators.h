#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bittable/bit_table.h"
#include "core/binfile.h"

namespace wb {

// The thirteen test-function generators of the tree window's menus "N**2" and "p N**2".
enum class Generator : uint8_t {
  Nsqrt16,    // "N sqrt 16"   Nsqrt1Click
  Nsqrt32,    // "N sqrt 32"   Nsqrt321Click
  Nsqrt64,    // "N sqrt 64"   Nsqrt641Click
  Nsqrt128,   // "N sqrt 128"  N2Click
  Nsqrt256,   // "N sqrt 256"  Nsqrt2561Click
  Nsqrt512,   // "N sqrt 512"  Nsqrt5121Click
  Nsqrt1024,  // "N sqrt 1024" Nsqrt10241Click
  Nsqrt2048,  // "N sqrt 2048" Nsqrt20481Click
  cteporst,   // "cteporst"    cteporst1Click
  N64,        // "6- 64"       N641Click
  N128,       // "7-128"       N91281Click
  N256,       // "8-256"       N82561Click
  N512,       // "9-512"       N95121Click
};

// Which common tail follows the fill: the short one ("N sqrt 16", "N sqrt 256") or the full one.
enum class GeneratorTail : uint8_t { Short, Full };

// State owned by the generators (one instance for the process).
struct GeneratorState {
  int32_t nBits = -1;                      // input bits of the last generated function
  std::array<int16_t, 16> bitOrder{};      // entries 0..nBits-1 hold nBits, nBits-1, ..., 1
  bool reverseBits = false;                // 6..9-bit generators evaluate on the bit-reversed index
  std::array<int8_t, 1024> fsimplClass{};  // class codes read from fsimpl.dat
  // The columns the last arithmetic generator wrote, row after row (its rows depend only
  // on the generator and reverseBits, so the next fill of the same copies them).
  std::vector<uint8_t> memoCells;
  int memoGenerator = -1;
  bool memoReverse = false;
  int memoWidth = 0;
};

// Caption of a generator's menu item, e.g. "N sqrt 64".
const char* generatorCaption(Generator g);
GeneratorTail generatorTail(Generator g);

// The core fill of a generator: sets nra and RAZz, writes the rows (class, feature bits,
// further columns), sets nBits and fills bitOrder ("N sqrt 16" leaves bitOrder alone).
// "cteporst" first reads fsimpl.dat from the working directory and returns its fault
// (the classes it could not read are 0). The tail (column-3 inversion, random
// removal, held-out row, files, field updates) is a separate step.
FileStatus fillGenerator(Generator g, BitTable& dt, GeneratorState& gen);

// Reads the class codes of "cteporst": skips 20 tokens, then 1024 records of three
// tokens; atol of the first token mod 4 (C sign rule). Missing records read as 0: a
// missing file leaves every class 0 and returns its fault, a short one returns
// tooShort naming the records it held. Only the first kFsimplMaxBytes are read.
inline constexpr size_t kFsimplMaxBytes = size_t{1} << 20;
FileStatus readFsimpl(const std::string& path, GeneratorState& gen);

// The n-bit reversal of a (bit i of a becomes bit n-1-i).
uint32_t reverseLowBits(uint32_t a, int n);

}  // namespace wb
