#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "prosite_compare/fake_prosite.h"
#include "prosite_compare/match_maker.h"
#include "support/test_support.h"
#include "tests/prosite_compare/fixtures.h"
#include "tests/prosite_compare/literal_overlap.h"

namespace calvendo {

namespace {
// The counts of the given elements, counted as one block.
std::vector<motif_counts> fast_counts(const calvendo_data& d, const std::vector<const s_element*>& elements) {
  const residue_index index(d.sequences);
  std::vector<residue_index::plan> plans;
  for (const s_element* e : elements) plans.push_back(e->motif ? index.make_plan(*e->motif) : residue_index::plan());
  std::vector<const residue_index::plan*> used;
  for (std::size_t b = 0; b < elements.size(); ++b) used.push_back(elements[b]->motif ? &plans[b] : nullptr);
  std::vector<motif_counts> counts;
  count_overlaps(index, used, hit_table(d.instances, d.patterns), d.patterns.size(), counts);
  return counts;
}

std::string matches_of(calvendo_data& d, const s_element& e, double cutoff) {
  std::ostringstream out;
  find_matches(out, e, fast_counts(d, {&e})[0], d.patterns, cutoff);
  return out.str();
}
}  // namespace

TEST(Overlap, WorkedExample) {
  calvendo_data d;
  d.add_protein("p", "AACDECDEAA");  // CDE at 2 and 5
  s_element* e = d.add_element("CDE");
  d.add_hit(0, d.add_pattern("PS1"), 4, 6);
  EXPECT_EQ(matches_of(d, *e, 1.0), "CDE\tPS1\t0.357143\t8/5/2/2\n");
  EXPECT_EQ(matches_of(d, *e, 0.35), "");
}

TEST(Overlap, WindowsOverlappedByOneHit) {
  struct row {
    const char* protein;
    const char* motif;
    int start, end;
    int overlaps;
  };
  const row rows[] = {
      {"AAA", "AAA", -1, 0, 1},                                          // ends at the window's first residue
      {"AAA", "AAA", 2, 4, 1},                                           // starts at its last residue
      {"AAA", "AAA", -2, -1, 0},                                         // ends one residue before it
      {"AAA", "AAA", 3, 5, 0},                                           // starts one residue after it
      {"AAAAAAAAAA", "AAA", 4, 4, 3},                                    // windows 2, 3 and 4
      {"AAAAAAAAAA", "AAA", 0, 0, 1},   {"AAAAAAAAAA", "AAA", 9, 9, 1},  // only the last window, 7
      {"AAAAAAAAAA", "AAA", 10, 12, 0},                                  // past the protein's end
      {"AAAAAAAAAA", "AAA", 5, 3, 1},                                    // start after end: window 3 only
      {"AAAAAAAAAA", "AAA", -3, 20, 8},                                  // every window
      {"AAAAAAAAAA", "", 4, 4, 2},                                       // no positions: windows 4 and 5 of 0..10
      {"AAAAAAAAAA", "", 4, 3, 1},                                       // an instance of such a motif
      {"AA", "AAA", 0, 1, 0},                                            // no window at all
  };
  for (const row& r : rows) {
    calvendo_data d;
    d.add_protein("p", r.protein);
    s_element* e = d.add_element(r.motif);
    d.add_hit(0, d.add_pattern("PS1"), r.start, r.end);
    const motif_counts c = fast_counts(d, {e})[0];
    EXPECT_EQ(c.overlaps[0], r.overlaps) << r.protein << " " << r.motif << " " << r.start << ".." << r.end;
    EXPECT_EQ(c.motif_overlaps[0], r.overlaps) << r.protein << " " << r.motif;
  }
}

TEST(Overlap, OwnOverlappingInstancesGiveKAboveKAndZeroTail) {
  calvendo_data d;
  d.add_protein("p", "AAAA");
  s_element* e = d.add_element("AA");
  cout_capture console;
  EXPECT_EQ(prosite_from_motifs(d.sequences, d.instances, d.patterns, d.elements), 1);
  EXPECT_EQ(matches_of(d, *e, 1e-300), "AA\tAA\t0\t3/7/3/7\n");
}

// With more overlaps than windows the mode of n and K can lie past the tail's last term; the
// term there (3) exceeds the cutoff while the tail itself (2) does not.
TEST(Overlap, TailPastTheSupportIsComparedWhole) {
  calvendo_data d;
  d.add_protein("p", "WA");
  s_element* e = d.add_element("W");
  s_prosite* pattern = d.add_pattern("PS1");
  d.add_hit(0, pattern, 0, 0);
  for (int i = 0; i < 3; ++i) d.add_hit(0, pattern, 1, 1);
  EXPECT_EQ(matches_of(d, *e, 2.5), "W\tPS1\t2\t2/4/1/1\n");
  EXPECT_EQ(matches_of(d, *e, 1.5), "");
}

TEST(Overlap, CutoffCountsEveryElementAndPattern) {
  // P = 1 / C(32, 2) = 0.00201613 against 0.005 / (elements x patterns).
  struct row {
    int other_elements, other_patterns;
    bool written;
  };
  for (const row& r : {row{0, 0, true}, row{2, 0, false}, row{0, 1, true}, row{0, 2, false}}) {
    calvendo_data d;
    d.add_protein("p", "WW" + std::string(30, 'A'));
    d.add_element("W");
    for (int i = 0; i < r.other_elements; ++i) d.add_element("C" + std::to_string(i), false);
    d.add_hit(0, d.add_pattern("PS1"), 0, 1);
    for (int i = 0; i < r.other_patterns; ++i) d.add_pattern("PS" + std::to_string(i + 2));
    std::ostringstream out;
    cout_capture console;
    write_matches(out, d.elements, d.sequences, d.instances, d.patterns);
    EXPECT_EQ(out.str(), r.written ? "W\tPS1\t0.00201613\t32/2/2/2\n" : "")
        << r.other_elements << " " << r.other_patterns;
  }
}

TEST(Overlap, ElementsWithoutMotifOrWindowsWriteNothingButAdvanceProgress) {
  calvendo_data d;
  d.add_protein("p", "ACD");
  d.add_element("ACDE");        // longer than every protein: N = 0
  d.add_element("ACD", false);  // no motif
  d.add_element("[CD]");
  d.add_hit(0, d.add_pattern("PS1"), 5, 6);  // overlaps nothing: n = k = 0, P = 1
  std::ostringstream out;
  cout_capture console;
  write_matches(out, d.elements, d.sequences, d.instances, d.patterns);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(console.text(), "33%...\n66%...\n100%...\n");
}

// Random proteins over a few letters (with X and B) that span several 64-bit words, motifs with
// wildcards, sets, empty masks and no positions, hits before, across and past the ends,
// reversed and overlapping.
TEST(Overlap, FastCountsEqualLiteralOnGeneratedInputs) {
  std::mt19937 random(20100417);
  const std::string letters = "ACDWACDAAXB";
  const std::vector<std::string> items = {"A", "C", "D", "W", ".", "[AC]", "[CDW]", "[]", "B", "A", "C"};
  auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int round = 0; round < 300; ++round) {
    calvendo_data d;
    const int proteins = draw(1, 6);
    for (int i = 0; i < proteins; ++i) {
      std::string text;
      for (int j = draw(0, 140); j > 0; --j) text += letters[draw(0, static_cast<int>(letters.size()) - 1)];
      d.add_protein("p" + std::to_string(i), text);
    }
    for (int i = draw(1, 4); i > 0; --i) d.add_pattern("PS" + std::to_string(i));
    for (int i = 0; i < proteins; ++i) {
      const int length = d.sequences[i]->length;
      for (int h = draw(0, 10); h > 0; --h) {
        const int start = draw(-5, length + 5);
        d.add_hit(i, d.patterns[draw(0, static_cast<int>(d.patterns.size()) - 1)], start, start + draw(-3, 8));
      }
    }
    // A block of motifs, one of them without a motif now and then.
    std::vector<const s_element*> block;
    for (int b = draw(1, 5); b > 0; --b) {
      std::string motif;
      for (int j = draw(0, 5); j > 0; --j) motif += items[draw(0, static_cast<int>(items.size()) - 1)];
      block.push_back(d.add_element(motif, draw(0, 9) != 0));
    }
    const std::vector<motif_counts> fast = fast_counts(d, block);
    for (std::size_t b = 0; b < block.size(); ++b) {
      const std::string& motif = block[b]->name;
      if (!block[b]->motif) {
        EXPECT_EQ(fast[b].windows, 0);
        EXPECT_EQ(fast[b].overlaps, std::vector<int>(d.patterns.size(), 0));
        continue;
      }
      const motif_counts literal = literal_count_overlaps(*block[b]->motif, d.sequences, d.instances, d.patterns);
      ASSERT_EQ(fast[b].windows, literal.windows) << "round " << round << " motif " << motif;
      ASSERT_EQ(fast[b].motif_windows, literal.motif_windows) << "round " << round << " motif " << motif;
      ASSERT_EQ(fast[b].overlaps, literal.overlaps) << "round " << round << " motif " << motif;
      ASSERT_EQ(fast[b].motif_overlaps, literal.motif_overlaps) << "round " << round << " motif " << motif;
    }
  }
}

