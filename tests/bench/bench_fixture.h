#pragma once
#include <memory>

#include "bench/test_bench.h"
#include "core/canvas.h"
#include "support/each_command.h"

namespace wb {

// The tables of one process as the test bench sees them, with the window wired to them.
struct BenchFixture {
  BitTable dt;
  TreeStore trees;
  GeneratorState gen;
  Rng rng;
  Diagram d;
  FlipSeries series;
  BenchView view;
  bool nodeTextsOn = true;  // turned off when the bench reports layouts
  std::unique_ptr<RasterCanvas> canvas;
  BenchEnv env{dt, trees, gen, rng, nullptr, {}, {}};
  TestBench commands{d, series, view, env};
  // Each call a command of the window: its picture is drawn when it returns.
  testing::EachCommand<TestBench> bench{commands, [this] { commands.finishCommand(); }};

  explicit BenchFixture(bool draw = false) {
    env.layoutsBuilt = [this] { nodeTextsOn = false; };
    if (draw) {
      canvas = std::make_unique<RasterCanvas>(820, 420);
      env.canvas = canvas.get();
    }
  }
  // Class of table row r set to f(r) for every leaf row, then the complete tree.
  template <class F>
  void setFunction(F f) {
    for (int32_t r = 0; r < d.leafCount; r++) dt.at(r, 0) = f(r) ? 1 : 0;
    bench->redrawCompleteTree();
  }
};

}  // namespace wb
