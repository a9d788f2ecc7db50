// What the runs of the failure tests share: inputs that are FIFOs fed by a writer process, the
// state of a whole folder, the console after the echo block.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "support/test_support.h"

// A FIFO at path with a writer process that writes head, then repeats body until total bytes were
// written (when body is not empty) and closes. The writer is ended when the object goes.
class fifo_feed {
 public:
  fifo_feed(const std::string& path, std::string head, std::string body = "", long long total = 0);
  ~fifo_feed();
  fifo_feed(const fifo_feed&) = delete;
  fifo_feed& operator=(const fifo_feed&) = delete;

 private:
  pid_t writer_;
};

// A program running in the background in folder cwd, its console going to the file console.
class started_program {
 public:
  started_program(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
                  const std::string& console, bool hangup_ignored = false);
  ~started_program();
  started_program(const started_program&) = delete;
  started_program& operator=(const started_program&) = delete;
  pid_t pid() const { return pid_; }
  bool running();
  // The wait status once the program has ended.
  int wait();

 private:
  pid_t pid_;
  int status_ = -1;
};

// The writing end of a FIFO that the test feeds itself, so that a program reading it waits at a
// known point.
class fifo_writer {
 public:
  explicit fifo_writer(const std::string& path);
  ~fifo_writer() { close(); }
  fifo_writer(const fifo_writer&) = delete;
  fifo_writer& operator=(const fifo_writer&) = delete;
  // Opens the FIFO once the program has opened it for reading; false when it ends first or does
  // not get there within a minute.
  bool open_when_read(started_program& reader);
  bool write(const std::string& text);
  void close();

 private:
  std::string path_;
  int fd_ = -1;
};

// Every entry of a folder and its subfolders by relative name: the content of regular files (links
// followed), "<other>" for FIFOs, devices and the like.
std::map<std::string, std::string> folder_snapshot(const std::string& dir);

// The console after "Inferred paramters:" and the blank line that ends its block.
std::string after_echo(const std::string& out);
