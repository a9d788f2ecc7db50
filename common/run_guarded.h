// The frame around each program's main: a closed console, a lack of memory, an input refused where
// it is opened and any other exception.
#pragma once

// Runs body(argc, argv) and returns its status. A console that is gone (a reader that closed its
// pipe) does not end the run: the console text is lost, the files and the status are not. An
// allocation failure, a run_stopped or any other exception ends the run with an error line and
// status 1, the body's outputs unwound (left empty, their temporaries removed).
int run_guarded(int (*body)(int, char**), int argc, char** argv);
