// The operating-system side of the outputs' temporaries: creating one beside its target, removing
// those that killed runs left, and the SIGINT, SIGTERM and SIGHUP handler that removes them before
// the signal ends the process. Files are named within a descriptor of their folder, so that a
// folder of any depth holds temporaries.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>
#include <vector>

// A temporary made for a target: its name in the target's folder and the descriptor, open for
// reading and writing, that holds its advisory lock (flock) for as long as the run owns it; the
// system drops the lock when the process ends, however it ends.
struct locked_temporary {
  std::string name;  // "" when none could be made
  int fd = -1;
};

// A file as the system knows it, whatever its names.
struct file_identity {
  dev_t device;
  ino_t inode;
  bool operator==(const file_identity& other) const { return device == other.device && inode == other.inode; }
};

// Creates a new empty file in folder, named target (cut short, at a character boundary when it is
// UTF-8, where the folder's name limit needs it) + ".part-" + six letters or digits, and locks it.
locked_temporary create_temporary(int folder, const std::string& target);
// Closes the lock; the file stays.
void release(locked_temporary& temporary);

// Removes the temporaries that create_temporary names for the targets, all in folder, which a run of
// these programs can have made and no process holds locked: those of runs that were killed or
// crashed. Only a regular file of this user with no other link, named exactly so, that is none of
// spared, is removed; a live run's temporaries stay. The folder is listed once for all the targets.
void remove_stale_temporaries(int folder, const std::vector<std::string>& targets,
                              const std::vector<file_identity>& spared);

// Adds the file name in folder (while the signals are held) to those the handler removes, installing
// the handler with the first one (a signal the process ignores stays ignored). False, with nothing
// added, when its fixed storage cannot hold the name. The folder stays open until the list is
// forgotten.
bool remove_on_signal(int folder, const std::string& name);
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
