#pragma once
// Where a code debugger stands: a line of a source file, or a code position
// when the code has no source file. The field that does not apply holds -1.

struct CodeDebuggerLocation
{
   int sourceFileIndex = -1;
   int line = -1;
   int codePosition = -1;
};
