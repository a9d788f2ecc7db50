// How the search runs (motif_search):
//  index      the windows of the gold-standard proteins, sorted by their residues once per chain
//             of shapes (window_index, shape_chains);
//  seeds      every protein positive in a category searched, with the categories it is positive in
//             (search_seed);
//  shapes     every length from mininf to window and every mask of inner wildcards that leaves at
//             least mininf fixed positions (search_shape); the lookups of all starts are prefetched;
//  starts     the candidate at each start and its carriers, found from the seed's own window in
//             the index; a start that is not the candidate's first in the seed is skipped
//             (test_start);
//  screening  bit-plane counts of the positive carriers in every category of the seed against
//             floors, the least overlap that may still enter the list for the number of carriers in
//             gold standards (floors_for, tail_table::least_overlap); a candidate no category of
//             which reaches its floor only adds its tests (test_carriers);
//  counting   byte counters of the carriers in every category's gold standard and positives, all
//             categories at once (seed_categories::count);
//  tails      the upper tail of each category that reaches its floor, stored per table of equal
//             sizes, or a bound once the full list cannot admit it (tail_table::tail);
//  list       what it admits enters the p-ordered list (motif_list); the q-values cut it at the end.
#include "discovery/calculations.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <map>
#include <memory>

#include "common/hypergeometric.h"
#include "common/records.h"
#include "discovery/motif_list.h"
#include "discovery/shape_chains.h"
#include "discovery/window_index.h"
#include "sequence/misc.h"

