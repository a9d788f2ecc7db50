/*
 * Feeds .se text through open_elements and read_elements and checks the console messages, the
 * return value and the protein and element records built. Reading takes two passes, the first
 * counting expected elements. Each format error shown prints its message followed by the
 * empty-file error, and the read returns 0.
 */
#include "classifier/open_elements.h"

#include <gtest/gtest.h>

#include <sstream>

#include "classifier/read_elements.h"
#include "common/records.h"
#include "support/test_support.h"

namespace lumiquex {

namespace {

struct reading {
  int result = 0;
  std::string console;
  records<s_protein> proteins;
  records<s_element> elements;
};

// The text goes through a real file in a temporary directory, and all console output of the read
// is captured.
void read_text(reading& r, const std::string& text) {
  temp_dir dir;
  write_file(dir.file("in.se"), text);
  cout_capture out;
  r.result = open_elements(dir.file("in.se"), r.proteins, r.elements, error_form::plain);
  r.console = out.text();
}

const std::string header = "$Protein\tMethod\tMotif\tStatus\n";
const std::string empty_error = "ERROR: The file is empty or of incorrect format.\n";
const std::string start = "Reading proteins and their associated elements...\n";

}  // namespace

TEST(SEReader, FormatErrors) {
  struct row {
    std::string text, console;
  };
  // A line feed after the first or second field gives Unexpected EOL. Anything but a bare line
  // feed right after the status, including a carriage return, a blank or end of file, gives
  // Expected EOL not found. A row whose status is not T counts no element.
  const row rows[] = {
      {header, start + "0 elements are expected.\n" + empty_error},
      {"", start + "0 elements are expected.\n" + empty_error},
      {header + "p1\tT\tNULL\tF\n", start + "0 elements are expected.\n" + empty_error},
      {header + "p1\nx\tNULL\tT\n", start + "Unexpected EOL\n" + empty_error},
      {header + "p1\tT\nNULL\tT\n", start + "Unexpected EOL\n" + empty_error},
      {header + "p1\tT\tNULL\nT\n", start + empty_error},
      {header + "p1\tT\tNULL\tTRUE\n", start + "Expected EOL not found\n" + empty_error},
      {header + "p1\tT\tNULL\tT\r\n", start + "Expected EOL not found\n" + empty_error},
      {header + "p1\tT\tNULL\tT \n", start + "Expected EOL not found\n" + empty_error},
      {header + "p1\tT\tNULL\tT", start + "Expected EOL not found\n" + empty_error},
      {header + "p1\tT\tNULL", start + "Expected EOL not found\n" + empty_error},
      {header + "p1\tT", start + "Expected EOL not found\n" + empty_error},
      // A comment of a single word is a row broken after its first token.
      {"#\n" + header, start + "Unexpected EOL\n" + empty_error},
      // Valid rows before the broken one do not save the file.
      {header + "p1\tT\tNULL\tT\np2\tT\tNULL\tT\tx\n", start + "Expected EOL not found\n" + empty_error},
  };
  for (const row& r : rows) {
    reading got;
    read_text(got, r.text);
    EXPECT_EQ(got.result, 0) << r.text;
    EXPECT_EQ(got.console, r.console) << r.text;
  }
}

// Blank lines, # comments and $ lines are skipped wherever they appear, and spaces separate tokens
// as tabs do. Records follow the order of the first T rows, so p3, with only an F row, gets none,
// and a repeated protein-element pair counts once.
TEST(SEReader, RowsCommentsAndRepeatedPairs) {
  reading r;
  // clang-format off
  read_text(r, header +
                   "p1\tTessorwind\tNULL\tT\n"
                   "\n"
                   "p2 Tessorwind    NULL\tT\n"
                   "# a comment line\tof several words\n"
                   "p3\tBrastowel\tNULL\tF\n"          // not T: creates nothing
                   "p2\tPMOTIF\tK.R\tT\n"
                   "p2\tPMOTIF\tK.R\tT\n"               // repeated pair counts once
                   "p1\tPMOTIF\t \n[ST]P\tT\n"          // a line feed after a blank does not end the row
                   "$late header\n"
                   "p4\tPMOTIF\tK.R\tT\n"
                   "dangling");                         // a last lone token is dropped
  // clang-format on
  ASSERT_EQ(r.result, 1) << r.console;
  // The first pass counts three distinct elements, and the summary ends with an empty line.
  EXPECT_EQ(r.console, start + "3 elements are expected.\n3 proteins and 3 elements were read.\n\n");
  struct expected {
    std::string name;
    std::vector<unsigned char> flags;
  };
  const expected proteins[] = {{"p1", {1, 0, 1}}, {"p2", {1, 1, 0}}, {"p4", {0, 1, 0}}};
  ASSERT_EQ(r.proteins.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const s_protein& p = *r.proteins[i];
    EXPECT_EQ(p.name, proteins[i].name);
    EXPECT_EQ(p.has_element, proteins[i].flags);
    EXPECT_EQ(p.num_elements, proteins[i].flags[0] + proteins[i].flags[1] + proteins[i].flags[2]);
    EXPECT_TRUE(p.ratios.empty());  // sized by the classifier that fills them
    EXPECT_EQ(p.likelihood, 1.0);
    EXPECT_EQ(p.membership.size(), 0u);
  }
  const std::vector<std::string> names = {"NULL", "K.R", "[ST]P"};
  // num_proteins counts distinct carriers: NULL in p1 and p2, K.R in p2 and p4, [ST]P in p1 only.
  const int carriers[] = {2, 2, 1};
  for (std::size_t e = 0; e < 3; ++e) {
    EXPECT_EQ(r.elements[e]->name, names[e]);
    EXPECT_EQ(r.elements[e]->num_proteins, carriers[e]);
  }
}

// Rows of another method are dropped in both passes: p1's Brastowel row neither adds NULL to p1
// nor counts it, so NULL comes second and has one carrier.
TEST(SEReader, MethodFilterAppliesToBothPasses) {
  std::istringstream in(header + "p1\tBrastowel\tNULL\tT\np1\tPMOTIF\tK.R\tT\np2\tPMOTIF\tNULL\tT\n");
  records<s_protein> proteins;
  records<s_element> elements;
  const std::string method = "PMOTIF";
  cout_capture out;
  ASSERT_TRUE(read_elements(in, proteins, elements, &method));
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0]->name, "K.R");
  EXPECT_EQ(elements[1]->name, "NULL");
  EXPECT_EQ(elements[1]->num_proteins, 1);
  ASSERT_EQ(proteins.size(), 2u);
  EXPECT_EQ(proteins[0]->has_element, (std::vector<unsigned char>{1, 0}));
}

