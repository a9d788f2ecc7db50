// An input text file as every reader sees it: a UTF-8 byte-order mark at its start skipped and,
// for the readers whose files are read as on a platform that removes it, the carriage return of
// each CRLF line end dropped. Pipes and FIFOs read alike.
#pragma once

#include <cstdio>
#include <istream>
#include <streambuf>
#include <string>
#include <vector>

enum class line_ends { kept, crlf_as_lf };

enum class opening { opened, missing, unreadable, compressed };

class text_buffer : public std::streambuf {
 public:
  text_buffer() = default;
  text_buffer(const text_buffer&) = delete;
  text_buffer& operator=(const text_buffer&) = delete;
  ~text_buffer() override { close(); }

  opening open(const std::string& path, line_ends ends);
  void close();
  bool is_open() const { return file_ != nullptr; }
  bool rewindable() const { return seekable_; }
  // For a compressed file, the command that prints it uncompressed.
  const char* decompressor() const { return decompressor_; }

 protected:
  int_type underflow() override;
  pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

 private:
  enum class filled { data, end, error };
  filled fill();
  // Reads the first chunk and skips a byte-order mark; false on a read error.
  bool start();

  std::FILE* file_ = nullptr;
  bool fold_crlf_ = false;
  bool seekable_ = false;
  bool held_cr_ = false;  // a CR ending the last chunk, kept back until the next byte shows what it ends
  const char* decompressor_ = nullptr;
  std::vector<char> chunk_;
  long long before_chunk_ = 0;  // characters handed out before the current chunk
};

class input_file : public std::istream {
 public:
  input_file() : std::istream(&buffer_) {}

  // Leaves the stream failed unless the result is opened.
  opening open(const std::string& path, line_ends ends);
  void close() { buffer_.close(); }
  bool is_open() const { return buffer_.is_open(); }
  // False for a pipe or FIFO, which cannot go back to its start.
  bool rewindable() const { return buffer_.rewindable(); }
  const char* decompressor() const { return buffer_.decompressor(); }

 private:
  text_buffer buffer_;
};
