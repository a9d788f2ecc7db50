// Windows of sequences indexed by their fixed residues, so that the carriers of a motif are
// looked up instead of matched against every window.
//
// A motif position accepts a residue when the residue's mask is a subset of the position's mask.
// Residues are those the protein reader codes: one of the 20 letters, B, Z or X. A position
// whose mask holds all 20 bits is a wildcard; at any other position X never matches, and a
// letter, B or Z matches when it is a subset of the mask (B in a motif accepts N, D and B).
//
// An entry is a window: its sequence id (17 bits, below 131072) and its start (15 bits, below
// 32768), in 32 bits. Windows are sorted by the codes of their residues, read from one shared
// copy of the sequences, so that one sorted order serves every shape of a chain (shape_chains;
// WindowIndex.SharedOrdersServeEveryShape, tests/discovery/window_index_test.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/misc.h"
#include "discovery/protein.h"
#include "discovery/shape_chains.h"

namespace tessorwind {

// Bit j set when position j of the motif is a wildcard.
unsigned wildcard_positions(const residue_mask* masks, int length);

// The added sequences as one code a residue, each followed by codes that lie past its end.
class window_codes {
 public:
  void add(const residue_mask* residues, int size, int id);
  const std::uint8_t* window(std::uint32_t entry) const;
  // Where the code at start of id lies among all codes.
  std::size_t offset(int id, int start) const { return base_[id] + start; }
  std::size_t num_codes() const { return codes_.size(); }
  bool has(int id) const { return id >= 0 && id < num_ids() && sizes_[id] >= 0; }
  int size(int id) const { return sizes_[id]; }
  int num_ids() const { return static_cast<int>(sizes_.size()); }
  // Every window that starts with a residue a fixed position can accept, by id then start.
  std::vector<std::uint32_t> entries() const;

 private:
  std::vector<std::uint8_t> codes_;
  std::vector<std::size_t> base_;
  std::vector<int> sizes_;  // -1 for an id never added
};

// Scratch of the carrier lookups, one bit an id: the caller keeps one for all its lookups, which
// size it to the ids and leave every bit they set cleared again, so that a lookup touches only
// the words of its carriers (WindowIndex.SharedOrdersServeEveryShape, tests/discovery/window_index_test.cpp).
struct carrier_scratch {
  std::vector<std::uint64_t> seen;
};

// The windows sorted by their codes at a list of positions (the first one 0), then by entry.
class window_order {
 public:
  window_order(const window_codes& codes, const std::vector<int>& positions);
  // The entries whose codes at the first depth positions are key[0] to key[depth - 1].
  void find(const int* key, int depth, const std::uint32_t*& first, const std::uint32_t*& last) const;
  // The same range for the key that the window at start of id holds, which must be in the order:
  // found from the window's own place, without a search
  // (WindowIndex.SharedOrdersServeEveryShape, tests/discovery/window_index_test.cpp).
  void find_group(int id, int start, int depth, const std::uint32_t*& first, const std::uint32_t*& last) const;
  // Starts loading what find_group reads for that window, so that many loads overlap.
  void prefetch_group(int id, int start) const;
  int num_positions() const { return static_cast<int>(positions_.size()); }
  int position(int k) const { return positions_[k]; }

 private:
  const window_codes& codes_;
  std::vector<int> positions_;
  int bucket_positions_ = 0;  // the codes at the leading positions name a bucket
  std::vector<std::uint32_t> entries_;
  std::vector<std::uint32_t> buckets_;  // first entry of every bucket, and the end
  const std::vector<std::uint32_t>& ranks() const;
  // Made on the first find_group: the place of every window by its offset, and for every entry
  // the number of leading positions whose codes it shares with the entry before it.
  mutable std::vector<std::uint32_t> rank_;
  mutable std::vector<std::uint8_t> shared_;
};

// One shape looked up in an order whose leading positions are the shape's fixed positions.
class window_shape {
 public:
  // order may be null when every position is a wildcard.
  window_shape(const window_codes& codes, const window_order* order, int length, unsigned wildcards);
  // Ids of the windows that match masks (of this length and these wildcards), ascending, once each.
  void find_carriers(const residue_mask* masks, std::vector<int>& ids, carrier_scratch& scratch) const;
  // The same ids in no particular order, and the first start at which id holds a matching window
  // (-1 when id is not indexed). When masks are the residues of id's window at start and every
  // fixed one is a letter, the window's own place in the order gives them, without a search or
  // a sort (WindowIndex.FirstStartEqualsDirectMatchingInLongSeeds, tests/discovery/window_index_test.cpp).
  int find_carriers_of(const residue_mask* masks, int id, int start, std::vector<int>& ids,
                       carrier_scratch& scratch) const;
  // Starts loading what find_carriers_of reads for that window.
  void prefetch_carriers_of(int id, int start) const;

 private:
  // Calls f(id, start) for every matching window; returns the number of ranges of entries met.
  template <class F>
  int for_each_window(const residue_mask* masks, F f) const;
  // find_carriers, calling f(id, start) for every matching window on the way.
  template <class F>
  void collect_carriers(const residue_mask* masks, std::vector<int>& ids, carrier_scratch& scratch, F f) const;
  // Calls f(id, start) for every window of the entries that fits its sequence.
  template <class F>
  void for_each_entry(const std::uint32_t* first, const std::uint32_t* last, F f) const;
  bool is_own_window(const residue_mask* masks, int id, int start) const;

  const window_codes* codes_;
  const window_order* order_;
  int length_;
  int shift_;     // the first fixed position, which the order reads as position 0
  int depth_;     // number of fixed positions
  bool bounded_;  // a wildcard at either end: windows must fit in their sequence
};

// The windows of the included proteins (ids are protein indices): one order per chain of shapes,
// each sorted the first time one of its shapes is asked for, by its positions within the longest
// window asked for.
class protein_windows {
 public:
  protein_windows(const std::vector<s_protein*>& proteins, const std::vector<char>& included,
                  int longest = max_window);
  // length is at most the longest window.
  window_shape get(int length, unsigned wildcards);

 private:
  window_codes codes_;
  int longest_;
  std::vector<std::unique_ptr<window_order>> orders_;
};

}  // namespace tessorwind
