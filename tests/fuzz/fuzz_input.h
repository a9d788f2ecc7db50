// Shared pieces of the fuzz targets: the input as a stream, silenced console, fixture text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

inline std::string fuzz_text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Readers report on std::cout; a fuzzing run only needs them not to crash.
inline void silence_console() {
  static std::ostringstream sink;
  std::cout.rdbuf(sink.rdbuf());
  sink.str(std::string());
}

// A fixture of the test suites, read once when the target starts.
inline std::string fixture_text(const std::string& relative) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
