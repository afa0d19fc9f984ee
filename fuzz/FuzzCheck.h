// What the fuzz targets share: a failed property stops the run with the input kept.
#pragma once

#include <cstdio>
#include <cstdlib>

// Not assert(): the check must hold in every build type.
#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond);       \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