TEST(SEReader, ElementAndProteinLimits) {
  // 10001 element names: the last one ends the first pass, yet rows after it with known
  // elements still create proteins.
  std::string text = header;
  // This writes max_elements + 1 distinct names, one over the limit the warning reports as 10000.
  for (int e = 0; e <= max_elements; ++e) text += "p0\tT\tm" + std::to_string(e) + "\tT\n";
  text += "late\tT\tm5\tT\n";
  {
    reading r;
    read_text(r, text);
    ASSERT_EQ(r.result, 1);
    EXPECT_EQ(r.console, start + "WARNING: More than the allowed 10000 elements were in the file. Some elements will "
                                 "be ignored.\n10000 elements are expected.\n2 proteins and 10000 elements were read.\n\n");
    EXPECT_EQ(r.proteins[1]->name, "late");
    // The name past the limit is dropped, so p0 carries exactly max_elements.
    EXPECT_EQ(r.proteins[0]->num_elements, max_elements);
  }
  text = header;
  // This writes max_records + 2 proteins, and q7's later row adds K to a protein kept before the
  // limit.
  for (int i = 0; i <= max_records + 1; ++i) text += "q" + std::to_string(i) + "\tT\tNULL\tT\n";
  text += "q7\tT\tK\tT\n";
  {
    reading r;
    read_text(r, text);
    ASSERT_EQ(r.result, 1);
    EXPECT_EQ(r.console, start + "2 elements are expected.\nWARNING: More than the allowed 100000 proteins were in the "
                                 "file. Some proteins will be ignored.\n100000 proteins and 2 elements were read.\n\n");
    // Only the kept proteins count as carriers of NULL.
    EXPECT_EQ(r.elements[0]->num_proteins, max_records);
    EXPECT_EQ(r.proteins[7]->num_elements, 2);
  }
}

}  // namespace lumiquex
