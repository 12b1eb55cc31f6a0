#pragma once

/// The whole run of the program with its command line: banner, usage, the
/// game strings, and the listing of one slot or of all slots. Returns the
/// exit status: 0 after a normal run, 1 for the usage text and for a run that
/// an exception ended (its text and the slot are printed).
int RunTalkcarve(int argc, char* argv[]);
