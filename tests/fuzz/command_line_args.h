// The fuzz input as a program's arguments: NUL bytes separate them, as in argv.
#pragma once

#include <string>
#include <vector>

#include "common/command_line.h"
#include "tests/fuzz/fuzz_input.h"

inline std::string joined_line(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"program"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) args.push_back(current);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  return join_arguments(static_cast<int>(args.size()), argv.data());
}
