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

// Every entry of a folder and its subfolders by relative name: the content of regular files (links
// followed), "<other>" for FIFOs, devices and the like.
std::map<std::string, std::string> folder_snapshot(const std::string& dir);

// The console after "Inferred paramters:" and the blank line that ends its block.
std::string after_echo(const std::string& out);
