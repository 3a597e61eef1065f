#pragma once
// Included first in every file of the fuzz build: clang 14 cannot multiversion function
// templates, so target_clones becomes an attribute that changes nothing.
#define target_clones(...) unused
