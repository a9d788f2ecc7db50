/*
 * Tests the output writers: write_AA turns one residue mask into text, and write_motifs, write_noa
 * and write_se write the motif table, the NOA file and the SE file for the motifs before a cut
 * count. writer_fixture builds three proteins, two categories and four motifs, and each writer
 * test passes the cut as the third argument, so a cut of 3 leaves out the fourth motif and a cut
 * of 0 leaves only headers. The last test writes random motifs and reads them back with
 * convert_to_motif, checking that the text round-trips to the same masks.
 */
#include "discovery/write.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/records.h"
#include "fixture.h"
#include "sequence/convert_motif.h"
#include "sequence/misc.h"
#include "support/test_support.h"

namespace {

using tessorwind::s_motif;

// Captures what write_AA puts on a stream, so each case can be compared as plain text.
std::string aa_text(residue_mask mask) {
  std::ostringstream s;
  tessorwind::write_AA(s, mask);
  return s.str();
}

TEST(WriteAA, MasksAsText) {
  struct aa_case {
    residue_mask mask;
    const char* text;
  };
  // The dot is printed only for the exact aa_mask_any value: adding bit 20 to it gives the
  // bracketed list of all twenty residues instead. An empty mask, and a mask with only bits above
  // 19, both print "?".
  const std::vector<aa_case> cases = {
      {1, "A"},
      {1u << 19, "V"},
      {aa_mask_asx, "[ND]"},
      {aa_mask_glx, "[QE]"},
      {aa_mask_any, "."},
      {aa_mask_any | (1u << 20), "[ARNDCQEGHILKMFPSTWYV]"},
      {0, "?"},
      {1u << 20, "?"},  // bits above 19 are not looked at
      {(1u << 20) | 16, "C"},
      {1 | (1u << 19), "[AV]"},
  };
  for (const aa_case& c : cases) EXPECT_EQ(aa_text(c.mask), c.text) << c.mask;
  // Ties the bit order to lcl_aa_templates: bit b alone must print character b of that table.
  for (int b = 0; b < 20; ++b) EXPECT_EQ(aa_text(1u << b), std::string(1, lcl_aa_templates[b]));
}

struct writer_fixture : ::testing::Test {
  records<tessorwind::s_protein> proteins;
  records<s_category> categories;
  records<s_motif> motifs;

