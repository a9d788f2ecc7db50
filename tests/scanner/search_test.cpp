// The indexed search against the plain scan, on generated inputs and on the cases that matter.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include "common/records.h"
#include "direct_search.h"
#include "scanner/search_motif.h"
#include "scanner/write.h"
#include "sequence/misc.h"
#include "sequence/revcomplement.h"

namespace brastowel {

namespace {

struct generated_case {
  unsigned seed;
  int sequences;
  int min_length, max_length;
  int elements;
  int max_motif_length;
  double ambiguous;  // share of sequence residues that are sets (X, N, B, Z)
  double wildcard;   // share of motif positions that accept every residue
  unsigned letters;  // distinct letters drawn (20 amino acids, 4 bases at most)
};

residue_mask random_residue(std::mt19937& rng, int kind, double ambiguous, unsigned letters) {
  std::uniform_real_distribution<double> u(0, 1);
  if (kind == sequence_protein) {
    if (u(rng) < ambiguous) {
      const residue_mask sets[] = {aa_mask_any, aa_mask_asx, aa_mask_glx};
      return sets[rng() % 3];
    }
    return residue_mask(1) << (rng() % std::min(letters, 20u));
  }
  if (u(rng) < ambiguous) return base_mask_any;
  return residue_mask(1) << (rng() % std::min(letters, 4u));
}

residue_mask random_position(std::mt19937& rng, int kind, double wildcard, unsigned letters) {
  std::uniform_real_distribution<double> u(0, 1);
  const residue_mask any = kind == sequence_protein ? aa_mask_any : base_mask_any;
  const double roll = u(rng);
  if (roll < wildcard) return any;
  if (roll < wildcard + 0.02) return 0;  // accepts nothing
  residue_mask mask = random_residue(rng, kind, 0, letters);
  if (roll < wildcard + 0.2) mask |= random_residue(rng, kind, 0, 20) | random_residue(rng, kind, 0, 20);
  if (roll < wildcard + 0.25 && kind == sequence_protein) mask |= aa_mask_asx;
  return mask;
}

void generate(const generated_case& c, records<s_sequence>& sequences, records<s_element>& elements) {
  std::mt19937 rng(c.seed);
  for (int i = 0; i < c.sequences; ++i) {
    s_sequence* s = new s_sequence;
    s->kind = 1 + static_cast<int>(rng() % 3);
    s->name = "s" + std::to_string(i);
    s->length = c.min_length + static_cast<int>(rng() % static_cast<unsigned>(c.max_length - c.min_length + 1));
    for (int k = 0; k < s->length; ++k) s->residues.push_back(random_residue(rng, s->kind, c.ambiguous, c.letters));
    sequences.push_back(s);
  }
  create_revcomplements(sequences);
  for (int i = 0; i < c.elements; ++i) {
    s_element* e = new s_element;
    e->name = "e" + std::to_string(i);
    if (i > 0 && rng() % 10 == 0) {  // the same motif again under its own name
      const s_element& earlier = *elements[rng() % elements.size()];
      e->type = earlier.type;
      if (earlier.motif) e->motif.reset(new s_motif(*earlier.motif));
      elements.push_back(e);
      continue;
    }
    e->type = static_cast<unsigned char>(rng() % 4);
    if (e->type != element_other || rng() % 2 == 0) {
      e->motif.reset(new s_motif);
      const int kind = e->type == element_other ? sequence_protein : e->type;
      e->motif->kind = e->type;
      e->motif->length = static_cast<int>(rng() % static_cast<unsigned>(c.max_motif_length + 1));
      for (int p = 0; p < e->motif->length; ++p) e->motif->masks.push_back(random_position(rng, kind, c.wildcard, c.letters));
    }
    elements.push_back(e);
  }
}

class generated_search : public testing::TestWithParam<generated_case> {};

TEST_P(generated_search, writes_what_the_plain_scan_writes) {
  records<s_sequence> sequences;
  records<s_element> elements;
  generate(GetParam(), sequences, elements);
  std::ostringstream direct;
  write_output_direct(direct, sequences, elements);
  // One block for all, one motif a block (a budget below one row), and a few motifs a block.
  for (std::size_t block_bytes : {carrier_block_bytes, std::size_t(1), std::size_t(200)}) {
    std::ostringstream fast;
    write_output(fast, sequences, elements, block_bytes);
    ASSERT_EQ(fast.str(), direct.str()) << "block of " << block_bytes << " bytes";
  }
  // Not vacuous: some elements are found and some sequences miss them.
  const std::string text = direct.str();
  const std::size_t rows = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  EXPECT_GT(rows, sequences.size() + 1 + elements.size() / 4);
  EXPECT_LT(rows, sequences.size() * (elements.size() + 1));
}

INSTANTIATE_TEST_SUITE_P(
    cases, generated_search,
    testing::Values(generated_case{1, 60, 0, 12, 120, 6, 0.05, 0.3, 20},       // short sequences, long motifs
                    generated_case{2, 200, 50, 300, 400, 8, 0.02, 0.4, 20},    // motifs like the discovered ones
                    generated_case{3, 100, 100, 400, 300, 12, 0.2, 0.6, 20},   // many sets on both sides
                    generated_case{4, 300, 1, 40, 200, 3, 0.0, 0.1, 20},       // short motifs, single positions
                    generated_case{5, 40, 500, 1500, 150, 10, 0.01, 0.8, 20},  // wildcard-heavy motifs
                    generated_case{6, 80, 0, 60, 150, 14, 0.0, 0.2, 1},        // one letter: widest anchor runs
                    generated_case{7, 80, 0, 200, 150, 16, 0.05, 0.2, 2},      // two letters and the any mask
                    generated_case{8, 150, 10, 120, 200, 24, 0.03, 0.5, 4}));  // bases past 16 positions

// The search hands out every element once, in order, in blocks whose carrier bits stay within the
// budget unless one motif alone exceeds it, and each element's carriers are those of the plain scan.
TEST(carrier_search, blocks_follow_the_element_order_within_the_budget) {
  records<s_sequence> sequences;
  records<s_element> elements;
  generate(generated_case{9, 300, 0, 80, 120, 6, 0.05, 0.3, 20}, sequences, elements);
  std::size_t row_bytes[4] = {};
  for (const s_sequence* s : sequences) row_bytes[s->kind] += 1;
  for (std::size_t& bytes : row_bytes) bytes = (bytes + 63) / 64 * 8;
  for (std::size_t budget : {std::size_t(1), row_bytes[1] * 3, row_bytes[3] * 10, carrier_block_bytes}) {
    carrier_search search(sequences, elements, budget);
    std::size_t next = 0, blocks = 0;
    std::vector<int> carriers;
    while (search.next_block()) {
      ++blocks;
      ASSERT_EQ(search.block_begin(), next);
      ASSERT_GT(search.block_end(), next);
      next = search.block_end();
      std::set<std::pair<int, std::vector<residue_mask>>> motifs;
      std::size_t bytes = 0;
      for (std::size_t e = search.block_begin(); e < search.block_end(); ++e) {
        const s_element& element = *elements[e];
        std::vector<int> expected;
        if (element.type != element_other && element.motif) {
          if (motifs.insert({element.motif->kind, element.motif->masks}).second)
            bytes += row_bytes[element.motif->kind];
          for (std::size_t s = 0; s < sequences.size(); ++s)
            if (sequences[s]->kind == element.motif->kind && is_motif_present(*sequences[s], *element.motif))
              expected.push_back(static_cast<int>(s));
        }
        search.carriers(e, carriers);
        ASSERT_EQ(carriers, expected) << "element " << e << ", budget " << budget;
      }
      EXPECT_TRUE(bytes <= budget || motifs.size() == 1) << bytes << " bytes held, budget " << budget;
    }
    EXPECT_EQ(next, elements.size());
    if (budget == carrier_block_bytes) {
      EXPECT_EQ(blocks, 1u);
    }
    if (budget == 1) {
      EXPECT_GT(blocks, elements.size() / 2);
    }
  }
}

s_sequence* make_sequence(const std::string& name, int kind, const std::string& text) {
  s_sequence* s = new s_sequence;
  s->name = name;
  s->kind = kind;
  for (char c : text) s->residues.push_back(kind == sequence_protein ? code_aa(c) : get_base_id(c));
  s->length = static_cast<int>(text.size());
  return s;
}

s_element* make_element(const std::string& name, unsigned char type) {
  s_element* e = new s_element;
  e->name = name;
  e->type = type;
  e->motif.reset(new s_motif);
  EXPECT_TRUE(convert_to_motif(*e->motif, name, type));
  return e;
}

TEST(search, rows_follow_kinds_strands_lengths_and_ambiguous_residues) {
  records<s_sequence> sequences;
  sequences.push_back(make_sequence("prot", sequence_protein, "MKAXAC"));
  sequences.push_back(make_sequence("utr5", sequence_5utr, "AACGTT"));  // ACG here, CGT on the other strand too
  sequences.push_back(make_sequence("utr5b", sequence_5utr, "GGGA"));   // TCCC on the other strand only
  sequences.push_back(make_sequence("utr3", sequence_3utr, "ACGTCA"));
  sequences.push_back(make_sequence("empty", sequence_3utr, ""));
  create_revcomplements(sequences);
  records<s_element> elements;
  // clang-format off
  for (auto e : {std::make_pair("AC", element_pmotif),      // letters a UTR holds, never searched there
                 std::make_pair("A.A", element_pmotif),     // X is a subset only of the wildcard
                 std::make_pair("A[ACDEFGHIKLMNPQRSTVW]A", element_pmotif),  // all but Y: not X
                 std::make_pair("[AK]A", element_pmotif),
                 std::make_pair("ACG", element_5motif),      // both strands of utr5: two rows
                 std::make_pair("TCCC", element_5motif),     // reverse complement of utr5b only
                 std::make_pair("GTCA", element_3motif),     // 3' UTRs have no reverse complement
                 std::make_pair("TGAC", element_3motif),
                 std::make_pair("ACGTCAA", element_3motif),  // longer than every sequence
                 std::make_pair("", element_3motif),         // length 0: every 3' UTR, the empty one too
                 std::make_pair("AC", element_pmotif)})      // listed twice, written twice
    elements.push_back(make_element(e.first, e.second));
  // clang-format on
  s_element* other = new s_element;
  other->name = "AC";
  elements.push_back(other);

  std::ostringstream out;
  write_output(out, sequences, elements);
  EXPECT_EQ(out.str(),
            "$Gene\tMethod\tMotif\tStatus\n"
            "prot\tBrastowel\tNULL\tT\n"
            "utr5\tBrastowel\tNULL\tT\n"
            "utr5b\tBrastowel\tNULL\tT\n"
            "utr3\tBrastowel\tNULL\tT\n"
            "empty\tBrastowel\tNULL\tT\n"
            "utr5\tBrastowel\tNULL\tT\n"
            "utr5b\tBrastowel\tNULL\tT\n"
            "prot\tPMOTIF\tAC\tT\n"
            "prot\tPMOTIF\tA.A\tT\n"
            "prot\tPMOTIF\t[AK]A\tT\n"
            "utr5\t5'MOTIF\tACG\tT\n"
            "utr5\t5'MOTIF\tACG\tT\n"
            "utr5b\t5'MOTIF\tTCCC\tT\n"
            "utr3\t3'MOTIF\tGTCA\tT\n"
            "utr3\t3'MOTIF\t\tT\n"
            "empty\t3'MOTIF\t\tT\n"
            "prot\tPMOTIF\tAC\tT\n");
  std::ostringstream direct;
  write_output_direct(direct, sequences, elements);
  EXPECT_EQ(out.str(), direct.str());
}

TEST(search, no_sequences_and_no_elements_leave_the_header) {
  records<s_sequence> sequences;
  records<s_element> elements;
  std::ostringstream out;
  write_output(out, sequences, elements);
  EXPECT_EQ(out.str(), "$Gene\tMethod\tMotif\tStatus\n");
}

}  // namespace

}  // namespace brastowel
