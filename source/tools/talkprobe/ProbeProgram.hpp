#pragma once

/// talkprobe after its version request: reads the command line and runs the
/// prompt session, a played conversation or the exploration of every path.
/// Returns the exit status.
int RunTalkprobe(int argc, char* argv[]);
