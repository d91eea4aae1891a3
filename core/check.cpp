// check.cpp: the failure of an invariant check (contract in check.h).

#include "core/check.h"

#include <cstdio>
#include <cstdlib>

namespace core {

void checkFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "check failed: %s (%s:%d)\n", condition, file, line);
    std::fflush(stderr);
    std::abort();
}

} // namespace core
