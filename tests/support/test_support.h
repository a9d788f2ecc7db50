// Helpers shared by the test suites: console capture, temporary folders, running a program and
// golden files (set UPDATE_GOLDEN=1 to rewrite the expected copies instead of comparing).
#pragma once

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// Redirects std::cout into a string for the lifetime of the object.
class cout_capture {
 public:
  cout_capture() : old_(std::cout.rdbuf(buffer_.rdbuf())) {}
  ~cout_capture() { std::cout.rdbuf(old_); }
  std::string text() const { return buffer_.str(); }

 private:
  std::ostringstream buffer_;
  std::streambuf* old_;
};

// A fresh empty folder under the system's temporary folder, removed with the object.
class temp_dir {
 public:
  temp_dir();
  ~temp_dir();
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A folder inside dir whose real path is longer than the system's limit for a path (4096 bytes),
// made and reached through links in dir, so that the path returned is short.
std::string deep_folder(const temp_dir& dir);

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& content);
bool file_exists(const std::string& path);

struct run_result {
  int status = -1;
  std::string out;  // standard output
};

// In a child just forked: runs exe with args (no shell) in folder cwd; status 127 when it cannot.
[[noreturn]] void exec_in(const std::string& cwd, const std::string& exe, const std::vector<std::string>& args);

// Runs exe with args (no shell) in folder cwd, standard output captured.
run_result run_program(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd);

struct spawn_options {
  bool console_closed = false;  // standard output is a pipe whose read end is already closed
  long address_space_kb = 0;    // ulimit -v of the program when not 0
  unsigned user = 0;            // when not 0 (and the test runs as root), the user and group the program runs as
};
// As run_program under those conditions; a run ended by a signal has status -1. The program gets
// the default SIGPIPE action whatever the test process does with it.
run_result spawn(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
                 const spawn_options& options);

// A mount for the time of a test, undone with the object: source bound over target when type is
// null, else a file system of that type with those options (as mount -o) on the folder target.
// Only root may mount; where the system refuses, mounted() is false and why() says so.
class scoped_mount {
 public:
  scoped_mount(const std::string& source, const std::string& target, const char* type = nullptr,
               const char* options = nullptr);
  ~scoped_mount();
  scoped_mount(const scoped_mount&) = delete;
  scoped_mount& operator=(const scoped_mount&) = delete;
  bool mounted() const { return why_.empty(); }
  const std::string& why() const { return why_; }

 private:
  std::string target_;
  std::string why_;
};

// Compares actual with the file at path, or rewrites it when UPDATE_GOLDEN is set.
// Returns an empty string on a match, else a description of the first difference.
std::string golden_diff(const std::string& path, const std::string& actual);
