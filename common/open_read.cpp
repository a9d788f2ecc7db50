#include "common/open_read.h"

#include <iostream>

namespace {
bool lcl_not_found_aborts = false;
}

void set_not_found_aborts(bool aborts) { lcl_not_found_aborts = aborts; }

bool open_input(std::ifstream& stream, const std::string& name, const std::string& extension) {
  stream.open(name);
  if (!stream.fail() && stream.is_open()) return true;
  stream.clear();
  std::string second = name + extension;
  stream.open(second);
  if (!stream.fail() && stream.is_open()) return true;
  std::cout << "ERROR: " << second << " was not found." << (lcl_not_found_aborts ? " Program aborted." : "") << '\n'
            << std::flush;
  return false;
}

bool open_output(std::ofstream& stream, const std::string& name, const std::string& suffix) {
  std::string full = name;
  if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    full += suffix;
  stream.open(full, std::ios::out | std::ios::trunc);
  if (stream.fail() || !stream.is_open()) {
    std::cout << "ERROR: " << full << " cannot be opened. Program aborted" << '\n' << std::flush;
    return false;
  }
  return true;
}