// Instances made from the motifs equal the direct scan, the 1000-instance limit included.
TEST(Overlap, MotifInstancesEqualLiteralScan) {
  std::mt19937 random(7);
  calvendo_data d;
  for (int i = 0; i < 5; ++i) {
    std::string text;
    for (int j = 0; j < 400; ++j) text += "ACDW"[random() % 4];
    d.add_protein("p" + std::to_string(i), text);
  }
  d.add_protein("long", std::string(1100, 'A'));
  d.add_protein("short", "A");
  for (const char* motif : {"A", "C.D", "[CD]W", "", "AAA", "W.[AC]", "[]"}) d.add_element(motif);
  d.add_element("A.C", false);
  // Enough further motifs for several blocks, some of them filling the long protein again.
  const std::vector<std::string> items = {"A", "C", "D", "W", ".", "[AC]"};
  for (int e = 0; e < 150; ++e) {
    std::string motif;
    for (int j = 1 + static_cast<int>(random() % 3); j > 0; --j) motif += items[random() % items.size()];
    d.add_element(motif);
  }
  const std::size_t num_elements = d.elements.size();

  std::string fast_console;
  {
    cout_capture console;
    ASSERT_EQ(prosite_from_motifs(d.sequences, d.instances, d.patterns, d.elements), static_cast<int>(num_elements));
    fast_console = console.text();
  }
  prosite_instances literal(d.sequences.size());
  std::string literal_console = "Creating the PROSITE patterns from input motifs...\n";
  std::size_t last_percent = 0;
  for (std::size_t e = 0; e < num_elements; ++e) {
    ASSERT_EQ(d.patterns[e]->name, d.elements[e]->name);
    cout_capture console;
    if (d.elements[e]->motif) literal_motif_instances(*d.elements[e]->motif, d.patterns[e], d.sequences, literal);
    literal_console += console.text();
    if (100 * (e + 1) / num_elements > last_percent) {
      last_percent = 100 * (e + 1) / num_elements;
      literal_console += std::to_string(last_percent) + "%...\n";
    }
  }
  EXPECT_EQ(fast_console, literal_console);
  EXPECT_NE(fast_console.find("WARNING: long has too many motif instances."), std::string::npos);
  for (std::size_t i = 0; i < d.sequences.size(); ++i) {
    ASSERT_EQ(d.instances[i].size(), literal[i].size()) << d.sequences[i]->name;
    for (std::size_t h = 0; h < literal[i].size(); ++h) {
      EXPECT_EQ(d.instances[i][h].prosite, literal[i][h].prosite);
      EXPECT_EQ(d.instances[i][h].start, literal[i][h].start);
      EXPECT_EQ(d.instances[i][h].end, literal[i][h].end);
    }
  }
  // The motif without positions matches at every start 0..L, each instance ending before it starts.
  std::string empty_motif;
  for (const s_prosite_instance& h : d.instances[6])
    if (h.prosite == d.patterns[3]) empty_motif += std::to_string(h.start) + ".." + std::to_string(h.end) + " ";
  EXPECT_EQ(empty_motif, "0..-1 1..0 ");
}

