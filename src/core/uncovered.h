#pragma once

// Marks a function whose branches are plain loop bounds over numbers: the fuzzing build
// (clang with -fsanitize-coverage) then leaves it out of its coverage tracing, which
// would cost a call per iteration and tells a fuzzer nothing. Other builds ignore it.
#if defined(__clang__) && defined(__has_attribute)
#define WB_UNCOVERED __attribute__((no_sanitize("coverage")))
#else
#define WB_UNCOVERED
#endif
