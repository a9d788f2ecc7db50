// The upper tails of the search, each computed once, and the floors that screening reads: the
// least overlap at which a category may still enter the list.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "discovery/motif_list.h"
#include "discovery/protein.h"

namespace tessorwind {

// Buckets of a number of carriers: 0 to 7 one each, then four a doubling. The least number of a
// bucket (bucket_least) stands for all of it: a floor for fewer carriers is no higher
// (TailTable.BucketsOfCarriers and TailTable.LeastOverlapNeverAboveAnAdmittedTail,
// tests/discovery/tail_table_test.cpp).
int least_bucket(int carriers);
int bucket_least(int bucket);

// Blocks of doubles, all unknown when taken, in chunks that never move: the store grows without
// copying itself, and a block given back serves the next block of its size. Only sizes that are
// powers of two are given back.
class block_store {
 public:
  static constexpr double unknown = -1.0;
  // Blocks hold at most this many entries.
  static constexpr std::size_t chunk_size = std::size_t(1) << 20;

  std::size_t take(int size);
  void give_back(std::size_t first, int size);
  double& at(std::size_t k) { return chunks_[k / chunk_size][k % chunk_size]; }

 private:
  static constexpr int size_classes = 32;  // one free list per power of two of an int size
  std::vector<std::unique_ptr<double[]>> chunks_;
  std::size_t used_ = 0;  // of the last chunk
  std::vector<std::size_t> free_[size_classes];
};

// A tail depends on the category only through its gold-standard size and positives, so
// categories that share both share a table; within it a row per number of carriers holds one
// entry per overlap.
class tail_table {
 public:
  tail_table(const std::vector<s_protein*>& proteins, int num_categories);

  // The least overlap from 0 up, at most `most`, whose tail in category c may still enter the list
  // when at least `least` of the carriers are in c's gold standard. The tail grows with the
  // carriers in the gold standard (one more draw never lowers the overlap), so with an overlap b
  // among at least max(b, least) of them it is at least the tail among exactly that many, and so
  // at least the term of overlap b there. The terms carry a relative error below 1e-8 (the
  // log-gamma approximation, 2e-10, and the rounding of nine sums under 1e7), so a margin of
  // term_margin keeps out only what the exact path keeps out
  // (TailTable.LeastOverlapNeverAboveAnAdmittedTail, tests/discovery/tail_table_test.cpp).
  // Floors are kept per group and bucket of `least` (least_bucket) and only rise, as the list's
  // last p-value only falls: call it for one bucket with one `least` and one `most`.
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
  // Such a tail comes back as infinity, which the list does not admit
  // (FastSearch.EqualsTheDirectSearchWhereFullListsMeetTiedTails, tests/discovery/randomised_test.cpp;
  // TailTable.TailsEqualCumhyperOrAreKeptOut, tests/discovery/tail_table_test.cpp).
  double tail(int c, int carried, int both, const motif_list& list);

 private:
  // The relative margin below a term that keeps a floor from passing an overlap the exact tail admits.
  static constexpr double term_margin = 1e-6;

  // The entries of overlaps 1 to size, from first on; a row grows by moving to the end.
  struct row {
    std::size_t first = 0;
    int size = 0;
    int kept_out = 0;  // the tails of overlaps up to this one cannot enter the list
  };
  // Rows mostly see small overlaps only, so they start short and double when a larger one comes.
  static constexpr int first_row_size = 4;
  void grow(row& r, int both, int largest);

  struct floor {
    int overlap = 0;
    double bar = motif_list::no_bar;  // the list's bar when it was set
  };

  std::vector<int> group_, gstd_size_, positives_;
  std::vector<std::vector<floor>> floors_;  // per group and bucket of carriers in the gold standard
  std::vector<std::vector<row>> rows_;      // per group and number of carriers
  block_store entries_;
};

}  // namespace tessorwind