// The whole table and its percentage lines, patterns made from the motifs so that lines exist.
TEST(Overlap, WholeTableEqualsLiteral) {
  std::mt19937 random(31);
  for (int round = 0; round < 2; ++round) {
    calvendo_data d;
    for (int i = 0; i < 12; ++i) {
      std::string text;
      for (int j = 20 + static_cast<int>(random() % 40); j > 0; --j) text += "ACDEFGHW"[random() % 8];
      d.add_protein("p" + std::to_string(i), text);
    }
    const std::vector<std::string> items = {"A", "C", "D", "W", ".", "[AC]", "[DEF]", "G", "H"};
    for (int e = 0; e < 70; ++e) {  // two blocks
      std::string motif;
      for (int j = 2 + static_cast<int>(random() % 3); j > 0; --j) motif += items[random() % items.size()];
      d.add_element(motif, e % 7 != 3);
    }
    std::ostringstream fast, literal;
    std::string fast_console, literal_console;
    {
      cout_capture console;
      prosite_from_motifs(d.sequences, d.instances, d.patterns, d.elements);
    }
    {
      cout_capture console;
      write_matches(fast, d.elements, d.sequences, d.instances, d.patterns);
      fast_console = console.text();
    }
    {
      cout_capture console;
      literal_write_matches(literal, d.elements, d.sequences, d.instances, d.patterns);
      literal_console = console.text();
    }
    EXPECT_EQ(fast.str(), literal.str()) << "round " << round;
    EXPECT_NE(fast.str(), "") << "round " << round;
    EXPECT_EQ(fast_console, literal_console) << "round " << round;
  }
}

}  // namespace calvendo
