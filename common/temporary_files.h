// The operating-system side of the outputs' temporaries: creating one beside its target, removing
// those that killed runs left, and the SIGINT, SIGTERM and SIGHUP handler that removes them before
// the signal ends the process.
#pragma once

#include <signal.h>

#include <string>

// A temporary made for a target: its name and the descriptor that holds its advisory lock (flock)
// for as long as the run owns it; the system drops the lock when the process ends, however it ends.
struct locked_temporary {
  std::string path;  // "" when none could be made
  int lock = -1;
};

// Creates a new empty file in target's folder, named target's name (cut short when the folder's
// name limit needs it) + ".part-" + six characters, and locks it.
locked_temporary create_temporary(const std::string& target);
// Closes the lock; the file stays.
void release(locked_temporary& temporary);

// Removes the temporaries that create_temporary names for target which no process holds locked:
// those of runs that were killed or crashed. A live run's temporaries stay.
void remove_stale_temporaries(const std::string& target);

// Adds path (while the signals are held) to the files the handler removes, installing the handler with the first one (a signal
// the process ignores stays ignored). False, with nothing added, when its fixed storage cannot
// hold the path.
bool remove_on_signal(const std::string& path);
// Empties that list and gives the three signals back their earlier handling.
void forget_temporaries();

// The three signals wait while an object lives, so that a file and its entry in the list come and
// go together.
class signals_held {
 public:
  signals_held();
  ~signals_held();
  signals_held(const signals_held&) = delete;
  signals_held& operator=(const signals_held&) = delete;

 private:
  sigset_t earlier_;
};
