#include "discovery/calculations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records.h"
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

void search(const std::vector<protein_text>& input, int window, int mininf, int only, run& r,
            int max_motifs = 100000, double q = 1.0) {
  records<tessorwind::s_protein> proteins;
  for (std::size_t i = 0; i < input.size(); ++i)
    proteins.push_back(make_protein("p" + std::to_string(i), input[i].residues, input[i].membership));
  set_gold_standard(proteins);
  const int categories = static_cast<int>(input[0].membership.size());
  cout_capture capture;
  tessorwind::search_settings settings;
  settings.window = window;
  settings.mininf = mininf;
  settings.max_motifs = max_motifs;
  settings.q_cutoff = q;
  settings.only = only;
  r.reported = tessorwind::find_enriched_motifs(proteins, categories, settings, r.motifs);
  r.console = capture.text();
}

TEST(Candidates, DefaultsGiveSixteenMasksPerStart) {
  run r;
  search({{"ACDEFG", {2}}, {"KLMNPQ", {0}}}, 6, 4, -1, r);
  const std::vector<std::string> expected = {
      "ACDE",   "CDEF",   "DEFG",                                                      // length 4, mask 0
      "ACDEF",  "CDEFG",  "A.DEF",  "C.EFG",  "AC.EF",  "CD.FG",  "ACD.F", "CDE.G",  // length 5
      "ACDEFG", "A.DEFG", "AC.EFG", "A..EFG", "ACD.FG", "A.D.FG", "AC..FG", "ACDE.G", "A.DE.G",
      "AC.E.G", "ACD..G"};  // length 6: masks 0 2 4 6 8 10 12 16 18 20 24
  EXPECT_EQ(added_motifs(r.console), expected);
  // Every result enters a list with room, p = 1.0 or not.
  EXPECT_EQ(r.motifs.size(), expected.size());
  EXPECT_NE(r.console.find("ACDE (category #0) was added to the list (p=0.5). 1/0/0/1\n"), std::string::npos);
}

TEST(Candidates, RejectionRules) {
  struct rejection_case {
    const char* what;
    std::vector<protein_text> proteins;
    int window, mininf;
    std::vector<std::string> expected;
  };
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
  for (const rejection_case& c : cases) {
    run r;
    search(c.proteins, c.window, c.mininf, -1, r);
    EXPECT_EQ(added_motifs(r.console), c.expected) << c.what;
  }
}

TEST(Candidates, XDuplicatesAreSeparateTestsWithEqualP) {
  run r;
  search({{"ACXEF", {2}}, {"KLMNP", {0}}}, 5, 4, -1, r);
  ASSERT_EQ(r.motifs.size(), 2u);
  EXPECT_EQ(r.motifs[0]->p, r.motifs[1]->p);
  EXPECT_EQ(r.motifs[0]->q, 2 * r.motifs[0]->p);  // two tests
}

TEST(Candidates, OnlyTestsOneCategoryAndSeedsItsPositives) {
  run r;
  // Protein 0 is positive in category 0 only and is never a seed with -only 1.
  search({{"ACDE", {2, 0}}, {"KLMP", {0, 2}}, {"ACDE", {0, 0}}}, 4, 4, 1, r);
  EXPECT_EQ(added_motifs(r.console), std::vector<std::string>{"KLMP"});
  EXPECT_NE(r.console.find("(category #1)"), std::string::npos);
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
  ASSERT_EQ(tessorwind::cut_by_q_value(motifs, 10, 0.015), 2);
  EXPECT_GT(motifs[0]->q, 0.015);
}

}  // namespace
