/*
 * Tests the motif search, its settings check and the q-value cut. Each case builds proteins in
 * memory from residue letters and category codes, runs the search with cout captured, and compares
 * the "was added to the list" lines, the kept list and the returned count against hand-worked
 * expectations. The candidate order expected is length, then mask, then start in the seed. The q
 * values checked are tests × p / rank.
 */
#include "discovery/calculations.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/records.h"
#include "discovery/command_line.h"
#include "fixture.h"
#include "support/test_support.h"

namespace {

struct protein_text {
  std::string residues;
  std::vector<signed char> membership;
};

struct run {
  std::string console;
  int reported = 0;
  records<tessorwind::s_motif> motifs;
};

// Fills r with the console text, the count find_enriched_motifs returns and the motifs it kept.
// Proteins are named p0, p1… in input order.
void search_with(const std::vector<protein_text>& input, const tessorwind::search_settings& settings, run& r) {
  records<tessorwind::s_protein> proteins;
  for (std::size_t i = 0; i < input.size(); ++i)
    proteins.push_back(make_protein("p" + std::to_string(i), input[i].residues, input[i].membership));
  set_gold_standard(proteins);
  // The category count comes from the first protein, so input must be non-empty and every
  // membership vector must have that length.
  const int categories = static_cast<int>(input[0].membership.size());
  cout_capture capture;
  r.reported = tessorwind::find_enriched_motifs(proteins, categories, settings, r.motifs);
  r.console = capture.text();
}

// The -1 passed as only by the tests below searches every category. A q of 1.0 lets the returned
// count cover every kept motif whose q stays at or below 1.
void search(const std::vector<protein_text>& input, int window, int mininf, int only, run& r,
            int max_motifs = 100000, double q = 1.0) {
  tessorwind::search_settings settings;
  settings.window = window;
  settings.mininf = mininf;
  settings.max_motifs = max_motifs;
  settings.q_cutoff = q;
  settings.only = only;
  search_with(input, settings, r);
}

// valid_search is usable in a constant expression, so the default settings are checked at compile
// time.
static_assert(tessorwind::valid_search(tessorwind::search_settings{}), "the default settings make a valid search");

TEST(Settings, DefaultsAreTheProgramsAndSearch) {
  tessorwind::tessorwind_parameters p;
  {
    cout_capture quiet;
    ASSERT_EQ(tessorwind::get_command_line_parameters("-fasta p.fasta -cat c.tab -out run ", p), 1);
  }
  const tessorwind::search_settings defaults;
  EXPECT_EQ(defaults.window, p.window);
  EXPECT_EQ(defaults.mininf, p.mininf);
  EXPECT_EQ(defaults.q_cutoff, p.q);
  EXPECT_EQ(defaults.max_motifs, max_records);
  // A negative only means no single category is picked.
  EXPECT_LT(defaults.only, 0);
  // Under the sanitizers a search with settings it cannot take stops at a shift or an index.
  run r;
  tessorwind::search_settings every_result;
  every_result.q_cutoff = 1.0;
  search_with({{"ACDEFG", {2}}, {"KLMNPQ", {0}}}, every_result, r);
  // Every one of the 22 candidates has p = 0.5 with 22 tests, so rank 22 has q = 22 × 0.5 / 22 =
  // 0.5, which is within the cutoff of 1.0, and all 22 are reported.
  EXPECT_EQ(added_motifs(r.console).size(), 22u);  // window 6, at least 4 fixed
  EXPECT_EQ(r.reported, 22);
}

// Each bad setting must throw std::invalid_argument with nothing printed and nothing added to the
// list.
TEST(Settings, OutOfRangeIsRefusedBeforeAnyWork) {
  struct settings_case {
    const char* what;
    int window, mininf, max_motifs, only;
    bool valid;
  };
  const std::vector<settings_case> cases = {
      {"all zero", 0, 0, 0, -1, false},
      {"mininf below 2", 6, 1, 10, -1, false},
      {"mininf above window", 4, 5, 10, -1, false},
      {"window above 8", 9, 4, 10, -1, false},
      {"an empty list", 6, 4, 0, -1, false},
      {"a list longer than the record arrays", 6, 4, max_records + 1, -1, false},
      {"only past the categories", 6, 4, 10, 1, true},
      {"the shortest motifs", 2, 2, 1, 0, true},
      {"the longest motifs", 8, 8, max_records, -1, true},
  };
  records<tessorwind::s_protein> proteins;
  proteins.push_back(make_protein("p0", "ACDEFGHI", {2}));
  proteins.push_back(make_protein("p1", "KLMNPQRS", {0}));
  set_gold_standard(proteins);
  for (const settings_case& c : cases) {
    tessorwind::search_settings settings;
    settings.window = c.window;
    settings.mininf = c.mininf;
    settings.max_motifs = c.max_motifs;
    settings.only = c.only;
    EXPECT_EQ(tessorwind::valid_search(settings), c.valid) << c.what;
    records<tessorwind::s_motif> motifs;
    cout_capture capture;
    // "only past the categories" passes valid_search, which does not see the category count. The
    // search itself must still throw, because only 1 is out of range for one category.
    if (c.valid && c.only < 1) {
      tessorwind::find_enriched_motifs(proteins, 1, settings, motifs);
      EXPECT_FALSE(motifs.empty()) << c.what;
    } else {
      EXPECT_THROW(tessorwind::find_enriched_motifs(proteins, 1, settings, motifs), std::invalid_argument) << c.what;
      EXPECT_EQ(capture.text(), "") << c.what;
      EXPECT_TRUE(motifs.empty()) << c.what;
    }
  }
}

TEST(Candidates, DefaultsGiveSixteenMasksPerStart) {
  run r;
  // Window 6 with at least 4 informative positions gives lengths 4 to 6. Lengths 4, 5 and 6 yield
  // 3, 8 and 11 candidates, 22 in all.
  search({{"ACDEFG", {2}}, {"KLMNPQ", {0}}}, 6, 4, -1, r);
  // clang-format off
  const std::vector<std::string> expected = {
      "ACDE",   "CDEF",   "DEFG",                                                      // length 4, mask 0
      "ACDEF",  "CDEFG",  "A.DEF",  "C.EFG",  "AC.EF",  "CD.FG",  "ACD.F", "CDE.G",  // length 5
      "ACDEFG", "A.DEFG", "AC.EFG", "A..EFG", "ACD.FG", "A.D.FG", "AC..FG", "ACDE.G", "A.DE.G",
      "AC.E.G", "ACD..G"};  // length 6: masks 0 2 4 6 8 10 12 16 18 20 24
  // clang-format on
  EXPECT_EQ(added_motifs(r.console), expected);
  // Every result enters a list with room, p = 1.0 or not.
  EXPECT_EQ(r.motifs.size(), expected.size());
  // The four numbers are table[0][0]/[0][1]/[1][0]/[1][1], indexed by motif present, then
  // positive. One negative protein lacks the motif and one positive carries it.
  EXPECT_NE(r.console.find("ACDE (category #0) was added to the list (p=0.5). 1/0/0/1\n"), std::string::npos);
}

TEST(Candidates, RejectionRules) {
  struct rejection_case {
    const char* what;
    std::vector<protein_text> proteins;
    int window, mininf;
    std::vector<std::string> expected;
  };
  // clang-format off
  const std::vector<rejection_case> cases = {
      {"an inner X is a wildcard, and the candidate comes with and without its mask bit",
       {{"ACXEF", {2}}, {"KLMNP", {0}}}, 5, 4, {"AC.EF", "AC.EF"}},
      {"X at either end rejects", {{"XACDEX", {2}}, {"KLMNP", {0}}}, 4, 4, {"ACDE"}},
      {"a candidate counts at its first start in the seed only",
       {{"ACDEACDE", {2}}, {"KLMNP", {0}}}, 4, 4, {"ACDE", "CDEA", "DEAC", "EACD"}},
      {"B at a later start matches the N of an earlier start",
       {{"ANCDABCD", {2}}, {"KLMNP", {0}}}, 4, 4, {"ANCD", "NCDA", "CDA[ND]", "DA[ND]C"}},
      {"an earlier positive with N carries the later seed's B: tested already",
       {{"ANCD", {2}}, {"ABCD", {2}}, {"KLMP", {0}}}, 4, 4, {"ANCD"}},
      {"an earlier B does not carry the later seed's N",
       {{"ABCD", {2}}, {"ANCD", {2}}, {"KLMP", {0}}}, 4, 4, {"A[ND]CD", "ANCD"}},
      {"an earlier positive with E carries the later seed's Z", {{"QE", {2}}, {"QZ", {2}}}, 2, 2, {"QE"}},
      {"an earlier carrier negative in the category does not count",
       {{"ACDE", {0}}, {"ACDE", {2}}}, 4, 4, {"ACDE"}},
      {"too few informative positions", {{"AXXD", {2}}, {"ACDE", {0}}}, 4, 3, {}},
  };
  // clang-format on
  for (const rejection_case& c : cases) {
    run r;
    // Every category, default list size, and q cutoff 1.0.
    search(c.proteins, c.window, c.mininf, -1, r);
    EXPECT_EQ(added_motifs(r.console), c.expected) << c.what;
  }
}

TEST(Candidates, XDuplicatesAreSeparateTestsWithEqualP) {
  run r;
  search({{"ACXEF", {2}}, {"KLMNP", {0}}}, 5, 4, -1, r);
  ASSERT_EQ(r.motifs.size(), 2u);
  EXPECT_EQ(r.motifs[0]->p, r.motifs[1]->p);
  // Rank 1 of 2 tests gives q = 2 × p / 1.
  EXPECT_EQ(r.motifs[0]->q, 2 * r.motifs[0]->p);  // two tests
}

TEST(Candidates, OnlyTestsOneCategoryAndSeedsItsPositives) {
  run r;
  // Protein 0 is positive in category 0 only and is never a seed with -only 1.
  search({{"ACDE", {2, 0}}, {"KLMP", {0, 2}}, {"ACDE", {0, 0}}}, 4, 4, 1, r);
  EXPECT_EQ(added_motifs(r.console), std::vector<std::string>{"KLMP"});
  EXPECT_NE(r.console.find("(category #1)"), std::string::npos);
  // One test at rank 1, so q = p.
  EXPECT_EQ(r.motifs[0]->q, r.motifs[0]->p);
}

TEST(Progress, PercentLinesRiseAndSkipZero) {
  struct progress_case {
    std::vector<protein_text> proteins;
    std::vector<std::string> expected;
  };
  const std::vector<progress_case> cases = {
      {{{"ACDE", {2}}, {"ACDE", {2}}, {"ACDE", {2}}}, {"33%...", "66%...", "100%..."}},
      {{{"ACDE", {2}}, {"ACDE", {2}}, {"ACDE", {0}}}, {"33%...", "66%..."}},
      {{{"ACDE", {0}}, {"ACDE", {-2}}, {"ACDE", {2}}}, {"100%..."}},
  };
  for (const progress_case& c : cases) {
    run r;
    search(c.proteins, 4, 4, -1, r);
    EXPECT_EQ(lines_with(r.console, "%..."), c.expected);
  }
}

TEST(Cut, LargestRankAtOrBelowTheCutoff) {
  struct cut_case {
    std::vector<double> p;
    std::int64_t tests;
    double cutoff;
    int expected;
  };
  // Case one: q values are 0.005, 0.005, 0.0133 and 0.05, so rank 2 is the largest at or below
  // 0.01.
  const std::vector<cut_case> cases = {
      {{0.0005, 0.001, 0.004, 0.02}, 10, 0.01, 2},
      {{0.002, 0.0025, 0.0027}, 10, 0.01, 3},  // ranks 1 and 2 pass with q above the cutoff
      {{0.5, 0.6}, 10, 0.01, 0},
      {{}, 10, 0.01, 0},
      {{1e-12}, std::int64_t(1) << 40, 2.0, 1},  // a count beyond 32 bits
  };
  for (const cut_case& c : cases) {
    records<tessorwind::s_motif> motifs;
    for (double p : c.p) {
      motifs.push_back(new tessorwind::s_motif);
      motifs.back()->p = p;
    }
    EXPECT_EQ(tessorwind::cut_by_q_value(motifs, c.tests, c.cutoff), c.expected);
    for (std::size_t j = 0; j < c.p.size(); ++j)
      EXPECT_EQ(motifs[j]->q, static_cast<double>(c.tests) * c.p[j] / static_cast<double>(j + 1));
  }
  records<tessorwind::s_motif> motifs;
  motifs.push_back(new tessorwind::s_motif);
  motifs[0]->p = 0.002;
  motifs.push_back(new tessorwind::s_motif);
  motifs[1]->p = 0.0028;
  // Rank 1 has q = 0.02 and rank 2 has q = 10 × 0.0028 / 2 = 0.014. The cut keeps both, although
  // rank 1 alone exceeds 0.015.
  ASSERT_EQ(tessorwind::cut_by_q_value(motifs, 10, 0.015), 2);
  EXPECT_GT(motifs[0]->q, 0.015);
}

}  // namespace
