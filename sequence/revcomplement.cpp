/*
 * Builds reverse-complemented copies of 5' UTR records and appends them after all the originals,
 * each under its source's name and kind.
 */
#include "sequence/revcomplement.h"

#include <iostream>

#include "common/records.h"
#include "sequence/misc.h"

s_sequence* create_revcomplement(const s_sequence& sequence) {
  s_sequence* reverse = new s_sequence;
  reverse->name = sequence.name;
  reverse->kind = sequence.kind;
  reverse->length = sequence.length;
  reverse->residues.reserve(sequence.residues.size());
  for (auto it = sequence.residues.rbegin(); it != sequence.residues.rend(); ++it)
    reverse->residues.push_back(complement_base(*it));
  return reverse;
}

int create_revcomplements(std::vector<s_sequence*>& sequences) {
  // The count is taken before appending, so the new copies are never visited and complemented
  // again.
  const std::size_t count = sequences.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (sequences[i]->kind != sequence_5utr) continue;
    // The check counts all records, copies included, and the break skips every later 5' UTR source
    // too.
    if (sequences.size() >= static_cast<std::size_t>(max_records)) {
      std::cout << "WARNING: More than " << max_records
                << " sequences were found. Some reverse complements were not created." << '\n';
      break;
    }
    sequences.push_back(create_revcomplement(*sequences[i]));
  }
  return static_cast<int>(sequences.size());
}
