// The frame around each program's main: a closed console, a lack of memory and an input refused
// where it is opened.
#pragma once

// Runs body(argc, argv) and returns its status. A console that is gone (a reader that closed its
// pipe) does not end the run: the console text is lost, the files and the status are not. An
// allocation failure, or a run_stopped, ends the run with an error line and status 1.
int run_guarded(int (*body)(int, char**), int argc, char** argv);
