#include "discovery/window_index.h"

#include <algorithm>

#include "sequence/misc.h"

namespace tessorwind {

namespace {

constexpr int id_bits = 24;
constexpr std::uint64_t id_mask = (std::uint64_t(1) << id_bits) - 1;
constexpr int code_bits = 5;
constexpr int code_asx = 20;
constexpr int code_glx = 21;

bool is_single_letter(residue_mask r) { return r != 0 && (r & (r - 1)) == 0 && r < (residue_mask(1) << 20); }

// Index code of a residue: its letter 0 to 19, B 20, Z 21; -1 for X.
int residue_code(residue_mask r) {
  if (r == aa_mask_asx) return code_asx;
  if (r == aa_mask_glx) return code_glx;
  if (is_single_letter(r)) return __builtin_ctz(r);
  return -1;
}

// Codes of the residues that a fixed motif position accepts; returns their number.
int accepted_codes(residue_mask m, int* codes) {
  if (is_single_letter(m)) {
    codes[0] = __builtin_ctz(m);
    return 1;
  }
  int n = 0;
  for (int b = 0; b < 20; ++b)
    if (m & (residue_mask(1) << b)) codes[n++] = b;
  if ((m & aa_mask_asx) == aa_mask_asx) codes[n++] = code_asx;
  if ((m & aa_mask_glx) == aa_mask_glx) codes[n++] = code_glx;
  return n;
}

}  // namespace

unsigned wildcard_positions(const residue_mask* masks, int length) {
  unsigned w = 0;
  for (int j = 0; j < length; ++j)
    if ((masks[j] & aa_mask_any) == aa_mask_any) w |= 1u << j;
  return w;
}

bool window_index::window_key(const residue_mask* residues, std::uint64_t& key) const {
  key = 0;
  for (int j = 0; j < length_; ++j) {
    if (wildcards_ & (1u << j)) continue;
    const int code = residue_code(residues[j]);
    if (code < 0) return false;
    key = (key << code_bits) | static_cast<std::uint64_t>(code);
  }
  return true;
}

void window_index::add_windows(const residue_mask* residues, int size, int id) {
  std::uint64_t key;
  for (int s = 0; s + length_ <= size; ++s)
    if (window_key(residues + s, key))
      entries_.push_back((key << id_bits) | static_cast<std::uint64_t>(id < 0 ? s : id));
}

void window_index::finish() {
  std::sort(entries_.begin(), entries_.end());
  entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
  entries_.shrink_to_fit();
  // No more buckets than entries: as many leading residues name a bucket as that allows.
  const int fixed = length_ - __builtin_popcount(wildcards_);
  int codes = 0;
  while (codes < fixed && (std::size_t(1) << (code_bits * (codes + 1))) <= entries_.size()) ++codes;
  bucket_shift_ = code_bits * (fixed - codes);
  buckets_.assign((std::size_t(1) << (code_bits * codes)) + 1, 0);
  for (std::uint64_t e : entries_) ++buckets_[((e >> id_bits) >> bucket_shift_) + 1];
  for (std::size_t b = 1; b < buckets_.size(); ++b) buckets_[b] += buckets_[b - 1];
}

// Calls f(first, last) with the range of entries of every key the masks accept.
template <class F>
void window_index::for_each_key(const residue_mask* masks, F f) const {
  int codes[8][22];
  int sizes[8];
  int fixed = 0;
  for (int j = 0; j < length_; ++j) {
    if (wildcards_ & (1u << j)) continue;
    sizes[fixed] = accepted_codes(masks[j], codes[fixed]);
    if (sizes[fixed] == 0) return;
    ++fixed;
  }
  int pick[8] = {0};
  for (;;) {
    std::uint64_t key = 0;
    for (int k = 0; k < fixed; ++k) key = (key << code_bits) | static_cast<std::uint64_t>(codes[k][pick[k]]);
    const std::uint64_t bucket = key >> bucket_shift_;
    const auto begin = entries_.begin() + buckets_[bucket], end = entries_.begin() + buckets_[bucket + 1];
    // When the bucket holds all fixed residues it holds exactly this key.
    auto first = bucket_shift_ == 0 ? begin : std::lower_bound(begin, end, key << id_bits);
    auto last = bucket_shift_ == 0 ? end : std::lower_bound(first, end, (key + 1) << id_bits);
    if (first != last) f(first, last);
    int k = fixed - 1;
    while (k >= 0 && ++pick[k] == sizes[k]) pick[k--] = 0;
    if (k < 0) return;
  }
}

void window_index::find_carriers(const residue_mask* masks, std::vector<int>& ids) const {
  ids.clear();
  int ranges = 0;
  for_each_key(masks, [&](std::vector<std::uint64_t>::const_iterator first,
                          std::vector<std::uint64_t>::const_iterator last) {
    ++ranges;
    for (; first != last; ++first) ids.push_back(static_cast<int>(*first & id_mask));
  });
  if (ranges > 1) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  }
}

int window_index::find_first(const residue_mask* masks) const {
  int best = -1;
  for_each_key(masks, [&](std::vector<std::uint64_t>::const_iterator first,
                          std::vector<std::uint64_t>::const_iterator) {
    const int id = static_cast<int>(*first & id_mask);
    if (best < 0 || id < best) best = id;
  });
  return best;
}

const window_index& protein_windows::get(int length, unsigned wildcards) {
  std::unique_ptr<window_index>& slot = shapes_[static_cast<std::size_t>(length) * 256 + wildcards];
  if (!slot) {
    slot.reset(new window_index(length, wildcards));
    for (std::size_t i = 0; i < proteins_.size(); ++i)
      if (included_[i]) {
        const s_protein& p = *proteins_[i];
        slot->add_windows(p.residues.data(), p.length, static_cast<int>(i));
      }
    slot->finish();
  }
  return *slot;
}

}  // namespace tessorwind