  void SetUp() override {
    // P3, "WW", carries none of the fixture's motifs, so it only ever appears in the NULL rows of
    // the SE file.
    proteins.push_back(make_protein("P1", "ACDEAC", {2, 0}));
    proteins.push_back(make_protein("P2", "KKNCD", {0, 2}));
    proteins.push_back(make_protein("P3", "WW", {-3, -2}));
    for (const char* name : {"GO:0001", "kinase"}) {
      categories.push_back(new s_category);
      categories.back()->name = name;
    }
    // The arguments are the masks, an index into categories, the p and q values, and the 2 by 2
    // table, which is written row by row as 3/0/1/2.
    add({1, 16}, 1, 0.000123456789, 0.0049, {{3, 0}, {1, 2}});                 // AC
    add({aa_mask_asx, 16, 8}, 0, 0.25, 1.5, {{1, 1}, {1, 1}});                // [ND]CD
    // The same masks under a second category: the writers repeat the motif in every file rather
    // than merging the two entries.
    add({aa_mask_asx, 16, 8}, 1, 0.25, 1.25e-7, {{1, 1}, {1, 1}});            // the same motif again
    // Fourth, so a cut of 3 leaves it out; the wildcard test writes it alone.
    add({1, aa_mask_any, 8}, 0, 1.0, 2000000.0, {{0, 0}, {0, 0}});            // A.D
  }
  void add(std::vector<residue_mask> masks, int category, double p, double q, std::vector<std::vector<int>> t) {
    s_motif* m = new s_motif;
    m->masks = masks;
    m->length = static_cast<int>(masks.size());
    m->category = category;
    m->p = p;
    m->q = q;
    for (int a = 0; a < 2; ++a)
      for (int b = 0; b < 2; ++b) m->table[a][b] = t[a][b];
    motifs.push_back(m);
  }
};

// Values print with six significant digits, so 0.000123456789 becomes 0.000123457 and 1.25e-7
// becomes 1.25e-07. Every protein gets a NULL row before any carrier rows. P1, "ACDEAC", holds AC
// twice but gets one row, and only P2, through NCD, carries [ND]CD.
TEST_F(writer_fixture, MotifTableNoaAndSe) {
  std::ostringstream table, noa, se;
  tessorwind::write_motifs(table, motifs, 3, categories);
  tessorwind::write_noa(noa, motifs, 3);
  tessorwind::write_se(se, motifs, 3, proteins);
  EXPECT_EQ(table.str(),
            "MOTIF\tCATEGORY\tP-VALUE\tQ-VALUE\tTABLE\n"
            "AC\tkinase\t0.000123457\t0.0049\t3/0/1/2\n"
            "[ND]CD\tGO:0001\t0.25\t1.5\t1/1/1/1\n"
            "[ND]CD\tkinase\t0.25\t1.25e-07\t1/1/1/1\n");
  EXPECT_EQ(noa.str(),
            "$SequenceElementType (class=java.lang.String)\n"
            "AC = PMOTIF\n"
            "[ND]CD = PMOTIF\n"
            "[ND]CD = PMOTIF\n");
  // A protein is written once per entry however often it carries the motif.
  EXPECT_EQ(se.str(),
            "$Protein\tMethod\tMotif\tStatus\n"
            "P1\tTessorwind\tNULL\tT\n"
            "P2\tTessorwind\tNULL\tT\n"
            "P3\tTessorwind\tNULL\tT\n"
            "P1\tTessorwind\tAC\tT\n"
            "P2\tTessorwind\t[ND]CD\tT\n"
            "P2\tTessorwind\t[ND]CD\tT\n");
}

// With a cut of 0 no motif is written, but the headers and the NULL row for each protein remain.
TEST_F(writer_fixture, NothingPastTheCutLeavesHeaders) {
  std::ostringstream table, noa, se;
  tessorwind::write_motifs(table, motifs, 0, categories);
  tessorwind::write_noa(noa, motifs, 0);
  tessorwind::write_se(se, motifs, 0, proteins);
  EXPECT_EQ(table.str(), "MOTIF\tCATEGORY\tP-VALUE\tQ-VALUE\tTABLE\n");
  EXPECT_EQ(noa.str(), "$SequenceElementType (class=java.lang.String)\n");
  EXPECT_EQ(se.str(),
            "$Protein\tMethod\tMotif\tStatus\nP1\tTessorwind\tNULL\tT\nP2\tTessorwind\tNULL\tT\n"
            "P3\tTessorwind\tNULL\tT\n");
}

// P1 matches through ACD and P4 through AXD, because X may fill the wildcard position. P5 fails
// because X cannot stand for the fixed A.
TEST_F(writer_fixture, WildcardsMatchAnyResidueAndXOnlyThere) {
  proteins.push_back(make_protein("P4", "AXD", {0, 0}));
  proteins.push_back(make_protein("P5", "XCD", {0, 0}));
  std::vector<s_motif*> wildcard = {motifs[3]};
  std::ostringstream se;
  tessorwind::write_se(se, wildcard, 1, proteins);
  EXPECT_EQ(lines_with(se.str(), "A.D"),
            (std::vector<std::string>{"P1\tTessorwind\tA.D\tT", "P4\tTessorwind\tA.D\tT"}));
}

// Every written motif reads back to its masks, from the NOA line and from the SE element column.
TEST(WriteReadBack, WrittenMotifsConvertToTheSameMasks) {
  std::mt19937 random(7);
  const residue_mask inner[] = {aa_mask_asx, aa_mask_glx, aa_mask_any};
  for (int trial = 0; trial < 500; ++trial) {
    const int length = 2 + static_cast<int>(random() % 7);
    std::vector<residue_mask> masks(length);
    for (int j = 0; j < length; ++j) {
      // r from 20 to 25 picks asx, glx or any, each for two values of r.
      const unsigned r = random() % 26;
      masks[j] = r < 20 ? (1u << r) : inner[r % 3];
      // Keeps the first and last positions from being "." by using glx there instead.
      if ((j == 0 || j == length - 1) && masks[j] == aa_mask_any) masks[j] = aa_mask_glx;
    }
    records<s_motif> written;
    written.push_back(new s_motif);
    written[0]->masks = masks;
    written[0]->length = length;
    records<tessorwind::s_protein> proteins;
    std::vector<residue_mask> carrier;
    // P's residues are the motif's own masks; the check below that exactly two rows hold "\tT"
    // (the NULL row and one carrier row) requires P to be written as a carrier.
    for (residue_mask m : masks) carrier.push_back(m);
    proteins.push_back(new tessorwind::s_protein);
    proteins[0]->name = "P";
    proteins[0]->residues = carrier;
    proteins[0]->length = length;

    std::ostringstream noa, se;
    tessorwind::write_noa(noa, written, 1);
    tessorwind::write_se(se, written, 1, proteins);
    std::istringstream noa_in(noa.str());
    std::string header, name, equals, type;
    std::getline(noa_in, header);
    // The NOA line reads as name, "=", type; the type word is handed to get_element_type below.
    noa_in >> name >> equals >> type;
    const std::vector<std::string> rows = lines_with(se.str(), "\tT");
    ASSERT_EQ(rows.size(), 2u);
    std::istringstream row(rows[1]);
    std::string protein, method, element, status;
    // The SE row splits on whitespace, and its motif column must equal the name written to NOA.
    row >> protein >> method >> element >> status;
    EXPECT_EQ(element, name);
    for (const std::string& text : {name, element}) {
      ::s_motif back;
      ASSERT_TRUE(convert_to_motif(back, text, get_element_type(type))) << text;
      EXPECT_EQ(back.masks, masks) << text;
      EXPECT_EQ(back.kind, element_pmotif);
    }
  }
}

}  // namespace
