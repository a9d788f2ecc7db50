// The drivers' record arrays: pointers in reading order, records owned by the array.
#pragma once

#include <vector>

// Readers push records created with new; the array deletes them when the run ends.
template <class T>
class records : public std::vector<T*> {
 public:
  records() = default;
  records(const records&) = delete;
  records& operator=(const records&) = delete;
  ~records() {
    for (T* p : *this) delete p;
  }
};

// Fixed number of slots of the suite's record arrays.
constexpr int max_records = 100000;
