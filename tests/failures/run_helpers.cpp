/*
 * Holds the process and file machinery shared by the failure tests. fifo_feed and started_program
 * each fork a child: the first writes a FIFO's contents, the second runs a program in a folder
 * with stdout sent to a file. fifo_writer lets the test feed a FIFO itself. Its open_when_read
 * polls started_program::running until the reader has opened the FIFO, so the program stops at a
 * known read. folder_snapshot and after_echo reduce a folder and a console to values the tests can
 * compare.
 */
#include "failures/run_helpers.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace {
// Loops over partial writes. It stops with false on an error or a zero-byte write, such as EPIPE
// once the reader has gone.
bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = write(fd, text.data() + done, text.size() - done);
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}
}  // namespace

fifo_feed::fifo_feed(const std::string& path, std::string head, std::string body, long long total) {
  // Throws before forking, so a failed mkfifo leaves no child behind.
  if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed: " + path);
  writer_ = fork();
  if (writer_ != 0) return;
  // fifo_writer sets SIGPIPE to ignored in the test process, and the child inherits that.
  // Restoring the default ends this writer when the reader closes early.
  signal(SIGPIPE, SIG_DFL);
  const int fd = open(path.c_str(), O_WRONLY);  // waits for the program to open it
  if (fd < 0 || !write_all(fd, head)) _exit(1);
  std::string chunk;  // whole blocks of body, written 64 KiB at a time
  while (!body.empty() && chunk.size() < 65536) chunk += body;
  // head counts toward total. With a 6,003-byte block, the chunk becomes 11 blocks (66,033 bytes),
  // and writing can overshoot total by up to one chunk.
  long long written = static_cast<long long>(head.size());
  while (!chunk.empty() && written < total && write_all(fd, chunk)) written += static_cast<long long>(chunk.size());
  close(fd);
  // _exit keeps the child from running the parent's exit handlers or gtest teardown.
  _exit(0);
}

fifo_feed::~fifo_feed() {
  // A writer whose FIFO the program never opened still waits in open().
  if (waitpid(writer_, nullptr, WNOHANG) == 0) {
    kill(writer_, SIGKILL);
    waitpid(writer_, nullptr, 0);
  }
}

started_program::started_program(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
                                 const std::string& console, bool hangup_ignored) {
  pid_ = fork();
  if (pid_ != 0) return;
  // Ignored dispositions survive exec, so each signal under test is reset to default here. SIGHUP
  // stays ignored only on request, as under nohup.
  signal(SIGPIPE, SIG_DFL);
  signal(SIGHUP, hangup_ignored ? SIG_IGN : SIG_DFL);
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  const int out = open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || dup2(out, 1) < 0) _exit(127);
  exec_in(cwd, exe, args);
}

started_program::~started_program() {
  if (running()) {
    kill(pid_, SIGKILL);
    wait();
  }
}

bool started_program::running() {
  // status_ stays -1 until the child has been reaped; after that, the cached status answers.
  if (status_ != -1) return false;
  int status = 0;
  // Any result other than the pid, including 0 for still running, counts as running.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  status_ = status;
  return false;
}

int started_program::wait() {
  if (status_ == -1) waitpid(pid_, &status_, 0);
  return status_;
}

fifo_writer::fifo_writer(const std::string& path) : path_(path) {
  signal(SIGPIPE, SIG_IGN);  // a program that ends early fails the write, not the test
  if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed: " + path);
}

bool fifo_writer::open_when_read(started_program& reader) {
  // Without a reader a writer that does not wait is refused (ENXIO).
  for (int tries = 0; tries < 6000 && reader.running(); ++tries) {
    fd_ = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // not held open by a later program
    // Clearing O_NONBLOCK makes later writes block on a full pipe instead of failing with EAGAIN.
    if (fd_ >= 0) return fcntl(fd_, F_SETFL, 0) == 0;
    usleep(10000);
  }
  return false;
}

bool fifo_writer::write(const std::string& text) { return fd_ >= 0 && write_all(fd_, text); }

void fifo_writer::close() {
  if (fd_ >= 0) ::close(fd_);
  // Resetting fd_ makes a second close, such as the destructor's after an explicit close, do
  // nothing.
  fd_ = -1;
}

std::map<std::string, std::string> folder_snapshot(const std::string& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    // Names are relative to dir, such as "db/term.txt". The type checks follow symlinks.
    const std::string name = entry.path().lexically_relative(dir).string();
    if (entry.is_directory()) {
      entries[name] = "<folder>";
    } else if (entry.is_regular_file()) {
      entries[name] = read_file(entry.path().string());
    } else {
      entries[name] = "<other>";
    }
  }
  return entries;
}

std::string after_echo(const std::string& out) {
  const std::size_t echo = out.find("Inferred paramters:\n");
  // Returning a marked text makes an expected-tail comparison fail while still showing the whole
  // console.
  if (echo == std::string::npos) return "no echo block:\n" + out;
  // For example, "Inferred paramters:\n-x 1\n\nReading..." gives "Reading...".
  return out.substr(out.find("\n\n", echo) + 2);
}
