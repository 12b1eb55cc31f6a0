#pragma once

/// Consistency check that stays active in every build. A failed check prints
/// "file(line): assertion failed (expr)" (plus ": message" when one is given)
/// and throws Base::RuntimeException carrying that report.
void AssertCheck(bool condition, const char* expression, const char* message,
   const char* sourceFile, int line);

#define GxAssert(expr) \
   AssertCheck(static_cast<bool>(expr), #expr, nullptr, __FILE__, __LINE__)

#define GxAssertMsg(expr, msg) \
   AssertCheck(static_cast<bool>(expr), #expr, (msg), __FILE__, __LINE__)
