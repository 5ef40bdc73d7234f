#pragma once

// A rule of a fuzz target that does not hold stops the run, so that
// libFuzzer keeps the input that broke it.

#include <cstdio>
#include <cstdlib>

inline void Check(bool holds, const char* rule, const char* file, int line)
{
    if (holds)
        return;
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, rule);
    std::abort();
}

#define CHECK(rule) Check((rule), #rule, __FILE__, __LINE__)
