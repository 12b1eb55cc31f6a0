#pragma once

/// talkforge's whole run: 0 done, 1 failed (one line on standard error),
/// 2 wrong arguments (what is wrong and the usage on standard error); --help
/// prints the usage on standard output and ends with 0
int RunTalkforge(int argc, char* argv[]);
