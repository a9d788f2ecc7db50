/*
 * Checks the letter lookups: get_aa_id and get_base_id map known letters to masks silently and map
 * unknown ones to 0 with a warning on the console. code_aa gives the same amino acid masks without
 * ever printing. complement_base works on the low four bits only. get_element_type matches a type
 * word only when it is the exact, whole word.
 */
#include "sequence/misc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

struct letter {
  char c;
  residue_mask mask;
};

// id is the lookup under test, known holds letters with their masks, unknown holds letters that
// must give 0, and warning is the prefix each unknown letter must print.
struct alphabet {
  const char* name;
  residue_mask (*id)(char);
  std::vector<letter> known;
  std::string unknown;
  const char* warning;
};

// Each of the 20 letters gets the bit at its place in the string, so N is 4 and D is 8, giving B
// 12; Q is 32 and E is 64, giving Z 96. V is listed again as 524288, which is 1 << 19, to check
// the shift against a written number.
std::vector<letter> amino_acids() {
  std::vector<letter> known;
  const std::string letters = "ARNDCQEGHILKMFPSTWYV";
  for (std::size_t i = 0; i < letters.size(); ++i) known.push_back({letters[i], residue_mask(1) << i});
  for (letter l : {letter{'V', 524288}, letter{'B', 12}, letter{'Z', 96}, letter{'X', 0xFFFFF}, letter{'.', 0xFFFFF}})
    known.push_back(l);
  return known;
}

}  // namespace

TEST(Residues, LetterTablesAndWarnings) {
  // clang-format off
  const alphabet alphabets[] = {
      {"amino acids", get_aa_id, amino_acids(), "abxzJOU*-? 0\t", "WARNING: Amino acid "},
      {"nucleotides",
       get_base_id,
       {{'T', 1}, {'t', 1}, {'U', 1}, {'u', 1}, {'C', 2}, {'c', 2}, {'G', 4}, {'g', 4}, {'A', 8}, {'a', 8},
        {'N', 15}, {'.', 15}},
       "nXRB?- ",
       "WARNING: Nucleotide "},
  };
  // clang-format on
  for (const alphabet& a : alphabets) {
    for (const letter& l : a.known) {
      cout_capture console;
      EXPECT_EQ(a.id(l.c), l.mask) << a.name << " " << l.c;
      // A known letter prints nothing.
      EXPECT_EQ(console.text(), "") << a.name << " " << l.c;
    }
    // Lowercase letters, blank and tab are unknown, and each warning quotes the character itself.
    for (char c : a.unknown) {
      cout_capture console;
      EXPECT_EQ(a.id(c), 0u) << a.name << " " << c;
      EXPECT_EQ(console.text(), a.warning + std::string(1, c) + " was not recognized.\n") << a.name << " " << c;
    }
  }
}

TEST(Residues, SilentAminoAcidCode) {
  cout_capture console;
  for (const letter& l : amino_acids()) EXPECT_EQ(code_aa(l.c), l.mask) << l.c;
  // The non-ASCII byte also gives 0, and the shared capture shows the whole loop printed nothing.
  for (char c : std::string("abxJOU*-? \t\xe9")) EXPECT_EQ(code_aa(c), 0u) << c;
  EXPECT_EQ(console.text(), "");
}

// A and T (8 and 1) swap, as do C and G (2 and 4), so 3 becomes 12. Bits above the low four are
// dropped, as 0x1F gives 15 and 0xF0 gives 0.
TEST(Residues, ComplementReversesTheFourBits) {
  // clang-format off
  const residue_mask rows[][2] = {{15, 15}, {8, 1}, {1, 8}, {2, 4}, {4, 2}, {3, 12},
                                  {5, 10}, {0, 0}, {0x1F, 15}, {0xF0, 0}};
  // clang-format on
  for (const auto& r : rows) EXPECT_EQ(complement_base(r[0]), r[1]) << r[0];
  // Applying it twice must give back every four-bit mask.
  for (residue_mask m = 0; m < 16; ++m) EXPECT_EQ(complement_base(complement_base(m)), m);
}

// Lowercase, a trailing blank, a longer word and the empty word all give element_other.
TEST(Residues, ElementTypeWordMustBeTheWholeToken) {
  struct row {
    const char* word;
    unsigned char type;
  };
  const row rows[] = {{"5'MOTIF", element_5motif}, {"3'MOTIF", element_3motif}, {"PMOTIF", element_pmotif},
                      {"pmotif", element_other},   {"PMOTIF ", element_other},  {"5'MOTIFS", element_other},
                      {"", element_other},         {"OTHER", element_other}};
  for (const row& r : rows) EXPECT_EQ(get_element_type(r.word), r.type) << r.word;
}
