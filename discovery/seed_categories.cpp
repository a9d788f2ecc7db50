/*
 * Counts, for one seed's set of categories, how many of a candidate's carrier proteins are
 * positive in each category and how many are out of each one's gold standard, for all the
 * categories at once. The constructor lists positives and negatives per category. set_seed turns
 * these lists into per-protein bit rows. screen adds the carriers' bits into four bit planes plus
 * an overflow plane, so that reaching can compare them with least_overlap_planes. count then adds
 * per-protein byte rows, built lazily by make_rows, to get exact counts. set_seed must come first,
 * then screen, then count.
 */
#include "discovery/seed_categories.h"

#include <algorithm>

namespace tessorwind {

// A positive code lists the protein under positive_. A protein in the gold standard with a
// negative code is listed under out_. Both lists come out ascending because j rises.
seed_categories::seed_categories(const std::vector<s_protein*>& proteins, int num_categories)
    : num_proteins_(proteins.size()), positive_(num_categories), out_(num_categories) {
  const std::size_t end = static_cast<std::size_t>(num_categories);
  for (std::size_t j = 0; j < proteins.size(); ++j) {
    const membership_codes& status = proteins[j]->membership;
    // next_nonzero skips zero codes, so only the categories with a nonzero code are visited.
    for (std::size_t c = status.next_nonzero(0, end); c < end; c = status.next_nonzero(c + 1, end))
      if (status[c] > 0) positive_[c].push_back(static_cast<int>(j));
  }
  // A category without positives is never a seed's.
  for (std::size_t j = 0; j < proteins.size(); ++j) {
    if (!proteins[j]->in_gstd) continue;
    const membership_codes& status = proteins[j]->membership;
    for (std::size_t c = status.next_nonzero(0, end); c < end; c = status.next_nonzero(c + 1, end))
      if (status[c] < 0 && !positive_[c].empty()) out_[c].push_back(static_cast<int>(j));
  }
}

void seed_categories::set_seed(const std::vector<int>& categories) {
  categories_ = categories;
  slots_ = static_cast<int>(categories.size());
  // Each slot gets one bit and one byte. For example, 70 slots give 2 words and 9 lanes of eight
  // bytes.
  words_ = (slots_ + 63) / 64;
  lanes_ = (slots_ + bytes_per_word - 1) / bytes_per_word;
  positive_bits_.assign(num_proteins_ * words_, 0);
  out_bits_.assign(num_proteins_ * words_, 0);
  // outside_flag_ marks a protein that is out for any seed category, so screen counts each such
  // carrier once.
  outside_flag_.assign(num_proteins_, 0);
  for (int k = 0; k < slots_; ++k) {
    const std::uint64_t bit = std::uint64_t(1) << (k % 64);
    for (int j : positive_[categories[k]]) positive_bits_[j * words_ + k / 64] |= bit;
    for (int j : out_[categories[k]]) {
      out_bits_[j * words_ + k / 64] |= bit;
      outside_flag_[j] = 1;
    }
  }
  // The byte rows depend on the seed, so the next count rebuilds them.
  rows_made_ = false;
  tested_.resize(words_);
  planes_.resize(planes_per_word * words_);
  sums_.resize(2 * lanes_);
  totals_.resize(2 * bytes_per_word * lanes_);
}

// A row holds lanes_ words of positive bytes followed by lanes_ words of out bytes. Slot k sets
// byte k % 8 of word k / 8 in each half.
void seed_categories::make_rows() {
  rows_.assign(num_proteins_ * 2 * lanes_, 0);
  for (int k = 0; k < slots_; ++k) {
    const std::uint64_t one = std::uint64_t(1) << (8 * (k % bytes_per_word));
    for (int j : positive_[categories_[k]]) rows_[j * 2 * lanes_ + k / bytes_per_word] |= one;
    for (int j : out_[categories_[k]]) rows_[j * 2 * lanes_ + lanes_ + k / bytes_per_word] |= one;
  }
  rows_made_ = true;
}

void seed_categories::least_overlap_planes(const std::vector<int>& least_overlaps,
                                           std::vector<std::uint64_t>& planes) const {
  planes.assign(planes_per_word * words_, 0);
  for (int k = 0; k < slots_; ++k) {
    const std::uint64_t bit = std::uint64_t(1) << (k % 64);
    // Least overlaps of 16 or more are held as 16, which in binary is 10000, so only the overflow
    // plane's bit is set. Values below 16 spread over planes 0 to 3.
    const int f = std::min(least_overlaps[k], screened);
    for (int b = 0; b < planes_per_word; ++b)
      if (f & (1 << b)) planes[(k / 64) * planes_per_word + b] |= bit;
  }
}

namespace {

// All ones when carrier lies below seed, else 0.
std::uint64_t below(int carrier, int seed) { return std::uint64_t(0) - static_cast<std::uint64_t>(carrier < seed); }

// The sum and carry of three words, bit by bit.
void full_add(std::uint64_t& sum, std::uint64_t& carry, std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  // This works per bit: carry is set when at least two inputs are set, and sum when an odd number
  // are.
  const std::uint64_t u = a ^ b;
  carry = (a & b) | (u & c);
  sum = u ^ c;
}

// Counts of one word of categories in four bit planes and a plane of 16 or more, and the
// categories of the carriers below the seed.
struct plane_count {
  std::uint64_t tested = 0, c0 = 0, c1 = 0, c2 = 0, c3 = 0, over = 0;

