#pragma once

/// talkforge's whole run: 0 done, 1 failed (one line on standard error),
/// 2 wrong arguments (the usage on standard error)
int RunTalkforge(int argc, char* argv[]);