namespace tessorwind {

namespace {

// The seed's categories as byte counters, eight to a word: a protein's row holds 1 in the byte of
// every category of the seed it is positive in, then 1 where it is in the gold standard of some
// category but out of that one. Adding the carriers' rows word by word counts every category at
// once, with no branch that depends on the bits. A byte holds 255 carriers, so longer lists are
// added in runs of 255 into full-width totals.
class seed_categories {
 public:
  seed_categories(const std::vector<s_protein*>& proteins, int num_categories)
      : num_proteins_(proteins.size()), positive_(num_categories), out_(num_categories) {
    const std::size_t end = static_cast<std::size_t>(num_categories);
    for (std::size_t j = 0; j < proteins.size(); ++j) {
      const membership_codes& status = proteins[j]->membership;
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

  void set_seed(const std::vector<int>& categories) {
    slots_ = static_cast<int>(categories.size());
    words_ = (slots_ + 63) / 64;
    lanes_ = (slots_ + 7) / 8;
    positive_bits_.assign(num_proteins_ * words_, 0);
    rows_.assign(num_proteins_ * 2 * lanes_, 0);
    for (int k = 0; k < slots_; ++k) {
      const std::uint64_t bit = std::uint64_t(1) << (k % 64), one = std::uint64_t(1) << (8 * (k % 8));
      for (int j : positive_[categories[k]]) {
        positive_bits_[j * words_ + k / 64] |= bit;
        rows_[j * 2 * lanes_ + k / 8] |= one;
      }
      for (int j : out_[categories[k]]) rows_[j * 2 * lanes_ + lanes_ + k / 8] |= one;
    }
    outside_flag_.assign(num_proteins_, 0);
    for (int k = 0; k < slots_; ++k)
      for (int j : out_[categories[k]]) outside_flag_[j] = 1;
    tested_.resize(words_);
    planes_.resize(5 * words_);
    sums_.resize(2 * lanes_);
    totals_.resize(2 * 8 * lanes_);
  }

  // Floors, the least overlap at which each category of the seed may still enter the list, as the
  // 5 planes a word that reaching reads: 4 bit planes of 0 to 15 and a plane of 16 or more.
  void floor_planes(const std::vector<int>& floors, std::vector<std::uint64_t>& planes) const {
    planes.assign(5 * words_, 0);
    for (int k = 0; k < slots_; ++k) {
      const std::uint64_t bit = std::uint64_t(1) << (k % 64);
      const int f = std::min(floors[k], screened);
      for (int b = 0; b < 5; ++b)
        if (f & (1 << b)) planes[(k / 64) * 5 + b] |= bit;
    }
  }

  // Counts, for every category of the seed, its positive carriers up to 15 in bit planes and a
  // plane of 16 or more, and the carriers out of the gold standard of some category of the seed.
  // Also sets what untested returns, as count does. Each carrier comes once, in any order.
  void screen(const int* carriers, int num, int seed) {
    outside_ = 0;
    for (int k = 0; k < num; ++k) outside_ += outside_flag_[carriers[k]];
    for (int w = 0; w < words_; ++w) {
      std::uint64_t tested = 0, c0 = 0, c1 = 0, c2 = 0, c3 = 0, over = 0;
      for (int k = 0; k < num; ++k) {
        std::uint64_t carry = positive_bits_[carriers[k] * words_ + w];
        tested |= carry & (std::uint64_t(0) - (carriers[k] < seed));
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
      tested_[w] = tested;
      std::uint64_t* planes = planes_.data() + 5 * w;
      planes[0] = c0;
      planes[1] = c1;
      planes[2] = c2;
      planes[3] = c3;
      planes[4] = over;
    }
  }
  // After screen: the carriers out of the gold standard of at least one category of the seed.
  int outside() const { return outside_; }
  // After screen: the categories of word w whose count reaches its floor (floor_planes); a floor
  // of 16 needs the count past 15.
  std::uint64_t reaching(int w, const std::vector<std::uint64_t>& floors) const {
    const std::uint64_t *count = planes_.data() + 5 * w, *f = floors.data() + 5 * w;
    std::uint64_t above = 0, equal = ~std::uint64_t(0);
    for (int b = 3; b >= 0; --b) {
      above |= equal & count[b] & ~f[b];
      equal &= ~(count[b] ^ f[b]);
    }
    return count[4] | ((above | equal) & ~f[4]);
  }
  // Floors at or above this are held as this: only counts past 15 reach them.
  static constexpr int screened = 16;

  // Counts, for every category of the seed, the carriers in its gold standard and among its
  // positives. Each carrier comes once; the first `before` are below the seed.
  void count(const int* carriers, int num, int before) {
    for (int w = 0; w < words_; ++w) {
      std::uint64_t tested = 0;
      for (int k = 0; k < before; ++k) tested |= positive_bits_[carriers[k] * words_ + w];
      tested_[w] = tested;
    }
    num_ = num;
    long_ = num > 255;
    if (long_) std::fill(totals_.begin(), totals_.end(), 0);
    const int width = 2 * lanes_;
    int k = 0;
    do {
      const int* end = carriers + std::min(num, k + 255);
      int g = 0;
      for (; g + 16 <= width; g += 16) add_rows<16>(carriers + k, end, g);
      switch (width - g) {
        case 2: add_rows<2>(carriers + k, end, g); break;
        case 4: add_rows<4>(carriers + k, end, g); break;
        case 6: add_rows<6>(carriers + k, end, g); break;
        case 8: add_rows<8>(carriers + k, end, g); break;
        case 10: add_rows<10>(carriers + k, end, g); break;
        case 12: add_rows<12>(carriers + k, end, g); break;
        case 14: add_rows<14>(carriers + k, end, g); break;
      }
      if (long_)
        for (int g = 0; g < width; ++g)
          for (int b = 0; b < 8; ++b) totals_[g * 8 + b] += byte(sums_[g], b);
      k += 255;
    } while (k < num);
  }
  int words() const { return words_; }
  // After count: the categories of word w not tested yet. An earlier protein positive in the
  // category that carries the motif tested the pair already.
  std::uint64_t untested(int w) const {
    const int rest = slots_ - 64 * w;
    return ~tested_[w] & (rest >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << rest) - 1);
  }
  int carried(int k) const { return num_ - (long_ ? totals_[8 * lanes_ + k] : byte(sums_[lanes_ + k / 8], k % 8)); }
  int both(int k) const { return long_ ? totals_[k] : byte(sums_[k / 8], k % 8); }

 private:
  // Sets columns first to first + width of sums_ to those of the carriers' rows, added in registers.
  template <int width>
  void add_rows(const int* begin, const int* end, int first) {
    std::uint64_t sums[width] = {};
    const int stride = 2 * lanes_;
    for (const int* c = begin; c != end; ++c) {
      const std::uint64_t* row = rows_.data() + *c * stride + first;
      for (int g = 0; g < width; ++g) sums[g] += row[g];
    }
    for (int g = 0; g < width; ++g) sums_[first + g] = sums[g];
  }
  static int byte(std::uint64_t v, int b) { return static_cast<int>((v >> (8 * b)) & 255); }

  std::size_t num_proteins_;
  std::vector<std::vector<int>> positive_, out_;  // per category, ascending proteins
  int slots_ = 0, words_ = 0, lanes_ = 0;
  std::vector<std::uint64_t> positive_bits_;  // words_ per protein
  std::vector<std::uint64_t> rows_;           // 2 * lanes_ per protein: positive, then out
  std::vector<std::uint64_t> tested_;
  std::vector<std::uint8_t> outside_flag_;  // per protein: out of some seed category's gold standard
  std::vector<std::uint64_t> planes_;       // 5 a word: the screened counts
  int outside_ = 0;
  int num_ = 0;
  bool long_ = false;
  std::vector<std::uint64_t> sums_;
  std::vector<int> totals_;
};

// The upper tails of the search, stored once computed. A tail depends on the category only
// through its gold-standard size and positives, so categories that share both share a table;
// within it a row per number of carriers holds one entry per overlap.
class tail_table {
 public:
  tail_table(const std::vector<s_protein*>& proteins, int num_categories)
      : group_(num_categories),
        gstd_size_(num_categories, static_cast<int>(proteins.size())),
        positives_(num_categories, 0) {
    // Most codes are 0 (a negative in the gold standard), so only the others are visited.
    const std::size_t end = static_cast<std::size_t>(num_categories);
    for (const s_protein* p : proteins) {
      const membership_codes& status = p->membership;
      for (std::size_t c = status.next_nonzero(0, end); c < end; c = status.next_nonzero(c + 1, end)) {
        if (status[c] < 0) --gstd_size_[c];
        if (status[c] > 0) ++positives_[c];
      }
    }
    std::map<std::pair<int, int>, int> groups;
    for (int c = 0; c < num_categories; ++c)
      group_[c] = groups.emplace(std::make_pair(positives_[c], gstd_size_[c]), static_cast<int>(groups.size()))
                      .first->second;
    rows_.resize(groups.size());
    floors_.resize(groups.size());
  }

  // The least overlap from 0 up, at most seed_categories::screened, whose tail in category c may
  // still enter the list when at least `least` of the carriers are in c's gold standard. The tail
  // grows with the carriers in the gold standard (one more draw never lowers the overlap), so with
  // an overlap b among at least max(b, least) of them it is at least the tail among exactly that
  // many, and so at least the term of overlap b there. The terms carry a relative error below 1e-8
  // (the log-gamma approximation, 2e-10, and the rounding of nine sums under 1e7), so a margin of
  // 1e-6 keeps out only what the exact path keeps out (FastSearch.*, tests/discovery/randomised_test.cpp).
  // Floors are kept per group and bucket of `least` (least_bucket) and only rise, as the list's
  // last p-value only falls.
  int least_overlap(int c, int bucket, int least, const motif_list& list) {
    std::vector<floor>& floors = floors_[group_[c]];
    if (floors.size() <= static_cast<std::size_t>(bucket)) floors.resize(bucket + 1);
    floor& f = floors[bucket];
    if (f.bar == list.bar()) return f.overlap;
    f.bar = list.bar();
    const int n = positives_[c], N = gstd_size_[c];
    int b = f.overlap;
    if (b == 0 && !list.admits(1.0)) b = 1;
    while (b >= 1 && b < seed_categories::screened && b <= n) {
      const int draws = std::max(b, least);
      // Below the least possible overlap the term is 0 and the tail 1.
      if (draws + n - N > b || list.admits(hypergeom(b, draws, n, N) * (1.0 - 1e-6))) break;
      ++b;
    }
    f.overlap = b;
    return b;
  }

  int gstd_size(int c) const { return gstd_size_[c]; }
  int positives(int c) const { return positives_[c]; }

  // The tail of `both` or more of c's positives among `carried` carriers, 1 <= both <= carried.
  // Once the list is full a tail that cannot enter it needs no more than a bound. The tail of
  // overlap b is summed from b upward over non-negative terms, rounded at every step, so it never
  // falls below any one of its terms: a term of overlap t at or above the list's last p-value
  // keeps out the tails of every overlap up to t, now and later (the last p-value only falls).
  // So does a tail kept out itself: a smaller overlap's tail adds the same terms, in the same
  // order, to a partial sum no smaller, and rounding to nearest never reverses an order.
  // Such a tail comes back as infinity, which the list does not admit
  // (FastSearch.EqualsTheDirectSearchWhereFullListsMeetTiedTails, tests/discovery/randomised_test.cpp).
  double tail(int c, int carried, int both, const motif_list& list) {
    std::vector<row>& rows = rows_[group_[c]];
    if (rows.size() <= static_cast<std::size_t>(carried)) rows.resize(carried + 1);
    row& r = rows[carried];
    if (both <= r.kept_out) return std::numeric_limits<double>::infinity();
    if (r.size < both) grow(r, both, std::min(carried, positives_[c]));
    double& entry = entries_.at(r.first + (both - 1));
    if (entry == unknown) {
      const int n = positives_[c], N = gstd_size_[c];
      if (list.full() && !list.admits(hypergeom(both, carried, n, N))) {
        r.kept_out = both;
        return std::numeric_limits<double>::infinity();
      }
      entry = cumhyper(both, carried, n, N);
    } else if (list.full() && !list.admits(entry)) {
      r.kept_out = both;
      return std::numeric_limits<double>::infinity();
    }
    return entry;
  }

 private:
  // The entries of overlaps 1 to size, from first on; a row grows by moving to the end.
  struct row {
    std::size_t first = 0;
    int size = 0;
    int kept_out = 0;  // the tails of overlaps up to this one cannot enter the list
  };

  // Rows mostly see small overlaps only, so they start short and double when a larger one comes.
  void grow(row& r, int both, int largest) {
    int size = r.size == 0 ? 4 : 2 * r.size;
    while (size < both) size *= 2;
    size = std::min(size, largest);
    const std::size_t first = entries_.take(size);
    for (int k = 0; k < r.size; ++k) entries_.at(first + k) = entries_.at(r.first + k);
    if (r.size > 0) entries_.give_back(r.first, r.size);
    r.first = first;
    r.size = size;
  }

  // Blocks of entries, all unknown when taken, in chunks that never move: the store grows without
  // copying itself, and a block given back serves the next block of its size. Only sizes that are
  // powers of two are given back: a row cut to its largest overlap never grows again.
  class block_store {
   public:
    std::size_t take(int size) {
      const int k = __builtin_ctz(static_cast<unsigned>(size));
      if ((size & (size - 1)) == 0 && !free_[k].empty()) {
        const std::size_t first = free_[k].back();
        free_[k].pop_back();
        for (int j = 0; j < size; ++j) at(first + j) = unknown;
        return first;
      }
      if (chunks_.empty() || used_ + size > chunk_size) {
        chunks_.emplace_back(new double[chunk_size]);
        used_ = 0;
      }
      const std::size_t first = (chunks_.size() - 1) * chunk_size + used_;
      std::fill(chunks_.back().get() + used_, chunks_.back().get() + used_ + size, unknown);
      used_ += size;
      return first;
    }
    void give_back(std::size_t first, int size) {
      if ((size & (size - 1)) == 0) free_[__builtin_ctz(static_cast<unsigned>(size))].push_back(first);
    }
    double& at(std::size_t k) { return chunks_[k / chunk_size][k % chunk_size]; }

   private:
    // Larger than any row: a row holds at most one entry a positive.
    static constexpr std::size_t chunk_size = std::size_t(1) << 20;
    static_assert(chunk_size > max_records, "a row fits in a chunk");
    std::vector<std::unique_ptr<double[]>> chunks_;
    std::size_t used_ = 0;  // of the last chunk
    std::vector<std::size_t> free_[32];  // per power of two
  };

  struct floor {
    int overlap = 0;
    double bar = -2.0;  // the list's bar when it was set; none yet
  };

  static constexpr double unknown = -1.0;
  std::vector<int> group_, gstd_size_, positives_;
  std::vector<std::vector<floor>> floors_;  // per group and bucket of carriers in the gold standard
  std::vector<std::vector<row>> rows_;  // per group and number of carriers
  block_store entries_;
};

int popcount(unsigned v) { return __builtin_popcount(v); }

// Buckets of a number of carriers: 0 to 7 one each, then four a doubling. The least number of a
// bucket stands for all of it: a floor for fewer carriers is no higher.
int least_bucket(int carriers) {
  if (carriers < 8) return carriers;
  const int e = 31 - __builtin_clz(static_cast<unsigned>(carriers));
  return 8 + (e - 3) * 4 + ((carriers >> (e - 2)) & 3);
}
int bucket_least(int bucket) {
  if (bucket < 8) return bucket;
  return (4 + (bucket - 8) % 4) << (1 + (bucket - 8) / 4);
}

// The floor planes of a seed for one bucket, with the list's bar they were made under. Floors made
// under a higher bar are no higher, so they stay usable; they are made again when the bar has
// fallen by a tenth, or the list has filled, since.
struct seed_floors {
  double bar = -2.0;  // none yet
  std::vector<std::uint64_t> planes;
  bool stale(double now) const { return bar == -2.0 || (bar < 0 ? now >= 0 : now < 0.9 * bar); }
};

// One search: the index of the gold standard's windows, the seed's categories, the tails and the
// list, and what the stages share between the starts of a seed.
class motif_search {
 public:
  motif_search(std::vector<s_protein*>& proteins, int num_categories, const search_settings& settings);
  // Every candidate of one protein, by length, shape and start; false when the protein is no seed
  // (no direct annotation, or none in the only category).
  bool search_seed(int seed);
  int finish(std::vector<s_motif*>& motifs);

 private:
  // Sets the seed's categories; false when it has none to test.
  bool set_categories(int seed);
  // Every start of one shape (a mask of wildcards) in the seed.
  void search_shape(int length, int mask);
  // The candidate of the shape at start s: its carriers, then its categories.
  void test_start(int length, int mask, int s);
  // The categories of the carriers in carriers_ that may still enter the list.
  void test_carriers(const residue_mask* candidate, int length);
  // The floors for a number of carriers in gold standards, made again once stale.
  const seed_floors& floors_for(int carriers_in_gstd);
  // Counts every category of the seed and offers to the list those that reach their floors.
  void count_and_offer(const residue_mask* candidate, int length, const seed_floors& floors);

  std::vector<s_protein*>& proteins_;
  const int num_categories_;
  const search_settings settings_;
  protein_windows windows_;
  seed_categories membership_;
  tail_table tails_;
  motif_list list_;
  std::int64_t tests_ = 0;

  int seed_ = 0;
  std::vector<int> categories_, carriers_;
  std::vector<int> floors_;
  std::vector<seed_floors> floor_buckets_;  // of the seed, per bucket of carriers in gold standards
  double alone_ = 0;
  carrier_scratch scratch_;
};

std::vector<char> gold_standard(const std::vector<s_protein*>& proteins) {
  std::vector<char> in_gstd(proteins.size());
  for (std::size_t i = 0; i < proteins.size(); ++i) in_gstd[i] = proteins[i]->in_gstd != 0;
  return in_gstd;
}

motif_search::motif_search(std::vector<s_protein*>& proteins, int num_categories, const search_settings& settings)
    : proteins_(proteins),
      num_categories_(num_categories),
      settings_(settings),
      windows_(proteins, gold_standard(proteins)),
      membership_(proteins, num_categories),
      tails_(proteins, num_categories),
      list_(settings.max_motifs) {}

bool motif_search::set_categories(int seed) {
  const s_protein& p = *proteins_[seed];
  const int only = settings_.only;
  categories_.clear();
  for (int c = 0; c < num_categories_; ++c)
    if ((only < 0 || c == only) && p.membership[c] > 0) categories_.push_back(c);
  // Without a category to test, the candidates leave no trace.
  if (categories_.empty()) return false;
  seed_ = seed;
  membership_.set_seed(categories_);
  floors_.assign(categories_.size(), 0);
  floor_buckets_.clear();
  // A lookup whose only carrier is the seed counts one carrier, positive, in every category:
  // its tails are fixed, and once the list is full and the least of them is kept out, the
  // lookup only adds its tests (the list's last p-value only falls).
  alone_ = std::numeric_limits<double>::infinity();
  for (int c : categories_) alone_ = std::min(alone_, cumhyper(1, 1, tails_.positives(c), tails_.gstd_size(c)));
  return true;
}

bool motif_search::search_seed(int seed) {
  const s_protein& p = *proteins_[seed];
  if (p.num_direct == 0 || (settings_.only >= 0 && p.membership[settings_.only] <= 0)) return false;
  if (!set_categories(seed)) return true;
  for (int length = settings_.mininf; length <= settings_.window; ++length) {
    const int ends = 1 | (1 << (length - 1));
    for (int mask = 0; mask < pow2(length); ++mask) {
      // A mask that fails the rules alone fails them at every start: X only adds wildcards.
      if ((mask & ends) || length - popcount(static_cast<unsigned>(mask)) < settings_.mininf) continue;
      search_shape(length, mask);
    }
  }
  return true;
}

void motif_search::search_shape(int length, int mask) {
  const int size = proteins_[seed_]->length;
  // Loads for all starts first, so that lookups that do not wait for one another overlap.
  const window_shape plain = windows_.get(length, static_cast<unsigned>(mask));
  for (int s = 0; s + length <= size; ++s) plain.prefetch_carriers_of(seed_, s);
  for (int s = 0; s + length <= size; ++s) test_start(length, mask, s);
}

void motif_search::test_start(int length, int mask, int s) {
  residue_mask candidate[max_window];
  extract_motif(proteins_[seed_]->residues.data() + s, length, candidate, mask);
  if (count_bits(candidate, length) < settings_.mininf) return;
  if (candidate[0] == aa_mask_any || candidate[length - 1] == aa_mask_any) return;
  const unsigned wildcards = wildcard_positions(candidate, length);
  // Only a candidate's first start in its seed counts. A seed is positive in a category, so in
  // the gold standard and in the index: its own window is among the carriers.
  if (windows_.get(length, wildcards).find_carriers_of(candidate, seed_, s, carriers_, scratch_) < s) return;
  test_carriers(candidate, length);
}

void motif_search::test_carriers(const residue_mask* candidate, int length) {
  const int num = static_cast<int>(carriers_.size());
  if (num == 1 && carriers_[0] == seed_ && list_.full() && !list_.admits(alone_)) {
    tests_ += static_cast<std::int64_t>(categories_.size());
    return;
  }
  // Categories whose positive carriers fall short of their floor cannot enter the list:
  // they are tests and nothing more.
  membership_.screen(carriers_.data(), num, seed_);
  const seed_floors& floors = floors_for(num - membership_.outside());
  std::uint64_t open = 0;
  for (int w = 0; w < membership_.words(); ++w) open |= membership_.untested(w) & membership_.reaching(w, floors.planes);
  if (open == 0) {
    for (int w = 0; w < membership_.words(); ++w) tests_ += __builtin_popcountll(membership_.untested(w));
    return;
  }
  count_and_offer(candidate, length, floors);
}

const seed_floors& motif_search::floors_for(int carriers_in_gstd) {
  const int bucket = least_bucket(carriers_in_gstd);
  if (floor_buckets_.size() <= static_cast<std::size_t>(bucket)) floor_buckets_.resize(bucket + 1);
  seed_floors& floor = floor_buckets_[bucket];
  if (floor.stale(list_.bar())) {
    floor.bar = list_.bar();
    for (std::size_t k = 0; k < categories_.size(); ++k)
      floors_[k] = tails_.least_overlap(categories_[k], bucket, bucket_least(bucket), list_);
    membership_.floor_planes(floors_, floor.planes);
  }
  return floor;
}

void motif_search::count_and_offer(const residue_mask* candidate, int length, const seed_floors& floors) {
  const int seed = seed_;
  const auto above = std::partition(carriers_.begin(), carriers_.end(), [seed](int c) { return c < seed; });
  membership_.count(carriers_.data(), static_cast<int>(carriers_.size()), static_cast<int>(above - carriers_.begin()));
  for (int w = 0; w < membership_.words(); ++w) {
    const std::uint64_t untested = membership_.untested(w);
    tests_ += __builtin_popcountll(untested);
    for (std::uint64_t b = untested & membership_.reaching(w, floors.planes); b != 0; b &= b - 1) {
      const int slot = w * 64 + __builtin_ctzll(b);
      const int c = categories_[slot], carried = membership_.carried(slot), both = membership_.both(slot);
      const double p = both == 0 ? 1.0 : tails_.tail(c, carried, both, list_);
      if (!list_.admits(p)) continue;
      int table[2][2];
      table[1][1] = both;
      table[1][0] = carried - both;
      table[0][1] = tails_.positives(c) - both;
      table[0][0] = tails_.gstd_size(c) - carried - table[0][1];
      add_motif_to_list(list_, candidate, length, c, p, table);
    }
  }
}

int motif_search::finish(std::vector<s_motif*>& motifs) {
  list_.release(motifs);
  return cut_by_q_value(motifs, tests_, settings_.q_cutoff);
}

// "<pct>%..." each time the share of proteins done, as a seed ends, passes a whole percent.
void report_progress(int done, int total, int& last_pct) {
  const int pct = (100 * done) / total;
  if (pct > last_pct) {
    std::cout << pct << "%..." << '\n' << std::flush;
    last_pct = pct;
  }
}

}  // namespace

void extract_motif(const residue_mask* window_masks, int length, residue_mask* candidate, int mask) {
  for (int j = 0; j < length; ++j) candidate[j] = (mask & (1 << j)) ? aa_mask_any : window_masks[j];
}

int count_bits(const residue_mask* candidate, int length) {
  int n = 0;
  for (int j = 0; j < length; ++j)
    if (candidate[j] != aa_mask_any) ++n;
  return n;
}

int cut_by_q_value(std::vector<s_motif*>& motifs, std::int64_t tests, double q_cutoff) {
  const int count = static_cast<int>(motifs.size());
  for (int j = 1; j <= count; ++j) motifs[j - 1]->q = static_cast<double>(tests) * motifs[j - 1]->p / j;
  for (int j = count; j >= 1; --j)
    if (motifs[j - 1]->q <= q_cutoff) return j;
  return 0;
}

int find_enriched_motifs(std::vector<s_protein*>& proteins, int num_categories, const search_settings& settings,
                         std::vector<s_motif*>& motifs) {
  motif_search search(proteins, num_categories, settings);
  const int num_proteins = static_cast<int>(proteins.size());
  int last_pct = 0;
  for (int i = 0; i < num_proteins; ++i) {
    if (search.search_seed(i)) report_progress(i + 1, num_proteins, last_pct);
  }
  return search.finish(motifs);
}

}  // namespace tessorwind
