#include "common/input_file.h"

#include <cerrno>
#include <cstring>
#include <ios>

namespace {
constexpr std::size_t chunk_size = 65536;

bool starts_with(const std::vector<char>& bytes, std::size_t size, const char* prefix, std::size_t length) {
  return size >= length && std::memcmp(bytes.data(), prefix, length) == 0;
}

// The command that unpacks data starting with these bytes, or null for anything else. A bzip2
// stream is taken only with its first block (or end) marker, since "BZh" and a digit can begin text.
const char* decompressor_of(const std::vector<char>& bytes, std::size_t size) {
  if (starts_with(bytes, size, "\x1f\x8b", 2)) return "zcat";
  if (starts_with(bytes, size, "\xfd" "7zXZ\0", 6)) return "xzcat";
  if (starts_with(bytes, size, "\x28\xb5\x2f\xfd", 4)) return "zstdcat";
  if (size >= 10 && starts_with(bytes, size, "BZh", 3) && bytes[3] >= '1' && bytes[3] <= '9' &&
      (std::memcmp(bytes.data() + 4, "\x31\x41\x59\x26\x53\x59", 6) == 0 ||
       std::memcmp(bytes.data() + 4, "\x17\x72\x45\x38\x50\x90", 6) == 0))
    return "bzcat";
  return nullptr;
}
}  // namespace

opening text_buffer::open(const std::string& path, line_ends ends) {
  close();
  decompressor_ = nullptr;
  errno = 0;
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return errno == ENOENT || errno == ENOTDIR ? opening::missing : opening::unreadable;
  fold_crlf_ = ends == line_ends::crlf_as_lf;
  seekable_ = std::fseek(file_, 0, SEEK_CUR) == 0;
  chunk_.resize(chunk_size);
  if (!start()) {
    close();
    return opening::unreadable;
  }
  // The magic numbers hold neither a CR nor a byte-order mark, so the chunk shows them as read.
  decompressor_ = decompressor_of(chunk_, static_cast<std::size_t>(egptr() - eback()));
  if (decompressor_) {
    close();
    return opening::compressed;
  }
  return opening::opened;
}

void text_buffer::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  setg(nullptr, nullptr, nullptr);
}

bool text_buffer::start() {
  held_cr_ = false;
  before_chunk_ = 0;
  if (fill() == filled::error) return false;
  const std::size_t size = static_cast<std::size_t>(egptr() - eback());
  if (starts_with(chunk_, size, "\xef\xbb\xbf", 3)) setg(eback() + 3, eback() + 3, egptr());
  return true;
}

text_buffer::filled text_buffer::fill() {
  if (eback()) before_chunk_ += egptr() - eback();
  char* data = chunk_.data();
  std::size_t size = 0;
  if (held_cr_) data[size++] = '\r';
  held_cr_ = false;
  const std::size_t wanted = chunk_.size() - size;
  const std::size_t got = std::fread(data + size, 1, wanted, file_);
  if (got < wanted && std::ferror(file_)) {
    setg(data, data, data);
    return filled::error;
  }
  size += got;
  if (fold_crlf_) {
    if (got == wanted && data[size - 1] == '\r') {
      held_cr_ = true;
      --size;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size; ++i)
      if (data[i] != '\r' || i + 1 == size || data[i + 1] != '\n') data[kept++] = data[i];
    size = kept;
  }
  setg(data, data, data + size);
  return size > 0 ? filled::data : filled::end;
}

text_buffer::int_type text_buffer::underflow() {
  if (!file_) return traits_type::eof();
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  switch (fill()) {
    case filled::data:
      return traits_type::to_int_type(*gptr());
    case filled::end:
      return traits_type::eof();
    case filled::error:
      break;
  }
  // The stream turns this into its bad state, as for a file buffer whose read fails.
  throw std::ios_base::failure("read error");
}

text_buffer::pos_type text_buffer::seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) {
  if (dir == std::ios_base::cur && offset == 0 && file_ && seekable_)
    return pos_type(off_type(before_chunk_ + (gptr() - eback())));
  if (dir == std::ios_base::beg) return seekpos(pos_type(offset), which);
  return pos_type(off_type(-1));
}

// Only the start can be sought, which is all the readers that read a file twice need.
text_buffer::pos_type text_buffer::seekpos(pos_type position, std::ios_base::openmode) {
  if (!file_ || !seekable_ || position != pos_type(0) || std::fseek(file_, 0, SEEK_SET) != 0)
    return pos_type(off_type(-1));
  setg(nullptr, nullptr, nullptr);
  if (!start()) return pos_type(off_type(-1));
  return pos_type(0);
}

opening input_file::open(const std::string& path, line_ends ends) {
  const opening result = buffer_.open(path, ends);
  if (result == opening::opened)
    clear();
  else
    setstate(std::ios::failbit);
  return result;
}
