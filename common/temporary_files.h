// The operating-system side of the outputs' temporaries: creating one beside its target, and the
// SIGINT, SIGTERM and SIGHUP handler that removes them before the signal ends the process.
#pragma once

#include <signal.h>

#include <string>

// Creates a new empty file named prefix + six characters and returns its name, or "" when none can
// be created there.
std::string create_temporary(const std::string& prefix);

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
