// The reverse complements of the 5' UTR sequences.
#include <gtest/gtest.h>

#include <sstream>

#include "common/records.h"
#include "sequence/misc.h"
#include "sequence/read_fasta.h"
#include "sequence/revcomplement.h"
#include "support/test_support.h"

namespace {

// Appends the records of one FASTA text, all read as the given kind.
void read(const std::string& text, records<s_sequence>& sequences, int kind) {
  std::istringstream in(text);
  read_FASTA(in, sequences, kind, brastowel_residue_limit);
}

// Expected masks come from the same lookups the reader uses: code_aa for proteins and get_base_id
// for the rest.
std::vector<residue_mask> masks_of(const std::string& text, int kind) {
  std::vector<residue_mask> masks;
  for (char c : text) masks.push_back(kind == sequence_protein ? code_aa(c) : get_base_id(c));
  return masks;
}

// Only the two 5' UTR records get complements, appended after all four records in their source
// order, keeping name and kind, with 6 returned as the total. ACGTN reversed is NTGCA, and
// complemented it is NACGT; TTG gives CAA.
TEST(create_revcomplements, appends_complements_of_5utr_sequences_in_source_order) {
  records<s_sequence> sequences;
  read(">p\nACGT\n", sequences, sequence_protein);
  read(">u1\nACGTN\n>u2\nTTG\n", sequences, sequence_5utr);
  read(">t\nACGT\n", sequences, sequence_3utr);
  cout_capture capture;
  EXPECT_EQ(create_revcomplements(sequences), 6);
  EXPECT_EQ(capture.text(), "");
  EXPECT_EQ(sequences[4]->name, "u1");
  EXPECT_EQ(sequences[4]->residues, masks_of("NACGT", sequence_5utr));
  EXPECT_EQ(sequences[4]->length, 5);
  EXPECT_EQ(sequences[4]->kind, sequence_5utr);
  EXPECT_EQ(sequences[5]->name, "u2");
  EXPECT_EQ(sequences[5]->residues, masks_of("CAA", sequence_5utr));
}

// With max_records - 1 records there is room for one of the three complements, so the result
// reaches max_records and the warning prints only once.
TEST(create_revcomplements, adds_none_once_the_array_is_full_and_warns_once) {
  records<s_sequence> sequences;
  for (int i = 0; i < max_records - 1; ++i) {
    sequences.push_back(new s_sequence);
    sequences.back()->kind = i < 3 ? sequence_5utr : sequence_protein;
  }
  cout_capture capture;
  EXPECT_EQ(create_revcomplements(sequences), max_records);
  EXPECT_EQ(capture.text(),
            "WARNING: More than 100000 sequences were found. Some reverse complements were not created.\n");
}

}  // namespace
