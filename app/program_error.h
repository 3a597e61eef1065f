#pragma once
#include <cstdio>
#include <string>

// How the command-line programs stop on a fault: one line "PROGRAM: why" on standard
// error, then the exit status (2 for a bad command line, 1 for a failed job).
inline int stopWith(const char* program, const std::string& why, int status = 2) {
  std::fprintf(stderr, "%s: %s\n", program, why.c_str());
  return status;
}
