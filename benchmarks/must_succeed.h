#pragma once
#include <cstdio>
#include <cstdlib>

#include "core/binfile.h"

namespace wb {

// Set-up steps of a benchmark that write files: a failed write makes every figure
// after it meaningless, so the run stops with the reason.
inline void mustSucceed(const FileStatus& status) {
  if (status) return;
  std::fprintf(stderr, "benchmark set-up failed: %s\n", status.message().c_str());
  std::exit(1);
}

}  // namespace wb
