/*
 * Checks convert_to_motif, which turns motif text into one residue mask per position, sets the
 * length and stores the element type, printing warnings to the console. Malformed brackets make it
 * return false with no masks and kind 0, while an unclosed bracket at the end is dropped. With
 * element_pmotif at most 10000 positions are allowed. The two-argument form allows 100000, reads
 * amino acids and leaves kind at 0.
 */
#include "sequence/convert_motif.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sequence/misc.h"
#include "support/test_support.h"

namespace {

// A bracketed class expects the OR of its members' masks, as S | T for [ST], and a repeated member
// adds nothing, as [AAA] shows.
const residue_mask A = 1, S = 32768, T = 65536, Q = 32, any = 0xFFFFF;

// Failure warnings quote the motif exactly as passed in; the size warning quotes nothing.
std::string format_warning(const std::string& text) {
  return "WARNING: Motif " + text + " does not have the correct format. Motif will not be converted.\n";
}
const std::string size_warning =
    "WARNING: Motif size exceeds the permitted maximum value. Motif will not be converted.\n";
std::string aa_warning(char c) { return std::string("WARNING: Amino acid ") + c + " was not recognized.\n"; }
std::string base_warning(char c) { return std::string("WARNING: Nucleotide ") + c + " was not recognized.\n"; }

}  // namespace

TEST(ConvertToMotif, ExpressionTable) {
  struct row {
    std::string text;
    unsigned char type;
    bool ok;
    std::vector<residue_mask> masks;
    std::string console;
  };
  // In protein motifs N is an amino acid (4), while nucleotide types read it as 15. Only
  // nucleotides accept lowercase. An unknown letter still takes a position, with mask 0, and '.'
  // inside a class gives the whole class the full mask. Letters before a bracket error are still
  // read and warned, as the last row shows.
  const row rows[] = {
      {"A.[ST]", element_pmotif, true, {A, any, S | T}, ""},
      {"ACGU", element_5motif, true, {8, 2, 4, 1}, ""},
      {"acgn", element_5motif, true, {8, 2, 4, 0}, base_warning('n')},
      {"AN.", element_3motif, true, {8, 15, 15}, ""},
      {"N", element_pmotif, true, {4}, ""},
      {"A[ST", element_pmotif, true, {A}, ""},
      {"A[", element_pmotif, true, {A}, ""},
      {"", element_pmotif, true, {}, ""},
      {"[]", element_pmotif, true, {0}, ""},
      {"acd", element_pmotif, true, {0, 0, 0}, aa_warning('a') + aa_warning('c') + aa_warning('d')},
      {"?", element_pmotif, true, {0}, aa_warning('?')},
      {"[SxT]", element_pmotif, true, {S | T}, aa_warning('x')},
      {"[.A]", element_pmotif, true, {any}, ""},
      {"[BZ]", element_pmotif, true, {12 | 96}, ""},
      {"[AAA]Q", element_pmotif, true, {A, Q}, ""},
      {"[ND]", element_pmotif, true, {12}, ""},
      {"[ACGT]", element_5motif, true, {15}, ""},
      {"A[[S]T", element_pmotif, false, {}, format_warning("A[[S]T")},
      {"A]S", element_pmotif, false, {}, format_warning("A]S")},
      {"]", element_pmotif, false, {}, format_warning("]")},
      {"[A]]", element_pmotif, false, {}, format_warning("[A]]")},
      {"a[[", element_pmotif, false, {}, aa_warning('a') + format_warning("a[[")},
  };
  // A fresh motif and capture for each row, so neither masks nor warnings carry over.
  for (const row& r : rows) {
    s_motif motif;
    cout_capture console;
    EXPECT_EQ(convert_to_motif(motif, r.text, r.type), r.ok) << r.text;
    EXPECT_EQ(console.text(), r.console) << r.text;
    EXPECT_EQ(motif.masks, r.masks) << r.text;
    EXPECT_EQ(motif.length, static_cast<int>(r.masks.size())) << r.text;
    // kind is set only on success; a failed conversion leaves it 0 and the masks empty.
    EXPECT_EQ(motif.kind, r.ok ? r.type : 0) << r.text;
  }
}

TEST(ConvertToMotif, CalvendoAlwaysReadsAminoAcidsAndStoresNoKind) {
  s_motif motif;
  cout_capture console;
  // U is not an amino acid, so it warns and adds nothing, and [TU] ends up as T alone.
  EXPECT_TRUE(convert_to_motif(motif, "ACG[TU]"));
  EXPECT_EQ(console.text(), aa_warning('U'));
  EXPECT_EQ(motif.masks, (std::vector<residue_mask>{A, 16, 128, T}));
  EXPECT_EQ(motif.length, 4);
  EXPECT_EQ(motif.kind, 0);
}

TEST(ConvertToMotif, PositionLimits) {
  struct row {
    std::string text;
    bool calvendo;
    bool ok;
    int length;
    std::string console;
  };
  // A trailing unclosed '[' adds no position, so 10000 letters plus '[' pass, while a closed class
  // as position 10001 fails. The letter warning prints before the size warning, so letters are
  // read before the limit is reported.
  const row rows[] = {
      {std::string(10000, 'A'), false, true, 10000, ""},
      {std::string(10001, 'A'), false, false, 0, size_warning},
      {std::string(9999, 'A') + "[ST]", false, true, 10000, ""},
      {std::string(10000, 'A') + "[S]", false, false, 0, size_warning},
      {std::string(10000, 'A') + "[", false, true, 10000, ""},
      {"a" + std::string(10000, 'A'), false, false, 0, aa_warning('a') + size_warning},
      {std::string(100000, 'A'), true, true, 100000, ""},
      {std::string(100001, 'A'), true, false, 0, size_warning},
  };
  for (const row& r : rows) {
    s_motif motif;
    cout_capture console;
    const bool ok = r.calvendo ? convert_to_motif(motif, r.text) : convert_to_motif(motif, r.text, element_pmotif);
    EXPECT_EQ(ok, r.ok) << r.text.size();
    EXPECT_EQ(console.text(), r.console) << r.text.size();
    EXPECT_EQ(motif.length, r.length) << r.text.size();
    EXPECT_EQ(motif.masks.size(), static_cast<std::size_t>(r.length)) << r.text.size();
  }
}
