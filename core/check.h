#pragma once
// check.h: invariant checks that stay on in the builds the tests and CI run. Q_ASSERT is
// compiled out under RelWithDebInfo, so what it promises goes unchecked exactly where the
// tests run; LEDGORA_CHECK is not:
//     LEDGORA_CHECK(row > 0 && column > 0);
// A false condition prints "check failed: CONDITION (FILE:LINE)" on standard error and
// aborts: it marks a fault of the program, never bad input (that gets a message). The checks
// compile to nothing only where the build sets LEDGORA_CHECKS=OFF (the CMake option).

namespace core {

[[noreturn]] void checkFailed(const char* condition, const char* file, int line);

} // namespace core

#ifdef LEDGORA_NO_CHECKS
#define LEDGORA_CHECK(condition) static_cast<void>(sizeof(static_cast<bool>(condition)))
#else
#define LEDGORA_CHECK(condition)                                                                   \
    ((condition) ? static_cast<void>(0) : ::core::checkFailed(#condition, __FILE__, __LINE__))
#endif
