// Which sequences carry each motif of the element list: presence only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "sequence/element.h"
#include "sequence/sequence.h"

namespace brastowel {

// Carrier bits held for one block of elements: 32 MiB, which for the largest inputs (100000
// sequences) is a block of some 2600 motifs.
constexpr std::size_t carrier_block_bytes = std::size_t(32) << 20;

// Searches the elements block by block, in element order: the rows of an element may only be
// written once every sequence has been scanned, so the carriers of one block are held, one bit per
// distinct motif of the block and sequence of its kind, whatever the number of carriers. A motif
// is searched when its element has a type other than OTHER and a converted motif; it is present in
// a sequence of its kind when it matches the sequence at some start.
class carrier_search {
 public:
  // block_bytes bounds the carrier bits of a block; a block holds at least one motif.
  carrier_search(const std::vector<s_sequence*>& sequences, const std::vector<s_element*>& elements,
                 std::size_t block_bytes);
  ~carrier_search();
  carrier_search(const carrier_search&) = delete;
  carrier_search& operator=(const carrier_search&) = delete;

  // Searches the elements that follow the last block; false when none is left.
  bool next_block();
  std::size_t block_begin() const { return begin_; }
  std::size_t block_end() const { return end_; }
  // The indices of the sequences that carry the motif of element e of the current block, in array
  // order; none when the element is not searched.
  void carriers(std::size_t e, std::vector<int>& found) const;

 private:
  static constexpr int kind_count = 4;  // element types and sequence kinds are 1 to 3
  struct kind_sequences;

  const std::vector<s_sequence*>& sequences_;
  const std::vector<s_element*>& elements_;
  std::size_t block_bytes_;
  std::unique_ptr<kind_sequences> kinds_[kind_count];
  std::size_t begin_ = 0, end_ = 0;
  std::vector<std::pair<int, int>> slot_of_;  // per element of the block: kind and motif id, or id -1
  std::vector<std::uint64_t> rows_[kind_count];  // per kind: a carrier row per motif id of the block
};

}  // namespace brastowel
