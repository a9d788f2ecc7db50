// The membership status codes of one protein, one a category, packed two a byte: the codes run
// from -3 to 2, so four bits hold one, and a byte of two negatives (code 0) is 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class membership_codes {
 public:
  std::size_t size() const { return size_; }

  signed char get(std::size_t c) const { return decode(bytes_[c >> 1] >> ((c & 1) * 4)); }
  void set(std::size_t c, signed char code) {
    const int shift = (c & 1) * 4;
    std::uint8_t& byte = bytes_[c >> 1];
    byte = static_cast<std::uint8_t>((byte & ~(15 << shift)) | ((code & 15) << shift));
  }
  signed char operator[](std::size_t c) const { return get(c); }

  // n codes, all equal to code.
  void assign(std::size_t n, signed char code) {
    size_ = n;
    bytes_.assign((n + 1) / 2, pair_of(code));
    bytes_.shrink_to_fit();
    if (n & 1) bytes_.back() &= 15;  // the unused half stays 0: next_nonzero skips bytes of 0
  }
  void fill(signed char code) { assign(size_, code); }
  // Keeps the first codes; those added are 0.
  void resize(std::size_t n) {
    membership_codes longer;
    longer.assign(n, 0);
    const std::size_t kept = n < size_ ? n : size_;
    if (kept >= 2) std::memcpy(longer.bytes_.data(), bytes_.data(), kept / 2);
    for (std::size_t c = kept & ~std::size_t(1); c < kept; ++c) longer.set(c, get(c));
    *this = std::move(longer);
  }

  // Position of the first code other than 0 in [from, end), or end.
  std::size_t next_nonzero(std::size_t from, std::size_t end) const {
    if (from < end && (from & 1) && get(from) != 0) return from;
    if (from & 1) ++from;
    std::size_t byte = from >> 1;
    const std::size_t end_byte = (end + 1) >> 1;
    while (byte + 8 <= end_byte) {
      std::uint64_t word;
      std::memcpy(&word, bytes_.data() + byte, 8);
      if (word != 0) break;
      byte += 8;
    }
    while (byte < end_byte && bytes_[byte] == 0) ++byte;
    std::size_t c = byte * 2;
    if (c < end && get(c) == 0) ++c;
    return c < end ? c : end;
  }

 private:
  static signed char decode(int nibble) { return static_cast<signed char>(static_cast<signed char>(nibble << 4) >> 4); }
  static std::uint8_t pair_of(signed char code) { return static_cast<std::uint8_t>((code & 15) * 17); }

  std::size_t size_ = 0;
  std::vector<std::uint8_t> bytes_;
};
