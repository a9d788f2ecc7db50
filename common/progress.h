// The percentage lines of a long loop, "<pct>%...": printed only when the integer percentage of
// the items done rises, so 0 is never printed.
#pragma once

#include <cstddef>
#include <iostream>

class progress {
 public:
  explicit progress(std::size_t total) : total_(total) {}
  void done(std::size_t items) {
    const long long percent = static_cast<long long>(100 * items / total_);
    if (percent > last_) {
      std::cout << percent << "%..." << '\n' << std::flush;
      last_ = percent;
    }
  }

 private:
  std::size_t total_;
  long long last_ = 0;
};
