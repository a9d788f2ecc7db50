// Wall and CPU seconds and the peak memory of the process after each stage of a run.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <iostream>
#include <string>

// This is user plus system time of the whole process, so a stage running on several threads can
// show more CPU than wall seconds.
inline double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1e-6 * (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

inline long peak_rss_kb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Each done() reports the span since the previous done() or restart(), or since construction, and
// adds it to the totals.
class stage_timer {
 public:
  void done(const std::string& stage) {
    auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - last_).count();
    const double cpu = cpu_seconds() - last_cpu_;
    total_ += seconds;
    total_cpu_ += cpu;
    std::cerr << stage << ": " << seconds << " s wall, " << cpu << " s CPU, peak RSS " << peak_rss_kb() / 1024
              << " MB\n";
    // The timer restarts after printing, so the time spent printing falls into the next stage.
    restart();
  }
  void restart() {
    last_ = std::chrono::steady_clock::now();
    last_cpu_ = cpu_seconds();
  }
  double total() const { return total_; }
  double total_cpu() const { return total_cpu_; }

 private:
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
  // last_cpu_ starts at 0. Unless restart() is called first, the first stage's CPU therefore
  // includes all CPU the process used before the timer existed.
  double last_cpu_ = 0, total_ = 0, total_cpu_ = 0;
};

