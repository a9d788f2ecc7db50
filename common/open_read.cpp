#include "common/open_read.h"

#include <filesystem>
#include <iostream>
#include <new>
#include <system_error>

namespace {
bool lcl_errors_abort = false;

const char* aborted() { return lcl_errors_abort ? " Program aborted." : ""; }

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

bool same_file(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}
}  // namespace

void set_errors_abort(bool aborts) { lcl_errors_abort = aborts; }

bool open_input(std::ifstream& stream, const std::string& name, const std::string& extension) {
  const opening first = try_open(stream, name);
  if (first == opening::opened) return true;
  const std::string second = name + extension;
  const opening retry = try_open(stream, second);
  if (retry == opening::opened) return true;
  stream.setstate(std::ios::failbit);
  if (first == opening::unreadable || retry == opening::unreadable)
    std::cout << "ERROR: " << (first == opening::unreadable ? name : second) << " cannot be read." << aborted() << '\n';
  else
    std::cout << "ERROR: " << second << " was not found." << aborted() << '\n';
  std::cout << std::flush;
  return false;
}

std::istream& rewindable_input(std::ifstream& file, std::stringstream& copy) {
  if (file.tellg() != std::streampos(-1)) return file;
  char chunk[65536];
  while (file.read(chunk, sizeof chunk), file.gcount() > 0) {
    // The string stream swallows its own allocation failure; a short copy must not pass for the input.
    if (!copy.write(chunk, file.gcount())) throw std::bad_alloc();
  }
  return copy;
}

std::string output_file_name(const std::string& name, const std::string& suffix) {
  if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return name + suffix;
  return name;
}

bool open_output(std::ofstream& stream, const std::string& name, const std::string& suffix) {
  const std::string full = output_file_name(name, suffix);
  stream.open(full, std::ios::out | std::ios::trunc);
  if (stream.fail() || !stream.is_open()) {
    std::cout << "ERROR: " << full << " cannot be opened. Program aborted" << '\n' << std::flush;
    return false;
  }
  return true;
}

bool close_output(std::ofstream& stream, const std::string& file_name) {
  stream.flush();
  const bool written = !stream.fail();
  stream.close();
  if (written && !stream.fail()) return true;
  std::cout << "ERROR: " << file_name << " could not be written completely." << aborted() << '\n' << std::flush;
  return false;
}

bool outputs_spare_inputs(const std::vector<std::string>& output_files, const std::vector<named_input>& inputs) {
  for (const std::string& output : output_files) {
    std::error_code error;
    if (!std::filesystem::exists(output, error)) continue;
    for (const named_input& input : inputs) {
      if (input.name.empty()) continue;
      if (same_file(output, input.name) || same_file(output, input.name + input.extension)) {
        std::cout << "ERROR: The output file " << output << " is also an input file. Program aborted." << '\n'
                  << std::flush;
        return false;
      }
    }
  }
  return true;
}
