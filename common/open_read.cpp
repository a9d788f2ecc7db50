#include "common/open_read.h"

#include <iostream>

namespace {
bool lcl_not_found_aborts = false;

enum class opening { opened, missing, unreadable };

// A folder, or a file the system refuses to read, opens like an empty file and fails only at the
// first read; reading one character tells them from a real file.
opening try_open(std::ifstream& stream, const std::string& path) {
  stream.open(path);
  if (stream.fail() || !stream.is_open()) {
    stream.clear();
    return opening::missing;
  }
  stream.peek();
  if (!stream.bad()) {
    stream.clear();
    return opening::opened;
  }
  stream.close();
  stream.clear();
  return opening::unreadable;
}
}  // namespace

void set_not_found_aborts(bool aborts) { lcl_not_found_aborts = aborts; }

bool open_input(std::ifstream& stream, const std::string& name, const std::string& extension) {
  const opening first = try_open(stream, name);
  if (first == opening::opened) return true;
  const std::string second = name + extension;
  const opening retry = try_open(stream, second);
  if (retry == opening::opened) return true;
  stream.setstate(std::ios::failbit);
  const char* aborts = lcl_not_found_aborts ? " Program aborted." : "";
  if (first == opening::unreadable || retry == opening::unreadable)
    std::cout << "ERROR: " << (first == opening::unreadable ? name : second) << " cannot be read." << aborts << '\n';
  else
    std::cout << "ERROR: " << second << " was not found." << aborts << '\n';
  std::cout << std::flush;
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
