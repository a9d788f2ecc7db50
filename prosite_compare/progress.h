// Percentage lines of Calvendo's long loops: printed only when the integer percentage rises.
#pragma once

#include <iostream>

namespace calvendo {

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

}  // namespace calvendo
