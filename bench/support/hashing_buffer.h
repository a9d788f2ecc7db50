// A stream buffer that counts and hashes (FNV-1a) what is written, so that large outputs of two
// versions are compared without being held in memory.
#pragma once

#include <cstdint>
#include <streambuf>

class hashing_buffer : public std::streambuf {
 public:
  std::uint64_t hash = 1469598103934665603ull;
  std::uint64_t bytes = 0;

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) add(static_cast<char>(c));
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) add(s[i]);
    return n;
  }

 private:
  void add(char c) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    ++bytes;
  }
};
