// The FASTA reader shared with Calvendo and the reverse complements.
#include <gtest/gtest.h>

#include <sstream>

#include "common/open_read.h"
#include "common/records.h"
#include "sequence/misc.h"
#include "sequence/open_read.h"
#include "sequence/read_fasta.h"
#include "sequence/revcomplement.h"
#include "support/test_support.h"

namespace {

struct read_result {
  std::string console;
  int count;
};

// Appends one FASTA text to sequences and returns the captured console with read_FASTA's count.
// That count is the array's total size after reading, not the number of new records: the append
// test gets 3 after 2 + 1.
read_result read(const std::string& text, records<s_sequence>& sequences, int kind, int limit = brastowel_residue_limit) {
  std::istringstream in(text);
  cout_capture capture;
  const int count = read_FASTA(in, sequences, kind, limit);
  return {capture.text(), count};
}

// Expected masks come from code_aa for proteins and get_base_id for the UTR kinds, so tests
// compare masks rather than letters.
std::vector<residue_mask> masks_of(const std::string& text, int kind) {
  std::vector<residue_mask> masks;
  for (char c : text) masks.push_back(kind == sequence_protein ? code_aa(c) : get_base_id(c));
  return masks;
}

TEST(read_FASTA, header_names_empty_records_and_ignored_lines) {
  records<s_sequence> sequences;
  // Lines before the first header are ignored, and a blank line inside a record is skipped. A
  // header with no residues still makes a record of length 0, and the last line is read without a
  // line feed. A name ends at '|', ' ', ',' or ';' but not at a tab. A space right after '>'
  // therefore gives an empty name.
  const read_result r = read(
      "MKV\n"            // before the first header
      ">abc|def ghi\n"
      "MK\n"
      "\n"
      "AC\n"
      ">\n"
      "> blank first\n"
      ">x,y\n"
      ">x;y\n"
      ">tab\there|z\n"
      ">last\n"
      "W",               // no line feed at the end
      sequences, sequence_protein);
  EXPECT_EQ(r.console, "");
  ASSERT_EQ(r.count, 7);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"abc", "MKAC"}, {"", ""}, {"", ""}, {"x", ""}, {"x", ""}, {"tab\there", ""}, {"last", "W"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(sequences[i]->name, expected[i].first) << i;
    EXPECT_EQ(sequences[i]->residues, masks_of(expected[i].second, sequence_protein)) << i;
    EXPECT_EQ(sequences[i]->length, static_cast<int>(expected[i].second.size())) << i;
    EXPECT_EQ(sequences[i]->kind, sequence_protein);
  }
}

TEST(read_FASTA, illegal_characters_become_the_any_mask_with_warnings) {
  struct illegal_case {
    int kind;
    std::string line;
    std::vector<residue_mask> residues;
    std::string console;
  };
  // Each unrecognized character gets its own pair of warnings and the any mask. '.' and X become
  // the any mask without a warning, and B becomes the asx mask. A trailing carriage return counts
  // as a residue and warns like any other unknown character.
  const std::string illegal = "WARNING: s contains illegal characters. Illegal characters will be treated as X.\n";
  const std::vector<illegal_case> cases = {
      {sequence_protein, "mX.B\r", {aa_mask_any, aa_mask_any, aa_mask_any, aa_mask_asx, aa_mask_any},
       "WARNING: Amino acid m was not recognized.\n" + illegal + "WARNING: Amino acid \r was not recognized.\n" +
           illegal},
      {sequence_5utr, "aUn.-", {8, 1, base_mask_any, base_mask_any, base_mask_any},
       "WARNING: Nucleotide n was not recognized.\n" + illegal + "WARNING: Nucleotide - was not recognized.\n" +
           illegal},
      {sequence_3utr, "A C", {8, base_mask_any, 2}, "WARNING: Nucleotide   was not recognized.\n" + illegal},
  };
  for (const illegal_case& c : cases) {
    records<s_sequence> sequences;
    const read_result r = read(">s\n" + c.line + "\n", sequences, c.kind);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(sequences[0]->residues, c.residues) << c.line;
    EXPECT_EQ(r.console, c.console) << c.line;
  }
}

TEST(read_FASTA, residue_limit_keeps_the_first_residues_and_warns_per_line_that_loses_some) {
  const std::string too_long = "WARNING: s is too long. Sequence will be shortened to 5 characters.\n";
  struct limit_case {
    std::string lines;
    std::string kept;
    int warnings;
  };
  // The limit is 5. Reaching it exactly warns nothing. After it is crossed, the crossing line and
  // each later line that still holds residues warn once each, while a blank line does not. The
  // next record is read in full either way.
  const std::vector<limit_case> cases = {
      {"ACG\nTT\n", "ACGTT", 0},             // ends exactly at the limit
      {"ACG\nTTA\nC\n\nG\n", "ACGTT", 3},    // crossing line, then each later residue line
      {"ACGTTAC\n", "ACGTT", 1},
  };
  for (const limit_case& c : cases) {
    records<s_sequence> sequences;
    const read_result r = read(">s\n" + c.lines + ">t\nAAAAA\n", sequences, sequence_5utr, 5);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(sequences[0]->residues, masks_of(c.kept, sequence_5utr)) << c.lines;
    std::string expected;
    for (int i = 0; i < c.warnings; ++i) expected += too_long;
    EXPECT_EQ(r.console, expected) << c.lines;
    EXPECT_EQ(sequences[1]->length, 5);
  }
  // Brastowel's own limit, over lines longer than any fixed buffer.
  records<s_sequence> sequences;
  // 6000 + 4001 = 10001 residues. The limit of 10000 keeps every A and all but one C. Only the
  // second line loses residues, so there is a single warning.
  const read_result r = read(">big\n" + std::string(6000, 'A') + "\n" + std::string(4001, 'C') + "\n", sequences,
                             sequence_protein);
  EXPECT_EQ(sequences[0]->length, 10000);
  EXPECT_EQ(sequences[0]->residues.back(), code_aa('C'));
  EXPECT_EQ(r.console, "WARNING: big is too long. Sequence will be shortened to 10000 characters.\n");
}

