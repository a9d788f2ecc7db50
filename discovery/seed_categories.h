// The categories of one seed counted over the carriers of a candidate, all at once: bit planes of
// the positive carriers to screen them against least overlaps, then byte counters of the carriers in each
// category's gold standard and among its positives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "discovery/protein.h"

namespace tessorwind {

// The seed's categories as byte counters, eight to a word: a protein's row holds 1 in the byte of
// every category of the seed it is positive in, then 1 where it is in the gold standard of some
// category but out of that one. Adding the carriers' rows word by word counts every category at
// once, with no branch that depends on the bits. A byte holds max_byte_count carriers, so longer
// lists are added in runs of that many into full-width totals
// (SeedCategories.CountsEqualPlainCounting, tests/discovery/seed_categories_test.cpp).
class seed_categories {
 public:
  seed_categories(const std::vector<s_protein*>& proteins, int num_categories);

  // The categories of the seed, each positive in at least one protein.
  void set_seed(const std::vector<int>& categories);

  // Least overlaps at or above this are held as this: only counts past screened - 1 reach them.
  static constexpr int screened = 16;
  // The least overlap at which each category of the seed may still enter the list, as the
  // planes_per_word planes a word that reaching reads: the bit planes of 0 to screened - 1 and a
  // plane of screened or more.
  void least_overlap_planes(const std::vector<int>& least_overlaps, std::vector<std::uint64_t>& planes) const;

  // Counts, for every category of the seed, its positive carriers up to screened - 1 in bit planes
  // and a plane of screened or more, and the carriers out of the gold standard of some category
  // of the seed. Also sets what untested returns, from the carriers below seed. Each carrier comes
  // once, in any order.
  void screen(const int* carriers, int num, int seed);
  // After screen: the carriers out of the gold standard of at least one category of the seed.
  int outside() const { return outside_; }
  // After screen: the categories of word w whose count reaches its least overlap, given as
  // least_overlap_planes makes them.
  std::uint64_t reaching(int w, const std::vector<std::uint64_t>& least) const {
    const std::uint64_t *count = planes_.data() + planes_per_word * w, *f = least.data() + planes_per_word * w;
    std::uint64_t above = 0, equal = ~std::uint64_t(0);
    for (int b = bit_planes - 1; b >= 0; --b) {
      above |= equal & count[b] & ~f[b];
      equal &= ~(count[b] ^ f[b]);
    }
    return count[bit_planes] | ((above | equal) & ~f[bit_planes]);
  }

  // After screen of the same carriers: counts, for every category of the seed, the carriers in its
  // gold standard and among its positives. Each carrier comes once, in any order.
  void count(const int* carriers, int num);
  // After screen: the same two counts for the seed's k-th category alone, from its bits; cheaper
  // than count when only a few categories need them.
  void count_one(const int* carriers, int num, int k, int& carried, int& both) const;
  int words() const { return words_; }
  // After screen: the categories of word w not tested yet. An earlier protein positive in
  // the category that carries the motif tested the pair already.
  std::uint64_t untested(int w) const {
    const int rest = slots_ - 64 * w;
    return ~tested_[w] & (rest >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << rest) - 1);
  }
  // After count: the carriers in the gold standard of the seed's k-th category, and those of
  // them positive in it.
  int carried(int k) const {
    return num_ - (long_ ? totals_[bytes_per_word * lanes_ + k] : byte(sums_[lanes_ + k / bytes_per_word], k % bytes_per_word));
  }
  int both(int k) const { return long_ ? totals_[k] : byte(sums_[k / bytes_per_word], k % bytes_per_word); }

  // A byte counter holds this many carriers.
  static constexpr int max_byte_count = 255;
  // The widest block of counter words added in registers; narrower blocks take the rest.
  static constexpr int widest_block = 16;

 private:
  static constexpr int bytes_per_word = 8;
  static constexpr int bit_planes = 4;  // of 0 to screened - 1
  static_assert(1 << bit_planes == screened, "the bit planes hold every count below screened");
  static constexpr int planes_per_word = bit_planes + 1;

  // screen of width words of categories from word first on, all in one pass over the carriers.
  template <int width>
  void screen_words(const int* carriers, int num, int seed, int first);
  // Sets columns first to first + width of sums_ to those of the carriers' rows, added in registers.
  template <int width>
  void add_rows(const int* begin, const int* end, int first);
  // Sets every column of sums_ to that of the carriers' rows, widest_block columns at a time and
  // then the rest.
  void add_blocks(const int* begin, const int* end);
  static int byte(std::uint64_t v, int b) { return static_cast<int>((v >> (8 * b)) & 255); }
  // The counter rows of the seed, made by the first count of it: many seeds count no candidate
  // all at once.
  void make_rows();

  std::size_t num_proteins_;
  std::vector<std::vector<int>> positive_, out_;  // per category, ascending proteins
  int slots_ = 0, words_ = 0, lanes_ = 0;
  std::vector<std::uint64_t> positive_bits_;  // words_ per protein
  std::vector<std::uint64_t> out_bits_;       // words_ per protein: out of the category's gold standard
  std::vector<int> categories_;               // of the seed
  std::vector<std::uint64_t> rows_;           // 2 * lanes_ per protein: positive, then out
  bool rows_made_ = false;
  std::vector<std::uint64_t> tested_;
  std::vector<std::uint8_t> outside_flag_;  // per protein: out of some seed category's gold standard
  std::vector<std::uint64_t> planes_;       // planes_per_word a word: the screened counts
  int outside_ = 0;
  int num_ = 0;
  bool long_ = false;
  std::vector<std::uint64_t> sums_;
  std::vector<int> totals_;
};

}  // namespace tessorwind
