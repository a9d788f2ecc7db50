/*
 * Collects text in a 64 KiB vector and writes it to the descriptor it owns when the space fills,
 * on sync and on close. The failed_ flag is sticky: after one failed write, held text is dropped
 * and every later put, sync and close reports failure until open resets it. Before open, fd_ is -1
 * and the put area is empty, so every write fails.
 */
#include "common/descriptor_buffer.h"

#include <errno.h>
#include <unistd.h>

#include <cstring>

namespace {
constexpr std::size_t lcl_space = 1 << 16;

bool write_all(int fd, const char* text, std::size_t count) {
  while (count > 0) {
    const ssize_t put = ::write(fd, text, count);
    // EINTR only retries; a write of zero bytes counts as failure, so the loop cannot spin
    // forever.
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    text += put;
    count -= static_cast<std::size_t>(put);
  }
  return true;
}
}  // namespace

void descriptor_buffer::open(int fd) {
  close();
  fd_ = fd;
  failed_ = false;
  space_.resize(lcl_space);
  setp(space_.data(), space_.data() + space_.size());
}

bool descriptor_buffer::close() {
  // A second close returns the first close's outcome, so a failure is never reported as success.
  if (fd_ < 0) return !failed_;
  bool written = drain();
  if (::close(fd_) != 0) written = false;
  fd_ = -1;
  setp(nullptr, nullptr);
  failed_ = !written;
  return written;
}

bool descriptor_buffer::drain() {
  const std::size_t held = static_cast<std::size_t>(pptr() - pbase());
  // The pointers are reset even when the write fails, so the put area always has room afterwards.
  if (held > 0 && !failed_ && (fd_ < 0 || !write_all(fd_, pbase(), held))) failed_ = true;
  setp(space_.data(), space_.data() + space_.size());
  return !failed_;
}

descriptor_buffer::int_type descriptor_buffer::overflow(int_type c) {
  if (fd_ < 0 || !drain()) return traits_type::eof();
  // An eof argument only flushes and puts no character.
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

std::streamsize descriptor_buffer::xsputn(const char* text, std::streamsize count) {
  if (fd_ < 0 || failed_) return 0;
  const std::size_t n = static_cast<std::size_t>(count);
  if (n > static_cast<std::size_t>(epptr() - pptr())) {
    if (!drain()) return 0;
    // Text of a whole buffer or more goes straight out.
    if (n >= space_.size()) {
      if (!write_all(fd_, text, n)) failed_ = true;
      return failed_ ? 0 : count;
    }
  }
  std::memcpy(pptr(), text, n);
  pbump(static_cast<int>(n));
  return count;
}

int descriptor_buffer::sync() { return fd_ >= 0 && drain() ? 0 : -1; }