TEST(read_FASTA, later_files_append_without_touching_earlier_records) {
  records<s_sequence> sequences;
  read(">p1\nMK\n>p2\nW", sequences, sequence_protein);
  // The residue line before the first header of the second text is dropped. Records from the first
  // text keep their masks and kind.
  const read_result r = read("ACGT\n>u1\nAC\n", sequences, sequence_5utr);  // the leading line is ignored
  ASSERT_EQ(r.count, 3);
  EXPECT_EQ(sequences[1]->residues, masks_of("W", sequence_protein));
  EXPECT_EQ(sequences[2]->kind, sequence_5utr);
  EXPECT_EQ(sequences[2]->residues, masks_of("AC", sequence_5utr));
}

TEST(read_FASTA, stops_at_the_record_past_the_array_capacity) {
  std::string file;
  // One record more than max_records: the reader keeps max_records, the last one intact, and warns
  // once. A later read into the full array adds nothing and warns again.
  for (int i = 0; i <= max_records; ++i) file += ">s" + std::to_string(i) + "\nA\n";
  records<s_sequence> sequences;
  const std::string warning =
      "WARNING: More than 100000 sequences were found. The rest of the file will be ignored.\n";
  read_result r = read(file, sequences, sequence_3utr);
  EXPECT_EQ(r.count, max_records);
  EXPECT_EQ(r.console, warning);
  EXPECT_EQ(sequences.back()->length, 1);
  r = read(">more\nA\n", sequences, sequence_3utr);
  EXPECT_EQ(r.count, max_records);
  EXPECT_EQ(r.console, warning);
}

TEST(create_revcomplements, appends_complements_of_5utr_sequences_in_source_order) {
  records<s_sequence> sequences;
  read(">p\nACGT\n", sequences, sequence_protein);
  read(">u1\nACGTN\n>u2\nTTG\n", sequences, sequence_5utr);
  read(">t\nACGT\n", sequences, sequence_3utr);
  cout_capture capture;
  // 6 = 4 records read + 2 complements. Only 5' UTRs get complements, and they are appended after
  // all records in source order with the source's name. ACGTN reverses and complements to NACGT,
  // and TTG becomes CAA.
  EXPECT_EQ(create_revcomplements(sequences), 6);
  EXPECT_EQ(capture.text(), "");
  EXPECT_EQ(sequences[4]->name, "u1");
  EXPECT_EQ(sequences[4]->residues, masks_of("NACGT", sequence_5utr));
  EXPECT_EQ(sequences[4]->length, 5);
  EXPECT_EQ(sequences[4]->kind, sequence_5utr);
  EXPECT_EQ(sequences[5]->name, "u2");
  EXPECT_EQ(sequences[5]->residues, masks_of("CAA", sequence_5utr));
}

TEST(create_revcomplements, adds_none_once_the_array_is_full_and_warns_once) {
  records<s_sequence> sequences;
  // The array has room for one more record. The first 5' UTR's complement brings the size to
  // max_records, which is returned; the other two are skipped under a single warning.
  for (int i = 0; i < max_records - 1; ++i) {
    sequences.push_back(new s_sequence);
    sequences.back()->kind = i < 3 ? sequence_5utr : sequence_protein;
  }
  cout_capture capture;
  EXPECT_EQ(create_revcomplements(sequences), max_records);
  EXPECT_EQ(capture.text(),
            "WARNING: More than 100000 sequences were found. Some reverse complements were not created.\n");
}

TEST(open_FASTA_file, reports_the_given_name_and_tries_the_extension) {
  // With aborting errors set, the message ends in "Program aborted.".
  set_errors_abort(true);
  temp_dir dir;
  write_file(dir.file("p.fasta"), ">a\nMK\n");
  records<s_sequence> sequences;
  {
    cout_capture capture;
    // The name is given without its extension, p.fasta is found, and the console reports the name
    // as given.
    EXPECT_TRUE(open_FASTA_file(dir.file("p"), sequences, sequence_protein, brastowel_residue_limit));
    EXPECT_EQ(capture.text(), "Reading FASTA input file " + dir.file("p") + "...\n");
  }
  cout_capture capture;
  EXPECT_FALSE(open_FASTA_file(dir.file("q"), sequences, sequence_protein, brastowel_residue_limit));
  EXPECT_EQ(capture.text(), "ERROR: " + dir.file("q") + ".fasta was not found. Program aborted.\n");
  // The failed open leaves the earlier record as the only one.
  EXPECT_EQ(sequences.size(), 1u);
}

}  // namespace
