#include "discovery/tail_table.h"

#include <algorithm>
#include <limits>
#include <map>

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

int least_bucket(int carriers) {
  if (carriers < single_buckets) return carriers;
  const int e = 31 - __builtin_clz(static_cast<unsigned>(carriers));
  return single_buckets + (e - 3) * bucket_steps + ((carriers >> (e - step_bits)) & (bucket_steps - 1));
}

int bucket_least(int bucket) {
  if (bucket < single_buckets) return bucket;
  return (bucket_steps + (bucket - single_buckets) % bucket_steps) << (1 + (bucket - single_buckets) / bucket_steps);
}

// A row holds at most one entry a positive.
static_assert(block_store::chunk_size > max_records, "a row fits in a chunk");

std::size_t block_store::take(int size) {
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

void block_store::give_back(std::size_t first, int size) {
  if ((size & (size - 1)) == 0) free_[__builtin_ctz(static_cast<unsigned>(size))].push_back(first);
}

tail_table::tail_table(const std::vector<s_protein*>& proteins, int num_categories)
    : group_(num_categories), gstd_size_(num_categories, static_cast<int>(proteins.size())), positives_(num_categories, 0) {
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
    group_[c] =
        groups.emplace(std::make_pair(positives_[c], gstd_size_[c]), static_cast<int>(groups.size())).first->second;
  rows_.resize(groups.size());
  floors_.resize(groups.size());
}

int tail_table::least_overlap(int c, int bucket, int least, int most, const motif_list& list) {
  std::vector<floor>& floors = floors_[group_[c]];
  if (floors.size() <= static_cast<std::size_t>(bucket)) floors.resize(bucket + 1);
  floor& f = floors[bucket];
  if (f.bar == list.bar()) return f.overlap;
  f.bar = list.bar();
  const int n = positives_[c], N = gstd_size_[c];
  int b = f.overlap;
  if (b == 0 && !list.admits(1.0)) b = 1;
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
  std::vector<row>& rows = rows_[group_[c]];
  if (rows.size() <= static_cast<std::size_t>(carried)) rows.resize(carried + 1);
  row& r = rows[carried];
  if (both <= r.kept_out) return std::numeric_limits<double>::infinity();
  if (r.size < both) grow(r, both, std::min(carried, positives_[c]));
  double& entry = entries_.at(r.first + (both - 1));
  if (entry == block_store::unknown) {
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

// A row cut to its largest overlap never grows again, so only powers of two come back
// (TailTable.TailsEqualCumhyperOrAreKeptOut, tests/discovery/tail_table_test.cpp).
void tail_table::grow(row& r, int both, int largest) {
  int size = r.size == 0 ? first_row_size : 2 * r.size;
  while (size < both) size *= 2;
  size = std::min(size, largest);
  const std::size_t first = entries_.take(size);
  for (int k = 0; k < r.size; ++k) entries_.at(first + k) = entries_.at(r.first + k);
  if (r.size > 0) entries_.give_back(r.first, r.size);
  r.first = first;
  r.size = size;
}

}  // namespace tessorwind
