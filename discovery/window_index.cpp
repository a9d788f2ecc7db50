#include "discovery/window_index.h"

#include <algorithm>

#include "common/bits.h"
#include "common/records.h"
#include "discovery/read_fasta.h"
#include "discovery/shape_chains.h"
#include "sequence/misc.h"

namespace tessorwind {

namespace {

// An entry: the sequence id in the high protein_bits, the start in the low start_bits. The ids are
// protein indices and the starts lie within a protein, so the reader's limits bound both.
constexpr int protein_bits = 17;
constexpr int start_bits = 15;
static_assert(protein_bits + start_bits == 32, "an entry is 32 bits");
static_assert(max_records <= (1 << protein_bits), "every protein index fits in an entry");
static_assert(max_protein_length <= (1 << start_bits), "every start fits in an entry");
constexpr std::uint32_t start_mask = (std::uint32_t(1) << start_bits) - 1;
// Codes: the letters 0 to 19, then B, Z, X and past the end; a fixed position accepts only the
// first three kinds.
constexpr int num_letters = 20;
constexpr int code_asx = num_letters;
constexpr int code_glx = 21;
constexpr int code_xaa = 22;
constexpr int code_end = 23;
constexpr int num_codes = 24;
constexpr int max_accepted = code_xaa;  // codes a fixed position may accept: the letters, B and Z

bool is_single_letter(residue_mask r) { return r != 0 && (r & (r - 1)) == 0 && r < (residue_mask(1) << num_letters); }

std::uint8_t residue_code(residue_mask r) {
  if (r == aa_mask_asx) return code_asx;
  if (r == aa_mask_glx) return code_glx;
  if (is_single_letter(r)) return static_cast<std::uint8_t>(lowest_bit(r));
  return code_xaa;
}

// Codes of the residues that a fixed motif position accepts; returns their number.
int accepted_codes(residue_mask m, int* codes) {
  if (is_single_letter(m)) {
    codes[0] = lowest_bit(m);
    return 1;
  }
  int n = 0;
  for (int b = 0; b < num_letters; ++b)
    if (m & (residue_mask(1) << b)) codes[n++] = b;
  if ((m & aa_mask_asx) == aa_mask_asx) codes[n++] = code_asx;
  if ((m & aa_mask_glx) == aa_mask_glx) codes[n++] = code_glx;
  return n;
}

// An order's buckets hold about this many entries at most.
constexpr std::size_t entries_per_bucket = 4;
// Entries that prefetch_group loads on either side of a window's own.
constexpr std::uint32_t group_reach = 16;
// Carriers sorted rather than marked in the scratch: fewer than few_carriers, or fewer than one
// in sparse_carriers words of the scratch.
constexpr std::size_t few_carriers = 32;
constexpr std::size_t sparse_carriers = 4;

std::size_t power_of_codes(int n) {
  std::size_t p = 1;
  while (n-- > 0) p *= num_codes;
  return p;
}

}  // namespace

unsigned wildcard_positions(const residue_mask* masks, int length) {
  unsigned w = 0;
  for (int j = 0; j < length; ++j)
    if ((masks[j] & aa_mask_any) == aa_mask_any) w |= 1u << j;
  return w;
}

void window_codes::add(const residue_mask* residues, int size, int id) {
  if (static_cast<std::size_t>(id) >= sizes_.size()) {
    sizes_.resize(id + 1, -1);
    base_.resize(id + 1, 0);
  }
  sizes_[id] = size;
  base_[id] = codes_.size();
  for (int s = 0; s < size; ++s) codes_.push_back(residue_code(residues[s]));
  codes_.insert(codes_.end(), max_window - 1, code_end);
}

const std::uint8_t* window_codes::window(std::uint32_t entry) const {
  return codes_.data() + base_[entry >> start_bits] + (entry & start_mask);
}

std::vector<std::uint32_t> window_codes::entries() const {
  // Counted first, so that the orders' largest arrays are made at their size, without a copy.
  std::size_t count = 0;
  for (std::size_t id = 0; id < sizes_.size(); ++id)
    for (int s = 0; s < sizes_[id]; ++s) count += codes_[base_[id] + s] < code_xaa;
  std::vector<std::uint32_t> entries;
  entries.reserve(count);
  for (std::size_t id = 0; id < sizes_.size(); ++id)
    for (int s = 0; s < sizes_[id]; ++s)
      if (codes_[base_[id] + s] < code_xaa) entries.push_back(static_cast<std::uint32_t>(id << start_bits | s));
  return entries;
}

window_order::window_order(const window_codes& codes, const std::vector<int>& positions)
    : codes_(codes), positions_(positions), entries_(codes.entries()) {
  // Stable passes by code from the last position to the first keep equal keys in entry order
  // (WindowIndex.CarriersEqualDirectMatching, tests/discovery/window_index_test.cpp).
  std::vector<std::uint32_t> sorted(entries_.size());
  for (int k = num_positions() - 1; k >= 0; --k) {
    const int p = positions_[k];
    std::size_t next[num_codes + 1] = {0};
    for (std::uint32_t e : entries_) ++next[codes_.window(e)[p] + 1];
    for (int c = 1; c <= num_codes; ++c) next[c] += next[c - 1];
    for (std::uint32_t e : entries_) sorted[next[codes_.window(e)[p]]++] = e;
    entries_.swap(sorted);
  }
  while (bucket_positions_ < num_positions() &&
         power_of_codes(bucket_positions_ + 1) * entries_per_bucket <= entries_.size())
    ++bucket_positions_;
  buckets_.assign(power_of_codes(bucket_positions_) + 1, 0);
  for (std::uint32_t e : entries_) {
    const std::uint8_t* w = codes_.window(e);
    std::size_t bucket = 0;
    for (int k = 0; k < bucket_positions_; ++k) bucket = bucket * num_codes + w[positions_[k]];
    ++buckets_[bucket + 1];
  }
  for (std::size_t b = 1; b < buckets_.size(); ++b) buckets_[b] += buckets_[b - 1];
}

void window_order::find(const int* key, int depth, const std::uint32_t*& first, const std::uint32_t*& last) const {
  const int named = std::min(depth, bucket_positions_);
  std::size_t bucket = 0;
  for (int k = 0; k < named; ++k) bucket = bucket * num_codes + static_cast<std::size_t>(key[k]);
  const std::size_t span = power_of_codes(bucket_positions_ - named);
  first = entries_.data() + buckets_[bucket * span];
  last = entries_.data() + buckets_[(bucket + 1) * span];
  if (depth <= named) return;
  // Within the buckets the entries are sorted by the codes at the further positions.
  auto compare = [&](std::uint32_t e) {
    const std::uint8_t* w = codes_.window(e);
    for (int k = named; k < depth; ++k) {
      const int c = w[positions_[k]];
      if (c != key[k]) return c < key[k] ? -1 : 1;
    }
    return 0;
  };
  first = std::partition_point(first, last, [&](std::uint32_t e) { return compare(e) < 0; });
  last = std::partition_point(first, last, [&](std::uint32_t e) { return compare(e) == 0; });
}

const std::vector<std::uint32_t>& window_order::ranks() const {
  if (rank_.empty()) {
    rank_.assign(codes_.num_codes(), 0);
    shared_.assign(entries_.size(), 0);
    for (std::size_t r = 0; r < entries_.size(); ++r) {
      const std::uint32_t e = entries_[r];
      rank_[codes_.offset(static_cast<int>(e >> start_bits), static_cast<int>(e & start_mask))] =
          static_cast<std::uint32_t>(r);
      if (r == 0) continue;
      const std::uint8_t *w = codes_.window(e), *before = codes_.window(entries_[r - 1]);
      int k = 0;
      while (k < num_positions() && w[positions_[k]] == before[positions_[k]]) ++k;
      shared_[r] = static_cast<std::uint8_t>(k);
    }
  }
  return rank_;
}

void window_order::prefetch_group(int id, int start) const {
  const std::uint32_t r = ranks()[codes_.offset(id, start)];
  // A group spreads to both sides of the window: the lines before and after its own, too.
  const std::uint32_t before = r < group_reach ? 0 : r - group_reach;
  const std::uint32_t after = std::min<std::uint32_t>(r + group_reach, entries_.size() - 1);
  __builtin_prefetch(shared_.data() + r);
  __builtin_prefetch(entries_.data() + before);
  __builtin_prefetch(entries_.data() + r);
  __builtin_prefetch(entries_.data() + after);
}

void window_order::find_group(int id, int start, int depth, const std::uint32_t*& first,
                              const std::uint32_t*& last) const {
  std::size_t lo = ranks()[codes_.offset(id, start)], hi = lo + 1;
  while (lo > 0 && shared_[lo] >= depth) --lo;
  while (hi < entries_.size() && shared_[hi] >= depth) ++hi;
  first = entries_.data() + lo;
  last = entries_.data() + hi;
}

window_shape::window_shape(const window_codes& codes, const window_order* order, int length, unsigned wildcards)
    : codes_(&codes), order_(order), length_(length) {
  const unsigned fixed = ~wildcards & ((1u << length) - 1);
  shift_ = fixed ? lowest_bit(fixed) : 0;
  depth_ = __builtin_popcount(fixed);
  bounded_ = shift_ > 0 || !(fixed & (1u << (length - 1)));
}

template <class F>
void window_shape::for_each_entry(const std::uint32_t* first, const std::uint32_t* last, F f) const {
  for (; first != last; ++first) {
    const int id = static_cast<int>(*first >> start_bits);
    const int s = static_cast<int>(*first & start_mask) - shift_;
    if (bounded_ && (s < 0 || s + length_ > codes_->size(id))) continue;
    f(id, s);
  }
}

template <class F>
int window_shape::for_each_window(const residue_mask* masks, F f) const {
  if (depth_ == 0) {
    for (int id = 0; id < codes_->num_ids(); ++id)
      for (int s = 0; s + length_ <= codes_->size(id); ++s) f(id, s);
    return 1;
  }
  int codes[max_window][max_accepted];
  int sizes[max_window];
  for (int k = 0; k < depth_; ++k) {
    sizes[k] = accepted_codes(masks[shift_ + order_->position(k)], codes[k]);
    if (sizes[k] == 0) return 0;
  }
  int ranges = 0;
  int pick[max_window] = {0};
  int key[max_window] = {0};
  for (;;) {
    for (int k = 0; k < depth_; ++k) key[k] = codes[k][pick[k]];
    const std::uint32_t *first, *last;
    order_->find(key, depth_, first, last);
    if (first != last) ++ranges;
    for_each_entry(first, last, f);
    int k = depth_ - 1;
    while (k >= 0 && ++pick[k] == sizes[k]) pick[k--] = 0;
    if (k < 0) return ranges;
  }
}

template <class F>
void window_shape::collect_carriers(const residue_mask* masks, std::vector<int>& ids, carrier_scratch& scratch,
                                    F f) const {
  ids.clear();
  const int ranges = for_each_window(masks, [&](int id, int s) {
    f(id, s);
    ids.push_back(id);
  });
  // One range holding every position of the order is in entry order already
  // (WindowIndex.SharedOrdersServeEveryShape, tests/discovery/window_index_test.cpp).
  if (ranges <= 1 && (depth_ == 0 || depth_ == order_->num_positions())) {
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return;
  }
  std::vector<std::uint64_t>& seen = scratch.seen;
  const std::size_t words = static_cast<std::size_t>(codes_->num_ids()) / 64 + 1;
  if (ids.size() < few_carriers || ids.size() * sparse_carriers < words) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return;
  }
  seen.resize(words);
  for (int id : ids) seen[id >> 6] |= std::uint64_t(1) << (id & 63);
  ids.clear();
  for_each_bit(seen.data(), words, [&](std::size_t id) { ids.push_back(static_cast<int>(id)); });
  std::fill(seen.begin(), seen.end(), 0);
}

