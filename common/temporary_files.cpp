#include "common/temporary_files.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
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
}  // namespace

std::string create_temporary(const std::string& prefix) {
  std::vector<char> name(prefix.begin(), prefix.end());
  for (char c : {'X', 'X', 'X', 'X', 'X', 'X', '\0'}) name.push_back(c);
  const int fd = mkstemp(name.data());
  if (fd < 0) return "";
  close(fd);
  return name.data();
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
