/*
 * Helpers for tests that need files, processes and mounts. temp_dir makes a unique folder under
 * TMPDIR, or /tmp when that is unset or empty, and removes it with rm -rf on destruction. spawn
 * forks a child that sends standard output into a pipe, may cap its address space and switch user,
 * then runs the program in a given folder, while the parent collects the output and exit status.
 * scoped_mount mounts only when running as root and keeps the reason otherwise. golden_diff
 * compares text with a stored file, or rewrites the file when UPDATE_GOLDEN is set.
 */
#include "support/test_support.h"

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

temp_dir::temp_dir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/suite_test_XXXXXX";
  // mkdtemp rewrites the X's in place, so it needs a writable buffer ending in a null byte.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
  path_ = buffer.data();
}

temp_dir::~temp_dir() {
  // A failed removal is only reported, so the destructor never throws.
  std::string command = "rm -rf '" + path_ + "'";
  if (std::system(command.c_str()) != 0) std::cerr << "could not remove " << path_ << '\n';
}

// Returns a short path whose real location is more than 4200 bytes deep, reached through a chain
// of symlinks made at the top of dir. Each hop adds 10 folders of "/" plus 200 letters, so depth
// grows by 2010. From a 20-byte dir it goes 2030, 4040, 6050, and stops after three hops.
std::string deep_folder(const temp_dir& dir) {
  const std::string level(200, 'd');
  std::string reach = dir.path();
  std::size_t depth = dir.path().size();
  for (int hop = 0; depth <= 4200; ++hop) {
    // Each step adds about 2000 bytes to the real path while every path given stays short.
    std::string steps;
    for (int i = 0; i < 10; ++i) {
      steps += "/" + level;
      // mkdir makes one level at a time, so each nested folder is created in turn.
      if (mkdir((reach + steps).c_str(), 0755) != 0) throw std::runtime_error("mkdir failed under " + reach);
    }
    const std::string link = dir.file("hop" + std::to_string(hop));
    if (symlink((reach + steps).c_str(), link.c_str()) != 0) throw std::runtime_error("symlink failed: " + link);
    // The next hop builds under the link, so each path passed to mkdir stays at most 2010 bytes
    // longer than the link's path.
    reach = link;
    depth += steps.size();
  }
  return reach;
}

std::string read_file(const std::string& path) {
  // A file that cannot be opened yields an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

bool file_exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Runs in the child after fork. _exit with 127 on a failed chdir or execv leaves the child without
// running exit handlers or flushing the parent's copied stdio buffers.
void exec_in(const std::string& cwd, const std::string& exe, const std::vector<std::string>& args) {
  if (chdir(cwd.c_str()) != 0) _exit(127);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(exe.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(exe.c_str(), argv.data());
  _exit(127);
}

run_result run_program(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd) {
  return spawn(exe, args, cwd, spawn_options());
}

run_result spawn(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
                 const spawn_options& options) {
  int pipe_fd[2];
  if (pipe(pipe_fd) != 0) throw std::runtime_error("pipe failed");
  // With console_closed the read end is gone before the fork, so whatever the child writes to its
  // console has no reader.
  if (options.console_closed) close(pipe_fd[0]);
  const pid_t pid = fork();
  if (pid == 0) {
    // An ignored SIGPIPE would survive exec. Resetting it means a write with no reader ends the
    // child by signal, which shows up as status -1.
    signal(SIGPIPE, SIG_DFL);
    dup2(pipe_fd[1], 1);
    if (!options.console_closed) close(pipe_fd[0]);
    close(pipe_fd[1]);
    // The limit is given in kilobytes; both the soft and hard limits are set, and a refusal exits
    // with 126.
    if (options.address_space_kb > 0) {
      const rlim_t bytes = static_cast<rlim_t>(options.address_space_kb) * 1024;
      const rlimit limit = {bytes, bytes};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
    }
    // The group is changed first, since after setuid a non-root process can no longer change it;
    // the same id is used for both, and failure exits with 125.
    if (options.user != 0 && (setgid(options.user) != 0 || setuid(options.user) != 0)) _exit(125);
    exec_in(cwd, exe, args);
  }
  // The parent must close its write end, or read would never see end of file after the child
  // exits.
  close(pipe_fd[1]);
  run_result result;
  if (!options.console_closed) {
    char chunk[65536];
    ssize_t got;
    while ((got = read(pipe_fd[0], chunk, sizeof chunk)) > 0) result.out.append(chunk, static_cast<std::size_t>(got));
    close(pipe_fd[0]);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child that did not exit normally, such as one killed by a signal, reports -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// A null type makes a bind mount of source onto target; otherwise the given filesystem type and
// option string are used. why_ keeps the reason when nothing was mounted.
scoped_mount::scoped_mount(const std::string& source, const std::string& target, const char* type,
                           const char* options)
    : target_(target) {
  if (geteuid() != 0) {
    why_ = "mounting needs root";
    return;
  }
  const int made = type ? mount(source.c_str(), target.c_str(), type, 0, options)
                        : mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr);
  if (made != 0) why_ = std::string("mount refused: ") + std::strerror(errno);
}

scoped_mount::~scoped_mount() {
  // MNT_DETACH detaches the mount even while something under target is still in use.
  if (mounted()) umount2(target_.c_str(), MNT_DETACH);
}

std::string golden_diff(const std::string& path, const std::string& actual) {
  if (const char* update = std::getenv("UPDATE_GOLDEN"); update && *update) {
    write_file(path, actual);
    return "";
  }
  if (!file_exists(path)) return "missing golden file " + path + " (run with UPDATE_GOLDEN=1)";
  const std::string expected = read_file(path);
  if (expected == actual) return "";
  std::size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  std::size_t line = 1;
  for (std::size_t j = 0; j < i; ++j)
    if (expected[j] == '\n') ++line;
  // Searching back from i - 1 makes a difference right after a newline start its own line; with no
  // earlier newline the line starts at 0.
  std::size_t start = expected.rfind('\n', i == 0 ? 0 : i - 1);
  start = start == std::string::npos ? 0 : start + 1;
  // Both excerpts use the same start, which is valid because the two texts agree up to i; a text
  // that ends before start shows "<end of text>".
  auto excerpt = [&](const std::string& s) {
    std::size_t end = s.find('\n', start);
    return start >= s.size() ? std::string("<end of text>") : s.substr(start, end == std::string::npos ? end : end - start);
  };
  return path + " differs at line " + std::to_string(line) + "\n  expected: " + excerpt(expected) +
         "\n  actual:   " + excerpt(actual);
}
