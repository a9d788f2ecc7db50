/*
 * Tests the writers of classifier results: the status word for each membership code, the
 * predictions list cut at a requested precision, the ROC block, the rejection notices, the
 * likelihood table and the classifier block. rank builds a one-category world from named scores
 * and runs count_fps, so every writer sees the proteins as training leaves them. The shared walk
 * list mixes positives, negatives and codes below 0, so the cutoff and the counts can be traced by
 * hand.
 */
#include "classifier/write.h"

#include <gtest/gtest.h>

#include <sstream>

#include "classifier/ROC.h"
#include "common/frame.h"
#include "common/hypergeometric.h"
#include "support/test_support.h"
#include "world.h"

namespace lumiquex {

namespace {

// One protein for rank: its name, its code in the single category and its final likelihood.
struct scored {
  std::string name;
  signed char code;
  double likelihood;
};

// One category "c"; the proteins are ranked and counted as the training leaves them.
void rank(world& w, const std::vector<scored>& proteins) {
  // No element flags are given, which matches the zero elements named next.
  for (const scored& s : proteins) add_protein(w, s.name, {s.code}, "")->likelihood = s.likelihood;
  name_records(w, 0, 1);
  w.categories[0]->name = "c";
  count_fps(w.proteins, 0);
}

// Precisions 1, 2/3, 3/4 and 4/5 at the first four positives, 5/10 at the fifth; codes below 0
// never count.
// clang-format off
const std::vector<scored> walk = {
    {"Z", -1, 10}, {"A", 2, 9},   {"B", -2, 8.5}, {"C", 0, 8},   {"D", 1, 7},   {"E", -1, 6.8},
    {"F", 2, 6.5}, {"G", -3, 6.3}, {"H", 2, 6.2}, {"I1", 0, 5},  {"I2", 0, 4.5}, {"I3", 0, 4},
    {"I4", 0, 3.5}, {"J", 2, 3},  {"K1", 0, 2},  {"K2", 0, 1},  {"K3", 0, 0.5}, {"K4", 0, 0.25}};
// clang-format on

}  // namespace

TEST(Writers, StatusWords) {
  const std::pair<signed char, const char*> rows[] = {{2, "TP"}, {1, "TP"},  {-2, "TP"},
                                                      {0, "FP"}, {-3, "FP"}, {-1, "UNKNOWN"}};
  for (const auto& r : rows) EXPECT_STREQ(status_word(r.first), r.second) << int(r.first);
}

TEST(Writers, CutoffWalkKeepsTheLowestPositiveReachingThePrecision) {
  world w;
  rank(w, walk);
  std::ostringstream out;
  cout_capture console;
  // The cut is the index of the last protein written. That is H, the lowest positive whose
  // precision (4/5) still reaches 0.7, since J's 5/10 falls short.
  const int cut = write_predictions(out, w.proteins, w.categories, 0, 0.7);
  EXPECT_EQ(console.text(), "");
  ASSERT_LT(cut, static_cast<int>(w.proteins.size()));
  EXPECT_EQ(w.proteins[static_cast<std::size_t>(cut)]->name, "H");
  // 4 of the 5 positives among the first 5 of 14 training proteins.
  const std::string p = format_double(cumhyper(4, 5, 5, 14));
  // clang-format off
  EXPECT_EQ(out.str(),
            "Z\tc\tUNKNOWN\t10\tnan\t" + p + "\n" +
            "A\tc\tTP\t9\t1\t" + p + "\n" +
            "B\tc\tTP\t8.5\t1\t" + p + "\n" +
            "C\tc\tFP\t8\t0.666667\t" + p + "\n" +
            "D\tc\tTP\t7\t0.666667\t" + p + "\n" +
            "E\tc\tUNKNOWN\t6.8\t0.666667\t" + p + "\n" +
            "F\tc\tTP\t6.5\t0.75\t" + p + "\n" +
            "G\tc\tFP\t6.3\t0.75\t" + p + "\n" +
            "H\tc\tTP\t6.2\t0.8\t" + p + "\n");
  // clang-format on

  std::ostringstream roc;
  // The column marked * is the cut at H. FP and TP skip codes below 0 (Z, B, E, G), so FP stays 1
  // from D down to H.
  write_roc(roc, w.proteins, w.categories, 0, cut);
  // clang-format off
  EXPECT_EQ(roc.str(),
            "#c\n"
            "\t\t\t\t\t*\t\n"
            "LIKELIHOOD:\tINF\t9\t7\t6.5\t6.2\t3\t0\n"
            "FP:\t0\t0\t1\t1\t1\t5\t8.5\n"
            "TP:\t0\t1\t2\t3\t4\t5\t5\n"
            "PPV:\tnan\t1\t0.666667\t0.75\t0.8\t0.5\t" + format_double(5 / 13.5) + "\n\n");
  // clang-format on
}

TEST(Writers, CutoffRejections) {
  const std::string not_achieved = "The requested precision was not achieved.\n";
  const std::string not_significant =
      "The classification performance at the requested precision was not significantly better than random.\n";
  struct row {
    std::vector<scored> proteins;
    double ppv;
    std::string notice;
  };
  // Each row gives a ranking, the precision asked for and the expected notice; an empty notice
  // means the cut is accepted.
  const row rows[] = {
      {walk, 0.0, not_significant},  // every positive reaches 0: the cut takes the whole set, p = 1
      {walk, 0.9, not_significant},  // 1 of 1 drawn, p = 5/14
      {{{"n1", 0, 2}, {"n2", 0, 1}, {"t", -1, 3}}, 0.0, not_achieved},
      {{{"a", 2, 4}, {"b", 0, 3}, {"c", 2, 2}, {"d", 0, 1}}, 1.0, not_significant},
      // Three positives above three negatives: p = 1/20 (computed just below 0.05), accepted.
      {{{"a", 2, 6}, {"b", 2, 5}, {"c", 1, 4}, {"d", 0, 3}, {"e", 0, 2}, {"f", 0, 1}}, 1.0, ""},
  };
  for (const row& r : rows) {
    world w;
    rank(w, r.proteins);
    std::ostringstream out;
    cout_capture console;
    const int cut = write_predictions(out, w.proteins, w.categories, 0, r.ppv);
    EXPECT_EQ(console.text(), r.notice) << r.ppv;
    // A rejection shows as a cut equal to the protein count, and then no prediction line is
    // written.
    EXPECT_EQ(cut == static_cast<int>(w.proteins.size()), !r.notice.empty());
    if (!r.notice.empty()) {
      EXPECT_EQ(out.str(), "");
    }
  }
}

TEST(Writers, LikelihoodTableAndClassifierBlock) {
  world w;
  // 'out' has code -3, so it is marked - (not in training) but still listed. Rows come out highest
  // likelihood first, whatever order the proteins were added in.
  rank(w, {{"low", 0, 0.5}, {"high", 2, 3}, {"out", -3, 1}});
  std::ostringstream all;
  write_all(all, w.proteins, w.categories, 0);
  EXPECT_EQ(all.str(), ">c\nhigh\tTP\t+\t3\t3\nout\tFP\t-\t1\t1\nlow\tFP\t+\t0.5\t0.5\n");

  world m;
  name_records(m, 3, 1);
  s_category& c = *m.categories[0];
  c.name = "GO:1";
  // Entries in p-value order; the second is left out of the classifier.
  const int tables[3][4] = {{19, 1, 7, 3}, {5, 5, 5, 5}, {10, 0, 0, 2}};
  // Each entry tests the element at this index, so the block names e2 and, after the excluded
  // entry, e1.
  const int elements[3] = {2, 0, 1};
  for (int i = 0; i < 3; ++i) {
    c.statistics[i].element = elements[i];
    c.statistics[i].p_value = 0.001 * (i + 1);
    c.statistics[i].q_value = 1.5e-7 * (i + 1);
    // The counts go in as C'E', C'E, CE', CE, the same order the block prints them, e.g. 19/1/7/3.
    c.statistics[i].table[0][0] = tables[i][0];
    c.statistics[i].table[0][1] = tables[i][1];
    c.statistics[i].table[1][0] = tables[i][2];
    c.statistics[i].table[1][1] = tables[i][3];
    c.statistics[i].included = i != 1;
  }
  c.num_selected = 3;
  std::ostringstream file;
  // The first entry's L(C|E) is (3/10 + 0.05) / (1/20 + 0.05) = 3.5. The third has 2 positives, so
  // its pseudocount is 0.5/2 = 0.25, and its zero C'E gives (1 + 0.25) / 0.25 = 5.
  write_classifier(file, c, m.elements, 2.5e6);
  // clang-format off
  EXPECT_EQ(file.str(),
            ">GO:1\n#Cutoff: 2.5e+06\n"
            "e2\t0.001\t1.5e-07\t3.5\t" + format_double((0.7 + 0.05) / (19 / 20.0 + 0.05)) + "\t19/1/7/3\n"
            "e1\t0.003\t4.5e-07\t" + format_double((1 + 0.25) / 0.25) + "\t" +
            format_double(0.25 / (1 + 0.25)) + "\t10/0/0/2\n\n");
  // clang-format on
  c.statistics[0].included = c.statistics[2].included = false;
  std::ostringstream empty;
  write_classifier(empty, c, m.elements, 1);
  // With no included entry, only the name line, the cutoff line and the closing blank line remain.
  EXPECT_EQ(empty.str(), ">GO:1\n#Cutoff: 1\n\n");
}

}  // namespace lumiquex