void window_shape::find_carriers(const residue_mask* masks, std::vector<int>& ids, carrier_scratch& scratch) const {
  collect_carriers(masks, ids, scratch, [](int, int) {});
}

bool window_shape::is_own_window(const residue_mask* masks, int id, int start) const {
  if (depth_ == 0 || !codes_->has(id) || start < 0 || start + length_ > codes_->size(id)) return false;
  const std::uint8_t* own = codes_->window(static_cast<std::uint32_t>(id) << start_bits | (start + shift_));
  for (int k = 0; k < depth_; ++k) {
    const int p = order_->position(k);
    const residue_mask m = masks[shift_ + p];
    if (!is_single_letter(m) || residue_code(m) != own[p]) return false;
  }
  return true;
}

int window_shape::find_carriers_of(const residue_mask* masks, int id, int start, std::vector<int>& ids,
                                   carrier_scratch& scratch) const {
  int first_start = -1;
  auto note = [&](int carrier, int s) {
    if (carrier == id && (first_start < 0 || s < first_start)) first_start = s;
  };
  if (!is_own_window(masks, id, start)) {
    collect_carriers(masks, ids, scratch, note);
    return first_start;
  }
  const std::uint32_t *first, *last;
  order_->find_group(id, start + shift_, depth_, first, last);
  ids.clear();
  // A group of every position of the order is in entry order: a carrier's windows are together
  // (WindowIndex.SharedOrdersServeEveryShape, tests/discovery/window_index_test.cpp).
  if (depth_ == order_->num_positions()) {
    for_each_entry(first, last, [&](int carrier, int s) {
      note(carrier, s);
      if (ids.empty() || ids.back() != carrier) ids.push_back(carrier);
    });
    return first_start;
  }
  std::vector<std::uint64_t>& seen = scratch.seen;
  seen.resize(static_cast<std::size_t>(codes_->num_ids()) / 64 + 1);
  // Without a branch on whether a carrier came before: large groups repeat carriers at random.
  ids.resize(last - first);
  std::size_t n = 0;
  for_each_entry(first, last, [&](int carrier, int s) {
    note(carrier, s);
    std::uint64_t& word = seen[carrier >> 6];
    const std::uint64_t bit = std::uint64_t(1) << (carrier & 63);
    ids[n] = carrier;
    n += (word & bit) == 0;
    word |= bit;
  });
  ids.resize(n);
  for (int carrier : ids) seen[carrier >> 6] = 0;
  return first_start;
}

