#include "common/temporary_files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>

namespace {
const int lcl_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int max_temporaries = 8;
constexpr std::size_t max_name = 4096;

// Written only while the signals are held; the handler reads nothing else.
struct signal_entry {
  int folder;
  char name[max_name];
};
signal_entry lcl_entries[max_temporaries];
volatile sig_atomic_t lcl_count = 0;
struct sigaction lcl_earlier[3];

extern "C" void remove_temporaries(int signal_number) {
  for (int i = 0; i < lcl_count; ++i) unlinkat(lcl_entries[i].folder, lcl_entries[i].name, 0);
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
const char lcl_alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

bool in_alphabet(char c) { return c != '\0' && std::strchr(lcl_alphabet, c) != nullptr; }

// The bytes of the UTF-8 character that starts with lead; 0 when no character starts so.
std::size_t utf8_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xe) return 3;
  if ((lead >> 3) == 0x1e) return 4;
  return 0;
}

// Well-formed UTF-8: every lead byte followed by as many continuation bytes as it announces.
bool valid_utf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = utf8_length(static_cast<unsigned char>(text[i]));
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return false;
    i += length;
  }
  return true;
}

// The start of the names of target's temporaries: target, cut so that the marker and the random
// characters fit the folder's name limit, and never inside a character of a UTF-8 name.
std::string temporary_prefix(int folder, const std::string& target) {
  const long limit = fpathconf(folder, _PC_NAME_MAX);
  const std::size_t added = std::strlen(lcl_marker) + lcl_random_length;
  const std::size_t longest = limit > 0 ? static_cast<std::size_t>(limit) : 255;
  std::string name = target;
  if (name.size() + added > longest) {
    std::size_t cut = longest > added ? longest - added : 0;
    if (valid_utf8(name))
      while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xc0) == 0x80) --cut;
    name.resize(cut);
  }
  return name + lcl_marker;
}

bool is_temporary_name(const std::string& name, const std::vector<std::string>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [&name](const std::string& prefix) {
    return name.size() == prefix.size() + lcl_random_length && name.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(), in_alphabet);
  });
}

std::uint64_t fresh_seed() {
  std::uint64_t seed = 0;
  if (getrandom(&seed, sizeof seed, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof seed)) return seed;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 20) ^
         (static_cast<std::uint64_t>(getpid()) << 40);
}

std::string random_characters() {
  static std::mt19937_64 engine(fresh_seed());
  std::string characters;
  for (std::size_t i = 0; i < lcl_random_length; ++i) characters += lcl_alphabet[engine() % (sizeof lcl_alphabet - 1)];
  return characters;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// name in folder still names the file open as fd.
bool names_file(int folder, const std::string& name, int fd) {
  struct stat named, opened;
  return fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &opened) == 0 &&
         same_file(named, opened);
}

// A file a run of these programs can have made as its temporary: regular, this user's, no other link.
bool could_be_temporary(const struct stat& status, const std::vector<file_identity>& spared) {
  return S_ISREG(status.st_mode) && status.st_uid == geteuid() && status.st_nlink == 1 &&
         std::find(spared.begin(), spared.end(), file_identity{status.st_dev, status.st_ino}) == spared.end();
}

// Removes such a file when no process holds it locked; the lock is taken first, so a run that
// still owns the file keeps it. A file whose mode gives no read access is opened for writing.
void remove_if_stale(int folder, const std::string& name, const std::vector<file_identity>& spared) {
  struct stat named;
  if (fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !could_be_temporary(named, spared)) return;
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = openat(folder, name.c_str(), O_RDONLY | flags);
  if (fd < 0 && errno == EACCES) fd = openat(folder, name.c_str(), O_WRONLY | flags);
  if (fd < 0) return;
  struct stat opened;
  if (fstat(fd, &opened) == 0 && same_file(named, opened) && could_be_temporary(opened, spared) &&
      flock(fd, LOCK_EX | LOCK_NB) == 0 && names_file(folder, name, fd))
    unlinkat(folder, name.c_str(), 0);
  close(fd);
}
}  // namespace

locked_temporary create_temporary(int folder, const std::string& target) {
  const std::string prefix = temporary_prefix(folder, target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = prefix + random_characters();
    const int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return {};
    // Another run's cleanup may lock the new file before this run does and remove it: then this run
    // makes another. On a file system without locks the file is kept unlocked; no cleanup can remove it.
    const bool taken = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!taken && names_file(folder, name, fd)) return {name, fd};
    close(fd);
  }
  return {};
}

void release(locked_temporary& temporary) {
  if (temporary.fd >= 0) close(temporary.fd);
  temporary.fd = -1;
}

void remove_stale_temporaries(int folder, const std::vector<std::string>& targets,
                              const std::vector<file_identity>& spared) {
  std::vector<std::string> prefixes;
  for (const std::string& target : targets) prefixes.push_back(temporary_prefix(folder, target));
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = fdopendir(listing);
  if (entries == nullptr) {
    close(listing);
    return;
  }
  std::vector<std::string> found;
  while (const struct dirent* entry = readdir(entries))
    if (is_temporary_name(entry->d_name, prefixes)) found.push_back(entry->d_name);
  closedir(entries);
  for (const std::string& name : found) remove_if_stale(folder, name, spared);
}

bool remove_on_signal(int folder, const std::string& name) {
  if (lcl_count >= max_temporaries || name.size() >= max_name) return false;
  if (lcl_count == 0) install_handler();
  lcl_entries[lcl_count].folder = folder;
  std::memcpy(lcl_entries[lcl_count].name, name.c_str(), name.size() + 1);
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
