#include "common/temporary_files.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {
const int lcl_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int max_temporaries = 8;
constexpr std::size_t max_path = 4096;

// Written only while the signals are held; the handler reads nothing else.
char lcl_paths[max_temporaries][max_path];
volatile sig_atomic_t lcl_count = 0;
struct sigaction lcl_earlier[3];

extern "C" void remove_temporaries(int signal_number) {
  for (int i = 0; i < lcl_count; ++i) unlink(lcl_paths[i]);
  // The default action, raised again, ends the process as the signal would have.
  struct sigaction default_action;
  std::memset(&default_action, 0, sizeof default_action);
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  raise(signal_number);
}

void install_handler() {
  struct sigaction handler;
  std::memset(&handler, 0, sizeof handler);
  handler.sa_handler = remove_temporaries;
  sigemptyset(&handler.sa_mask);
  for (int s : lcl_signals) sigaddset(&handler.sa_mask, s);
  for (int i = 0; i < 3; ++i) {
    sigaction(lcl_signals[i], nullptr, &lcl_earlier[i]);
    if (lcl_earlier[i].sa_handler != SIG_IGN) sigaction(lcl_signals[i], &handler, nullptr);
  }
}

const char lcl_marker[] = ".part-";
constexpr std::size_t lcl_random_length = 6;

// The folder of a target's temporaries (with its final '/', or "" for the working folder) and the
// start of their names: the target's name, cut so that the marker and the random characters fit
// the folder's name limit.
struct stem {
  std::string folder;
  std::string name;
  std::string path() const { return folder + name + lcl_marker; }
};

stem temporary_stem(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  stem s;
  s.folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  s.name = slash == std::string::npos ? target : target.substr(slash + 1);
  const long limit = pathconf(s.folder.empty() ? "." : s.folder.c_str(), _PC_NAME_MAX);
  const std::size_t added = std::strlen(lcl_marker) + lcl_random_length;
  const std::size_t longest = limit > 0 ? static_cast<std::size_t>(limit) : 255;
  if (s.name.size() + added > longest) s.name.resize(longest > added ? longest - added : 0);
  return s;
}

// path still names the file open as fd.
bool names_file(const std::string& path, int fd) {
  struct stat named, opened;
  return lstat(path.c_str(), &named) == 0 && fstat(fd, &opened) == 0 && named.st_dev == opened.st_dev &&
         named.st_ino == opened.st_ino;
}

// Removes a temporary of this user's that no process holds locked; the lock is taken first, so a
// run that still owns the file keeps it.
void remove_if_unlocked(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat status;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
      flock(fd, LOCK_EX | LOCK_NB) == 0 && names_file(path, fd))
    unlink(path.c_str());
  close(fd);
}
}  // namespace

locked_temporary create_temporary(const std::string& target) {
  const std::string prefix = temporary_stem(target).path();
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::vector<char> name(prefix.begin(), prefix.end());
    for (char c : {'X', 'X', 'X', 'X', 'X', 'X', '\0'}) name.push_back(c);
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return {};
    // Another run's cleanup may lock the new file before this run does and remove it: then this run
    // makes another. On a file system without locks the file is kept unlocked; no cleanup can remove it.
    const bool taken = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!taken && names_file(name.data(), fd)) return {name.data(), fd};
    close(fd);
  }
  return {};
}

void release(locked_temporary& temporary) {
  if (temporary.lock >= 0) close(temporary.lock);
  temporary.lock = -1;
}

void remove_stale_temporaries(const std::string& target) {
  const stem start = temporary_stem(target);
  const std::string prefix = start.name + lcl_marker;
  std::vector<std::string> found;
  std::error_code error;
  for (std::filesystem::directory_iterator it(start.folder.empty() ? "." : start.folder, error), end;
       !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() == prefix.size() + lcl_random_length && name.compare(0, prefix.size(), prefix) == 0)
      found.push_back(start.folder + name);
  }
  for (const std::string& path : found) remove_if_unlocked(path);
}

bool remove_on_signal(const std::string& path) {
  if (lcl_count >= max_temporaries || path.size() >= max_path) return false;
  if (lcl_count == 0) install_handler();
  std::memcpy(lcl_paths[lcl_count], path.c_str(), path.size() + 1);
  lcl_count = lcl_count + 1;
  return true;
}

void forget_temporaries() {
  if (lcl_count == 0) return;
  lcl_count = 0;
  for (int i = 0; i < 3; ++i) sigaction(lcl_signals[i], &lcl_earlier[i], nullptr);
}

signals_held::signals_held() {
  sigset_t held;
  sigemptyset(&held);
  for (int s : lcl_signals) sigaddset(&held, s);
  sigprocmask(SIG_BLOCK, &held, &earlier_);
}

signals_held::~signals_held() { sigprocmask(SIG_SETMASK, &earlier_, nullptr); }
