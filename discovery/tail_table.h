// The upper tails of the search, kept while they may be asked for again, and the least overlaps
// that screening reads: the least overlap at which a category may still enter the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/records.h"
#include "discovery/motif_list.h"
#include "discovery/protein.h"
#include "discovery/tail_cache.h"

namespace tessorwind {

// Buckets of a number of carriers: 0 to 7 one each, then four a doubling. The least number of
// carriers of a bucket stands for all of it: a least overlap for fewer carriers is no higher
// (TailTable.BucketsOfCarriers and TailTable.LeastOverlapNeverAboveAnAdmittedTail,
// tests/discovery/tail_table_test.cpp).
int bucket_of_carriers(int carriers);
int least_carriers_of_bucket(int bucket);

// A tail depends on the category only through its gold-standard size and positives, so
// categories that share both share a group; the tails of a group are kept by number of carriers
// and overlap in a cache of fixed size.
class tail_table {
 public:
  // 1 MB of tails and 512 KB of kept-out rows. At human density, on sequences that share many
  // segments, a cache a thousand times larger saves about a tenth of the tails computed, a small
  // part of the search, while a cache of 12 MB made the whole search slower by a fifth: it pushes
  // the index out of the processor's caches.
  static constexpr std::size_t default_cache_slots = std::size_t(1) << 16;
  static constexpr std::size_t default_kept_out_slots = std::size_t(1) << 16;
  tail_table(const std::vector<s_protein*>& proteins, int num_categories, std::size_t cache_slots = default_cache_slots,
             std::size_t kept_out_slots = default_kept_out_slots);

  // The least overlap from 0 up, at most `most`, whose tail in category c may still enter the list
  // when at least `least` of the carriers are in c's gold standard. The tail grows with the
  // carriers in the gold standard (one more draw never lowers the overlap), so with an overlap b
  // among at least max(b, least) of them it is at least the tail among exactly that many, and so
  // at least the term of overlap b there. The terms carry a relative error below 1e-8 (the
  // log-gamma approximation, 2e-10, and the rounding of nine sums under 1e7), so a margin of
  // term_margin keeps out only what the exact path keeps out
  // (TailTable.LeastOverlapNeverAboveAnAdmittedTail, tests/discovery/tail_table_test.cpp).
  // Least overlaps are kept per group and bucket of `least` (bucket_of_carriers) and only rise, as
  // the list's last p-value only falls: call it for one bucket with one `least` and one `most`.
  int least_overlap(int c, int bucket, int least, int most, const motif_list& list);

  int gstd_size(int c) const { return gstd_size_[c]; }
  int positives(int c) const { return positives_[c]; }

  // The tail of `both` or more of c's positives among `carried` carriers, 1 <= both <= carried.
  // Once the list is full a tail that cannot enter it needs no more than a bound. The tail of
  // overlap b is summed from b upward over non-negative terms, rounded at every step, so it never
  // falls below any one of its terms: a term of overlap t at or above the list's last p-value
  // keeps out the tails of every overlap up to t, now and later (the last p-value only falls).
  // So does a tail kept out itself: a smaller overlap's tail adds the same terms, in the same
  // order, to a partial sum no smaller, and rounding to nearest never reverses an order.
  // Such a tail comes back as infinity, which the list does not admit. A tail or a kept-out
  // overlap that the cache let go is found again the same way, so the answer does not depend on
  // what the cache holds
  // (FastSearch.EqualsTheDirectSearchWhereFullListsMeetTiedTails, tests/discovery/randomised_test.cpp;
  // TailTable.TailsEqualCumhyperOrAreKeptOut, tests/discovery/tail_table_test.cpp).
  double tail(int c, int carried, int both, const motif_list& list);

 private:
  // The relative margin below a term that keeps a least overlap from passing an overlap the exact tail admits.
  static constexpr double term_margin = 1e-6;

  // A row is a group and a number of carriers; a tail's key is its row's and its overlap.
  static constexpr std::uint64_t key_base = max_records + 1;
  std::uint64_t row_of(int c, int carried) const {
    return static_cast<std::uint64_t>(group_[c]) * key_base + static_cast<std::uint64_t>(carried);
  }
  // Where a row lies in the caches: a group's rows side by side, so that the rows and tails a seed
  // asks for share cache lines.
  std::uint64_t place_of(int c, int carried) const {
    const std::uint64_t mixed = static_cast<std::uint64_t>(group_[c]) * 0x9E3779B97F4A7C15ull;
    return (mixed ^ (mixed >> 32)) + static_cast<std::uint64_t>(carried);
  }

  // The least overlap that may enter the list for a bucket, with the list's bar it was found under.
  struct least_admitted {
    int overlap = 0;
    double bar = motif_list::no_bar;
  };

  std::vector<int> group_, gstd_size_, positives_;
  std::vector<std::vector<least_admitted>> least_admitted_;  // per group and bucket of carriers in the gold standard
  tail_cache cache_;
  kept_out_cache kept_out_;
};

}  // namespace tessorwind
