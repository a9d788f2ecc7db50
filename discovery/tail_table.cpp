/*
 * Gives upper hypergeometric tails to the search, with categories grouped by positives and
 * gold-standard size so that one cache row serves a whole group. tail tries the kept-out row, then
 * the cache, then the single term before summing the tail. least_overlap remembers, per group and
 * bucket, the overlap reached under the list's bar, and moves it on only when the bar changes.
 */
#include "discovery/tail_table.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>

#include "common/hypergeometric.h"
#include "common/records.h"

namespace tessorwind {

namespace {
constexpr int single_buckets = 8;   // 0 to 7 carriers, one bucket each
constexpr int bucket_steps = 4;     // buckets a doubling past them
constexpr int step_bits = 2;        // bucket_steps == 1 << step_bits
static_assert(bucket_steps == 1 << step_bits, "the steps of a doubling are its next bits");
static_assert(single_buckets == 2 * bucket_steps, "the first doubling starts past the single buckets");
}  // namespace

int bucket_of_carriers(int carriers) {
  if (carriers < single_buckets) return carriers;
  // For carriers 11: e = 3, and (11 >> 1) & 3 = 1, so the bucket is 8 + 0 + 1 = 9. Bucket 9 holds
  // 10 and 11.
  const int e = 31 - __builtin_clz(static_cast<unsigned>(carriers));
  return single_buckets + (e - 3) * bucket_steps + ((carriers >> (e - step_bits)) & (bucket_steps - 1));
}

int least_carriers_of_bucket(int bucket) {
  if (bucket < single_buckets) return bucket;
  // For bucket 9: (4 + 1) << 1 = 10, the least carriers of that bucket.
  return (bucket_steps + (bucket - single_buckets) % bucket_steps) << (1 + (bucket - single_buckets) / bucket_steps);
}

tail_table::tail_table(const std::vector<s_protein*>& proteins, int num_categories, std::size_t cache_slots,
                       std::size_t kept_out_slots)
    : group_(num_categories),
      gstd_size_(num_categories, static_cast<int>(proteins.size())),
      positives_(num_categories, 0),
      cache_(cache_slots),
      kept_out_(kept_out_slots) {
  // Most codes are 0 (a negative in the gold standard), so only the others are visited.
  const std::size_t end = static_cast<std::size_t>(num_categories);
  for (const s_protein* p : proteins) {
    const membership_codes& status = p->membership;
    for (std::size_t c = status.next_nonzero(0, end); c < end; c = status.next_nonzero(c + 1, end)) {
      // Negative codes take the protein out of c's gold standard, so N starts at the protein count
      // and drops by one for each.
      if (status[c] < 0) --gstd_size_[c];
      if (status[c] > 0) ++positives_[c];
    }
  }
  std::map<std::pair<int, int>, int> groups;
  for (int c = 0; c < num_categories; ++c)
    group_[c] =
        groups.emplace(std::make_pair(positives_[c], gstd_size_[c]), static_cast<int>(groups.size())).first->second;
  // Keeps group times key_base within the row bits that kept_out_cache packs beside the overlap.
  if (groups.size() >= (std::uint64_t(1) << kept_out_cache::row_bits) / key_base)
    throw std::length_error("too many sizes of categories");
  least_admitted_.resize(groups.size());
}

int tail_table::least_overlap(int c, int bucket, int least, int most, const motif_list& list) {
  std::vector<least_admitted>& buckets = least_admitted_[group_[c]];
  if (buckets.size() <= static_cast<std::size_t>(bucket)) buckets.resize(bucket + 1);
  least_admitted& f = buckets[bucket];
  if (f.bar == list.bar()) return f.overlap;
  f.bar = list.bar();
  const int n = positives_[c], N = gstd_size_[c];
  int b = f.overlap;
  // An overlap of 0 has tail 1, so a list that refuses 1.0 starts the search at 1.
  if (b == 0 && !list.admits(1.0)) b = 1;
  // b stops at most or past n. Otherwise it stops at the first overlap whose term, less the
  // margin, the list admits.
  while (b >= 1 && b < most && b <= n) {
    const int draws = std::max(b, least);
    // Below the least possible overlap the term is 0 and the tail 1.
    if (draws + n - N > b || list.admits(hypergeom(b, draws, n, N) * (1.0 - term_margin))) break;
    ++b;
  }
  f.overlap = b;
  return b;
}

double tail_table::tail(int c, int carried, int both, const motif_list& list) {
  const double kept_out = std::numeric_limits<double>::infinity();
  const std::uint64_t row = row_of(c, carried), row_place = place_of(c, carried);
  // Only a full list keeps tails out.
  const bool full = list.full();
  // The kept-out cache answers 0 for a row it does not hold, and both is at least 1, so only a
  // stored overlap keeps a tail out.
  if (full && both <= kept_out_.find(row, row_place)) return kept_out;
  const std::uint64_t key = row * key_base + static_cast<std::uint64_t>(both);
  const std::uint64_t place = row_place + static_cast<std::uint64_t>(both);
  if (const double* entry = cache_.find(key, place)) {
    if (!full || list.admits(*entry)) return *entry;
  } else {
    const int n = positives_[c], N = gstd_size_[c];
    // The tail is at least its term at both, so if the full list refuses that term, cumhyper is
    // never summed.
    if (!full || list.admits(hypergeom(both, carried, n, N))) {
      const double exact = cumhyper(both, carried, n, N);
      // A tail the full list cannot admit is never read again: it gives its place first.
      cache_.store(key, place, exact, [&list](double value) { return list.full() && !list.admits(value); });
      return exact;
    }
  }
  // Reached only on a full list that refuses this tail or term. It marks the row kept out up to
  // both.
  kept_out_.store(row, row_place, both);
  return kept_out;
}

}  // namespace tessorwind
