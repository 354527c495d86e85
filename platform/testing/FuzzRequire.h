#pragma once
// The check of a fuzz target's property: when it does not hold, the target
// says which one and aborts, so that the fuzzer keeps the input as a finding.

#include <cstdio>
#include <cstdlib>

#define CORVANT_FUZZ_REQUIRE(condition)                                                                     \
  do {                                                                                                      \
    if (!(condition)) {                                                                                     \
      std::fprintf(stderr, "%s:%d: the property %s does not hold\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                                         \
    }                                                                                                       \
  } while (false)
