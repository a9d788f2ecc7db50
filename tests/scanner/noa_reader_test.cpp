// Brastowel's NOA reader behind open_element_file.
#include <gtest/gtest.h>

#include <sstream>

#include "common/open_read.h"
#include "common/records.h"
#include "scanner/read_noa.h"
#include "sequence/misc.h"
#include "sequence/open_read.h"
#include "support/test_support.h"

namespace brastowel {

namespace {

// This header line yields no element: a line starting with '$' is skipped whole, even when it
// looks like a record.
const std::string lcl_header = "$SequenceElementType (class=java.lang.String)\n";

struct read_result {
  std::string console;
  int count;
};

// The returned count equals the number of elements read from this text.
read_result read(const std::string& text, records<s_element>& elements) {
  std::istringstream in(text);
  cout_capture capture;
  const int count = read_elements(in, elements);
  return {capture.text(), count};
}

// type is compared with the motif's kind as well, since every non-OTHER element's motif kind
// equals its type.
struct expected_element {
  std::string name;
  unsigned char type;
  std::vector<residue_mask> masks;  // empty with no motif
};

void expect_elements(const records<s_element>& elements, const std::vector<expected_element>& expected) {
  ASSERT_EQ(elements.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(elements[i]->name, expected[i].name) << i;
    EXPECT_EQ(elements[i]->type, expected[i].type) << i;
    // OTHER elements must carry no motif. The others must carry one whose length equals its mask
    // count.
    if (expected[i].type == element_other) {
      EXPECT_FALSE(elements[i]->motif) << i;
    } else {
      ASSERT_TRUE(elements[i]->motif) << i;
      EXPECT_EQ(elements[i]->motif->masks, expected[i].masks) << i;
      EXPECT_EQ(elements[i]->motif->length, static_cast<int>(expected[i].masks.size())) << i;
      EXPECT_EQ(elements[i]->motif->kind, expected[i].type) << i;
    }
  }
}

TEST(read_elements, reads_the_discovery_output_with_repeats_spread_records_and_comments) {
  records<s_element> elements;
  // Repeated records stay as separate elements. A record may be spread over three lines, and tabs,
  // extra spaces and a carriage return around tokens are ignored. The last record needs no final
  // line feed.
  const read_result r = read(lcl_header +
                                 "A.[ST] = PMOTIF\n"
                                 "A.[ST] = PMOTIF\n"
                                 "$comment = PMOTIF anything\n"
                                 "[AC]GU\n=\n3'MOTIF\n"
                                 "\tACGU  =  5'MOTIF\r\n"
                                 "K = OTHER\n"
                                 "W = PMOTIF",  // no line feed at the end
                             elements);
  EXPECT_EQ(r.console, "");
  EXPECT_EQ(r.count, 6);
  // '.' becomes the any mask, and a bracketed set becomes a single position.
  expect_elements(elements, {{"A.[ST]", element_pmotif, {1, aa_mask_any, 98304}},
                             {"A.[ST]", element_pmotif, {1, aa_mask_any, 98304}},
                             {"[AC]GU", element_3motif, {10, 4, 1}},
                             {"ACGU", element_5motif, {8, 2, 4, 1}},
                             {"K", element_other, {}},
                             {"W", element_pmotif, {code_aa('W')}}});
}

TEST(read_elements, type_words_must_match_exactly) {
  records<s_element> elements;
  // Only the exact upper-case words give a motif. Lower case, mixed case or a trailing comma makes
  // the element OTHER, without a warning.
  read("A = pmotif\nA = PMotif\nA = PMOTIF,\nA = 5'motif\nA = 3'MOTIF\n", elements);
  expect_elements(elements, {{"A", element_other, {}},
                             {"A", element_other, {}},
                             {"A", element_other, {}},
                             {"A", element_other, {}},
                             {"A", element_3motif, {8}}});
}

TEST(read_elements, failed_conversion_turns_the_element_into_other) {
  records<s_element> elements;
  // A motif that fails to convert prints two warnings. The element is kept as OTHER with no motif,
  // and reading goes on to the next record.
  const read_result r = read("A[[S]T = PMOTIF\nA]S = 5'MOTIF\nMK = PMOTIF\n", elements);
  EXPECT_EQ(r.console,
            "WARNING: Motif A[[S]T does not have the correct format. Motif will not be converted.\n"
            "WARNING: Element A[[S]T could not be converted to motif. Type will be changed to OTHER.\n"
            "WARNING: Motif A]S does not have the correct format. Motif will not be converted.\n"
            "WARNING: Element A]S could not be converted to motif. Type will be changed to OTHER.\n");
  expect_elements(elements,
                  {{"A[[S]T", element_other, {}}, {"A]S", element_other, {}}, {"MK", element_pmotif, {4096, 2048}}});
}

TEST(read_elements, ends_of_reading) {
  const std::string format = "WARNING: Incorrect file format. Reading terminated.\n";
  struct end_case {
    std::string text;
    std::vector<expected_element> elements;
    std::string console;
  };
  // Tokens are taken as name, "=", type regardless of line breaks, so a fourth token on a line
  // starts the next record. A lone name followed by a line feed is a format error, while one at
  // the very end of the text is dropped silently. A name with "=" but no type at the end becomes
  // OTHER. Header-only and empty texts give no elements and no warnings.
  const std::vector<end_case> cases = {
      // A fourth token becomes the next name, whose second token is not "=".
      {"A = PMOTIF C\nD = PMOTIF\nE = PMOTIF\n", {{"A", element_pmotif, {1}}}, format},
      {"A = PMOTIF\nC : PMOTIF\nD = PMOTIF\n", {{"A", element_pmotif, {1}}}, format},
      {"A = PMOTIF\nC\n", {{"A", element_pmotif, {1}}}, format},
      {"A = PMOTIF\nC =", {{"A", element_pmotif, {1}}, {"C", element_other, {}}}, ""},
      {"A = PMOTIF\nC", {{"A", element_pmotif, {1}}}, ""},  // a lone token at the very end
      {lcl_header, {}, ""},
      {"", {}, ""},
  };
  for (const end_case& c : cases) {
    records<s_element> elements;
    const read_result r = read(c.text, elements);
    EXPECT_EQ(r.console, c.console) << c.text;
    EXPECT_EQ(r.count, static_cast<int>(c.elements.size())) << c.text;
    expect_elements(elements, c.elements);
  }
}

TEST(open_element_file, appends_and_reports_the_given_name) {
  temp_dir dir;
  write_file(dir.file("m.noa"), lcl_header + "MK = PMOTIF\n");
  records<s_element> elements;
  {
    cout_capture capture;
    // The name without extension finds m.noa, the console reports the name as given, and the
    // element read is appended to the array.
    EXPECT_TRUE(open_element_file(dir.file("m"), elements, read_elements, error_form::aborting));
    EXPECT_EQ(capture.text(), "Reading element input file " + dir.file("m") + "...\n");
  }
  EXPECT_EQ(elements.size(), 1u);
  cout_capture capture;
  EXPECT_FALSE(open_element_file(dir.file("none"), elements, read_elements, error_form::aborting));
  // A missing file is looked up as none.noa, reported as an error, and the call returns false.
  EXPECT_EQ(capture.text(), "ERROR: " + dir.file("none") + ".noa was not found. Program aborted.\n");
}

}  // namespace

}  // namespace brastowel