void window_shape::prefetch_carriers_of(int id, int start) const {
  if (depth_ != 0 && codes_->has(id) && start >= 0 && start + length_ <= codes_->size(id))
    order_->prefetch_group(id, start + shift_);
}

protein_windows::protein_windows(const std::vector<s_protein*>& proteins, const std::vector<char>& included,
                                 int longest)
    : longest_(longest), orders_(num_shape_chains()) {
  for (std::size_t i = 0; i < proteins.size(); ++i)
    if (included[i]) codes_.add(proteins[i]->residues.data(), proteins[i]->length, static_cast<int>(i));
}

window_shape protein_windows::get(int length, unsigned wildcards) {
  const unsigned fixed = ~wildcards & ((1u << length) - 1);
  if (fixed == 0) return window_shape(codes_, nullptr, length, wildcards);
  const shape_place place = place_of_shape(fixed >> lowest_bit(fixed));
  std::unique_ptr<window_order>& order = orders_[place.chain];
  if (!order) {
    // The chain's positions past the longest window are in no shape asked for, so they need not
    // be sorted (ShapeChains.EveryShapeLeadsOneChain, tests/discovery/window_index_test.cpp).
    std::vector<int> positions;
    for (int p : chain_positions(place.chain))
      if (p < longest_) positions.push_back(p);
    order.reset(new window_order(codes_, positions));
  }
  return window_shape(codes_, order.get(), length, wildcards);
}

}  // namespace tessorwind
