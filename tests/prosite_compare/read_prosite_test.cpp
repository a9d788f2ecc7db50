/*
 * Tests the PROSITE hit reader, both through open_prosite_file on a fixture or temporary file and
 * through read_prosite on in-memory streams. Each test builds a calvendo_data, adds proteins with
 * add_protein, captures the console, and reads into the data's patterns, sequences and instances.
 * Results are flattened to text by hits_of and names_of and compared whole. instances is indexed
 * in step with sequences, so a hit belongs to the protein at the same index.
 */
#include "prosite_compare/read_prosite.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/open_read.h"
#include "support/test_support.h"
#include "tests/prosite_compare/fixtures.h"

namespace calvendo {

namespace {
// "protein/pattern:start..end " for every hit, proteins in array order.
std::string hits_of(const calvendo_data& d) {
  std::string text;
  // Positions are printed as stored, and every table shows them one below the file's numbers: the
  // line "P 1 2 PS1" becomes P/PS1:0..1.
  for (std::size_t i = 0; i < d.sequences.size(); ++i)
    for (const s_prosite_instance& h : d.instances[i])
      text += d.sequences[i]->name + "/" + h.prosite->name + ":" + std::to_string(h.start) + ".." +
              std::to_string(h.end) + " ";
  return text;
}
std::string names_of(const calvendo_data& d) {
  std::string text;
  for (const s_prosite* p : d.patterns) text += p->name + " ";
  return text;
}
}  // namespace

// Pattern hits end with a tab, profile hits carry five score fields; every line is one hit.
TEST(ReadProsite, PatternAndProfileLinesOfOnePffFile) {
  calvendo_data d;
  d.add_protein("ONE_HUMAN", std::string(70, 'A'));
  d.add_protein("TWO_HUMAN", std::string(40, 'A'));
  const std::string path = std::string(TEST_DATA_DIR) + "/prosite_compare/data/mixed.pff";
  cout_capture console;
  ASSERT_TRUE(open_prosite_file(path, d.patterns, d.sequences, d.instances, error_form::aborting));
  // Only the path and the protein name that matches no loaded protein are printed; the hits
  // themselves produce no console text.
  EXPECT_EQ(console.text(), "Reading prosite input file " + path + "...\nMISSING was not found.\n");
  // PS00008 names only a missing protein and is never created.
  EXPECT_EQ(names_of(d), "PS00001 PS50011 PS00004 PS00006 ");
  // Hits are grouped by protein in reading order. A repeated hit is kept twice, and a start past
  // its end (8..6) is kept as read.
  EXPECT_EQ(hits_of(d),
            "ONE_HUMAN/PS00001:2..5 ONE_HUMAN/PS50011:9..39 ONE_HUMAN/PS00001:2..5 ONE_HUMAN/PS00004:57..62 "
            "TWO_HUMAN/PS00004:0..3 TWO_HUMAN/PS50011:19..29 TWO_HUMAN/PS00006:8..6 ");
}

TEST(ReadProsite, LinesThatEndTheReadingOrAreRead) {
  struct row {
    const char* content;
    const char* patterns;
    const char* hits;
  };
  // Each row is read alone into a fresh data set holding only protein P. A line that does not
  // parse ends the reading: the hits before it stay and later valid lines are lost. Examples are
  // three fields, a non-integer position, or 2147483648, which does not fit an int; -2147483648
  // also ends the reading. Signs are accepted, and +3 -4 is stored as 2..-5.
  const row rows[] = {
      {"Sequence\tStart\tEnd\tPattern\nP 1 2 PS1\n", "", ""},  // header of words
      {"P\t1\t2\tPS1\t\r\nP\t3\t4\tPS2\t\r\n", "PS1 PS2 ", "P/PS1:0..1 P/PS2:2..3 "},
      {"\n  \t\nP 1 2 PS1", "PS1 ", "P/PS1:0..1 "},  // blank lines, no final line feed
      {"P 1 2\nP 3 4 PS1\n", "", ""},                // three fields
      {"P 1 2 PS1\nP x 4 PS2\nP 5 6 PS3\n", "PS1 ", "P/PS1:0..1 "},
      {"P 1 2 PS1\nP 3.5 4 PS2\n", "PS1 ", "P/PS1:0..1 "},
      {"P 1 2 PS1\nP 3 4x PS2\n", "PS1 ", "P/PS1:0..1 "},
      {"P +3 -4 PS1\nP 0 200 PS1\n", "PS1 ", "P/PS1:2..-5 P/PS1:-1..199 "},
      {"P 2147483647 1 PS1\nP 2147483648 1 PS2\n", "PS1 ", "P/PS1:2147483646..0 "},
      {"P -2147483648 1 PS1\n", "", ""},
      {"P - 1 PS1\n", "", ""},
  };
  for (const row& r : rows) {
    calvendo_data d;
    d.add_protein("P", "ACDEF");
    std::istringstream in(r.content);
    cout_capture console;
    const int count = read_prosite(in, d.sequences, d.instances, d.patterns);
    // The return value counts patterns, not hits.
    EXPECT_EQ(count, static_cast<int>(d.patterns.size())) << r.content;
    EXPECT_EQ(names_of(d), r.patterns) << r.content;
    EXPECT_EQ(hits_of(d), r.hits) << r.content;
    // A line that ends the reading prints nothing in any of these rows.
    EXPECT_EQ(console.text(), "") << r.content;
  }
}

TEST(ReadProsite, FullProteinStillCreatesPatternsAndWarnsPerHit) {
  calvendo_data d;
  d.add_protein("P", "ACDEF");
  d.add_protein("P", "ACDEF");  // a repeated name finds the first
  d.add_protein("Q", "ACDEF");
  std::string content;
  // P holds 1000 hits. Each later P line is refused with its own warning, yet PS2 is still created
  // as a pattern. Q's hit is stored normally.
  for (int i = 0; i < 1000; ++i) content += "P 1 2 PS1\n";
  content += "P 2 3 PS2\nP 2 3 PS1\nQ 4 5 PS3\n";
  std::istringstream in(content);
  cout_capture console;
  EXPECT_EQ(read_prosite(in, d.sequences, d.instances, d.patterns), 3);
  EXPECT_EQ(names_of(d), "PS1 PS2 PS3 ");
  EXPECT_EQ(console.text(), "WARNING: P has too many PROSITE matches.\nWARNING: P has too many PROSITE matches.\n");
  EXPECT_EQ(d.instances[0].size(), 1000u);
  EXPECT_TRUE(d.instances[1].empty());
  ASSERT_EQ(d.instances[2].size(), 1u);
  EXPECT_EQ(d.instances[2][0].prosite->name, "PS3");
}

TEST(ReadProsite, MissingFileTriesTabExtension) {
  temp_dir dir;
  // Only hits.tab exists, so opening "hits" succeeds through the added extension. The console
  // still names the path as it was given.
  write_file(dir.file("hits.tab"), "P 1 2 PS1\n");
  calvendo_data d;
  d.add_protein("P", "ACDEF");
  {
    cout_capture console;
    ASSERT_TRUE(open_prosite_file(dir.file("hits"), d.patterns, d.sequences, d.instances, error_form::aborting));
    EXPECT_EQ(console.text(), "Reading prosite input file " + dir.file("hits") + "...\n");
  }
  EXPECT_EQ(names_of(d), "PS1 ");
  cout_capture console;
  // When neither name exists, the error names the .tab form and the call returns false.
  EXPECT_FALSE(open_prosite_file(dir.file("none"), d.patterns, d.sequences, d.instances, error_form::aborting));
  EXPECT_EQ(console.text(), "ERROR: " + dir.file("none") + ".tab was not found. Program aborted.\n");
}

}  // namespace calvendo
