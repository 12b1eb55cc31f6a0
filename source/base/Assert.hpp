#pragma once

/// Consistency check that stays active in every build. A failed check throws
/// Base::AssertionFailure carrying the report "file(line): assertion failed
/// (expr)" (plus ": message" when one is given); it prints nothing, the
/// program that catches it tells it. The report also goes to the debugger
/// output, and an attached debugger stops at the check.
void AssertCheck(bool condition, const char* expression, const char* message,
   const char* sourceFile, int line);

/// The report and the throw of a failed check. Kept out of line and apart
/// from the test, so that a check that holds costs one compare and branch:
/// the checks sit on the hot paths of the machine and the decompiler.
[[noreturn]] void AssertFailed(const char* expression, const char* message,
   const char* sourceFile, int line);

#define GxAssert(expr) \
   (static_cast<bool>(expr) ? void(0) : AssertFailed(#expr, nullptr, __FILE__, __LINE__))

#define GxAssertMsg(expr, msg) \
   (static_cast<bool>(expr) ? void(0) : AssertFailed(#expr, (msg), __FILE__, __LINE__))
