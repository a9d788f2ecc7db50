// The tails and least overlaps of the search on small exact cases: every tail the list may admit is
// the cumulative hypergeometric to the last bit, and no least overlap passes an overlap whose tail a
// list admits.
#include "discovery/tail_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/hypergeometric.h"
#include "common/records.h"
#include "fixture.h"
#include "support/test_support.h"

namespace {

using tessorwind::s_protein;

struct category_size {
  int positives, gstd_size;
};
// Small and lopsided categories; two of the same sizes share a table.
const std::vector<category_size> sizes = {{1, 1}, {1, 12}, {3, 5}, {5, 40}, {12, 12}, {20, 60}, {5, 40}, {30, 34}};
constexpr int num_proteins = 60;

// Category c: its first positives proteins positive, then negatives up to its gold-standard size,
// the rest out of it.
void generate(records<s_protein>& proteins) {
  for (int i = 0; i < num_proteins; ++i) {
    std::vector<signed char> membership;
    for (const category_size& s : sizes) membership.push_back(i < s.positives ? 1 : i < s.gstd_size ? 0 : -1);
    proteins.push_back(make_protein("p" + std::to_string(i), "A", membership));
  }
  set_gold_standard(proteins);
}

// Every overlap a count of carriers in c's gold standard can hold, at least 1.
std::vector<std::pair<int, int>> counts_of(const category_size& s) {
  std::vector<std::pair<int, int>> counts;
  for (int carried = 1; carried <= s.gstd_size; ++carried)
    for (int both = std::max(1, carried + s.positives - s.gstd_size); both <= std::min(carried, s.positives); ++both)
      counts.push_back({carried, both});
  return counts;
}

// The last p-values of full lists, falling: 1 and exact tails of the categories, so that tails
// tie with them.
std::vector<double> falling_bars() {
  std::vector<double> tails;
  for (const category_size& s : sizes)
    for (const auto& count : counts_of(s)) tails.push_back(cumhyper(count.second, count.first, s.positives, s.gstd_size));
  std::sort(tails.begin(), tails.end());
  std::vector<double> picked;
  for (std::size_t k = 0; k < tails.size(); k += tails.size() / 12) picked.push_back(tails[k]);
  picked.push_back(1.0);
  std::sort(picked.begin(), picked.end(), [](double a, double b) { return a > b; });
  return picked;
}

// A list of max_motifs entries of p-value p, full when max_motifs > 0 and left empty otherwise.
std::unique_ptr<tessorwind::motif_list> list_at(double p, int max_motifs) {
  std::unique_ptr<tessorwind::motif_list> list(new tessorwind::motif_list(max_motifs > 0 ? max_motifs : 100));
  const residue_mask masks[2] = {1, 16};
  const int table[2][2] = {{1, 1}, {1, 1}};
  cout_capture capture;
  for (int k = 0; k < max_motifs; ++k) tessorwind::add_motif_to_list(*list, masks, 2, 0, p, table);
  return list;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Asked in any order and again, under lists with room and full lists whose bars fall, a tail is
// cumhyper's to the bit whenever the list admits cumhyper's, and not admitted when it does not:
// with caches that hold everything, and with caches so small that tails and kept-out rows are
// let go and found again all the time.
TEST(TailTable, TailsEqualCumhyperOrAreKeptOut) {
  struct cache_case {
    std::size_t tails, kept_out;
  };
  const std::vector<cache_case> caches = {
      {tessorwind::tail_table::default_cache_slots, tessorwind::tail_table::default_kept_out_slots}, {1, 1}, {8, 2}};
  records<s_protein> proteins;
  generate(proteins);
  const std::vector<double> falling = falling_bars();
  std::mt19937 random(2021);
  for (const cache_case& cache : caches)
    for (const int max_motifs : {0, 1, 3}) {
      // One table through bars that only fall, as in a search.
      tessorwind::tail_table tails(proteins, static_cast<int>(sizes.size()), cache.tails, cache.kept_out);
      for (double bar : falling) {
        const std::unique_ptr<tessorwind::motif_list> list = list_at(bar, max_motifs);
        for (int round = 0; round < 2; ++round)
          for (std::size_t c = 0; c < sizes.size(); ++c) {
            std::vector<std::pair<int, int>> counts = counts_of(sizes[c]);
            std::shuffle(counts.begin(), counts.end(), random);
            for (const auto& count : counts) {
              const double exact = cumhyper(count.second, count.first, sizes[c].positives, sizes[c].gstd_size);
              const double tail = tails.tail(static_cast<int>(c), count.first, count.second, *list);
              ASSERT_EQ(list->admits(tail), list->admits(exact))
                  << "category " << c << ", " << count.second << " of " << count.first << ", bar " << bar
                  << ", cache of " << cache.tails;
              if (list->admits(exact)) {
                ASSERT_TRUE(same_bits(tail, exact));
              }
            }
          }
        if (max_motifs == 0) break;
      }
    }
}

// For every bucket of carriers in the gold standard, the least overlap stays at or below every overlap
// whose exact tail the list admits for a count of the bucket, as the bar falls; overlap 0 stands
// for a tail of 1.
TEST(TailTable, LeastOverlapNeverAboveAnAdmittedTail) {
  records<s_protein> proteins;
  generate(proteins);
  const std::vector<double> falling = falling_bars();
  constexpr int most = 16;
  int highest = 0;
  for (const int max_motifs : {0, 1, 2}) {
    tessorwind::tail_table tails(proteins, static_cast<int>(sizes.size()));
    for (double bar : falling) {
      const std::unique_ptr<tessorwind::motif_list> list = list_at(bar, max_motifs);
      for (std::size_t c = 0; c < sizes.size(); ++c) {
        const category_size& s = sizes[c];
        for (int bucket = 0; bucket <= tessorwind::bucket_of_carriers(num_proteins); ++bucket) {
          const int least = tessorwind::least_carriers_of_bucket(bucket);
          const int least_overlap = tails.least_overlap(static_cast<int>(c), bucket, least, most, *list);
          ASSERT_LE(least_overlap, most);
          highest = std::max(highest, least_overlap);
          if (least_overlap > 0) {
            ASSERT_FALSE(list->admits(1.0)) << "category " << c << ", bucket " << bucket;
          }
          for (const auto& count : counts_of(s)) {
            if (count.first < least || count.second >= least_overlap) continue;
            ASSERT_FALSE(list->admits(cumhyper(count.second, count.first, s.positives, s.gstd_size)))
                << "category " << c << ", bucket " << bucket << ", least overlap " << least_overlap << ", "
                << count.second << " of " << count.first << ", bar " << bar;
          }
        }
      }
      if (max_motifs == 0) break;
    }
  }
  // The least overlaps do rise: a test of ones that stay 0 would pass whatever they are.
  EXPECT_GT(highest, 2);
}

// Every number of carriers falls in the bucket whose least number it is at least, and no bucket
// is empty.
TEST(TailTable, BucketsOfCarriers) {
  for (int carriers = 0; carriers <= max_records; ++carriers) {
    const int bucket = tessorwind::bucket_of_carriers(carriers);
    ASSERT_LE(tessorwind::least_carriers_of_bucket(bucket), carriers) << carriers;
    ASSERT_GT(tessorwind::least_carriers_of_bucket(bucket + 1), carriers) << carriers;
    ASSERT_EQ(tessorwind::bucket_of_carriers(tessorwind::least_carriers_of_bucket(bucket)), bucket) << carriers;
  }
}

}  // namespace