  // Four carriers at once through a tree of full adders: fewer operations a carrier than adding
  // them one by one (SeedCategories.CountsEqualPlainCounting, tests/discovery/seed_categories_test.cpp).
  void add_four(const std::uint64_t* v, const std::uint64_t* lower) {
    // tested gathers the categories in which some carrier below the seed is positive.
    tested |= (v[0] & lower[0]) | (v[1] & lower[1]) | (v[2] & lower[2]) | (v[3] & lower[3]);
    std::uint64_t twos_ab, twos_cd, fours;
    // c0 takes the ones of all four carriers. The two weight-2 carries then add into c1, and the
    // weight-4 carry ripples through c2 and c3 into over.
    full_add(c0, twos_ab, c0, v[0], v[1]);
    full_add(c0, twos_cd, c0, v[2], v[3]);
    full_add(c1, fours, c1, twos_ab, twos_cd);
    const std::uint64_t eights = c2 & fours;
    c2 ^= fours;
    const std::uint64_t sixteens = c3 & eights;
    c3 ^= eights;
    // over stays set once a count reaches 16, so counts above that are not told apart.
    over |= sixteens;
  }
  // Adds one carrier's bits to the planes as a binary increment, rippling the carry upward.
  void add_one(std::uint64_t carry, std::uint64_t lower) {
    tested |= carry & lower;
    std::uint64_t next = c0 & carry;
    c0 ^= carry;
    carry = next;
    next = c1 & carry;
    c1 ^= carry;
    carry = next;
    next = c2 & carry;
    c2 ^= carry;
    carry = next;
    next = c3 & carry;
    c3 ^= carry;
    over |= next;
  }
};

}  // namespace

void seed_categories::screen(const int* carriers, int num, int seed) {
  outside_ = 0;
  // Counts the carriers that are out of some seed category's gold standard, one per carrier.
  for (int k = 0; k < num; ++k) outside_ += outside_flag_[carriers[k]];
  int w = 0;
  // Two words of categories are screened per pass over the carriers where possible, and a last odd
  // word gets a pass of its own.
  for (; w + 2 <= words_; w += 2) screen_words<2>(carriers, num, seed, w);
  if (w < words_) screen_words<1>(carriers, num, seed, w);
}

template <int width>
void seed_categories::screen_words(const int* carriers, int num, int seed, int first) {
  plane_count counts[width];
  const std::uint64_t* bits = positive_bits_.data() + first;
  int k = 0;
  // Carriers go through add_four four at a time, and any leftover ones go through add_one
  // individually.
  for (; k + 4 <= num; k += 4) {
    const std::uint64_t* rows[4];
    std::uint64_t lower[4];
    for (int i = 0; i < 4; ++i) {
      rows[i] = bits + static_cast<std::size_t>(carriers[k + i]) * words_;
      lower[i] = below(carriers[k + i], seed);
    }
    for (int w = 0; w < width; ++w) {
      const std::uint64_t v[4] = {rows[0][w], rows[1][w], rows[2][w], rows[3][w]};
      counts[w].add_four(v, lower);
    }
  }
  for (; k < num; ++k) {
    const std::uint64_t* row = bits + static_cast<std::size_t>(carriers[k]) * words_;
    const std::uint64_t lower = below(carriers[k], seed);
    for (int w = 0; w < width; ++w) counts[w].add_one(row[w], lower);
  }
  for (int w = 0; w < width; ++w) {
    tested_[first + w] = counts[w].tested;
    std::uint64_t* planes = planes_.data() + planes_per_word * (first + w);
    planes[0] = counts[w].c0;
    planes[1] = counts[w].c1;
    planes[2] = counts[w].c2;
    planes[3] = counts[w].c3;
    // The plane at index bit_planes holds the flag for a count of 16 or more.
    planes[bit_planes] = counts[w].over;
  }
}

void seed_categories::count(const int* carriers, int num) {
  if (!rows_made_) make_rows();
  num_ = num;
  // A byte holds at most 255, so longer lists are added in runs of 255 into int totals. For
  // example, 600 carriers run as 255, 255 and 90.
  long_ = num > max_byte_count;
  if (long_) std::fill(totals_.begin(), totals_.end(), 0);
  int k = 0;
  // The do-while runs once even when num is 0, leaving every sum at zero.
  do {
    add_blocks(carriers + k, carriers + std::min(num, k + max_byte_count));
    if (long_)
      for (int g = 0; g < 2 * lanes_; ++g)
        for (int b = 0; b < bytes_per_word; ++b) totals_[g * bytes_per_word + b] += byte(sums_[g], b);
    k += max_byte_count;
  } while (k < num);
}

// Reads slot k's bits directly. carried is the number of carriers minus those out of its gold
// standard, and both is the number of positive carriers.
void seed_categories::count_one(const int* carriers, int num, int k, int& carried, int& both) const {
  const int w = k / 64, b = k % 64;
  int positive = 0, out = 0;
  for (int i = 0; i < num; ++i) {
    const std::size_t row = static_cast<std::size_t>(carriers[i]) * words_ + w;
    positive += static_cast<int>((positive_bits_[row] >> b) & 1);
    out += static_cast<int>((out_bits_[row] >> b) & 1);
  }
  both = positive;
  carried = num - out;
}

void seed_categories::add_blocks(const int* begin, const int* end) {
  // A row is 2 * lanes_ words, so the rest after the widest blocks is even.
  static_assert(widest_block == 16, "a case for every even rest below the widest block");
  // For example, lanes_ 9 gives a width of 18: one block of 16, then case 2. A rest of 0 needs no
  // case.
  const int width = 2 * lanes_;
  int g = 0;
  for (; g + widest_block <= width; g += widest_block) add_rows<widest_block>(begin, end, g);
  switch (width - g) {
    case 2: add_rows<2>(begin, end, g); break;
    case 4: add_rows<4>(begin, end, g); break;
    case 6: add_rows<6>(begin, end, g); break;
    case 8: add_rows<8>(begin, end, g); break;
    case 10: add_rows<10>(begin, end, g); break;
    case 12: add_rows<12>(begin, end, g); break;
    case 14: add_rows<14>(begin, end, g); break;
  }
}

template <int width>
void seed_categories::add_rows(const int* begin, const int* end, int first) {
  std::uint64_t sums[width] = {};
  const int stride = 2 * lanes_;
  for (const int* c = begin; c != end; ++c) {
    // No carry crosses into the next byte, because each run adds at most 255 ones to any byte.
    const std::uint64_t* row = rows_.data() + *c * stride + first;
    for (int g = 0; g < width; ++g) sums[g] += row[g];
  }
  for (int g = 0; g < width; ++g) sums_[first + g] = sums[g];
}

}  // namespace tessorwind
