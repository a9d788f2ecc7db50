// A stream buffer that writes to a file descriptor it owns and remembers any write that failed. The
// outputs write through descriptors, so that a file reached through its folder's descriptor needs no
// path, however deep it lies.
#pragma once

#include <streambuf>
#include <vector>

class descriptor_buffer : public std::streambuf {
 public:
  descriptor_buffer() = default;
  ~descriptor_buffer() override { close(); }
  descriptor_buffer(const descriptor_buffer&) = delete;
  descriptor_buffer& operator=(const descriptor_buffer&) = delete;

  // Takes fd over (closing the one held before); the text goes to it until close.
  void open(int fd);
  // Writes what is held and closes the descriptor. False when a write or the close failed.
  bool close();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  // Writes the held text; false, from then on, once a write failed.
  bool drain();

  int fd_ = -1;
  bool failed_ = false;
  std::vector<char> space_;
};
