// The minimum category size filter and its two counts.
#include <gtest/gtest.h>

#include <random>

#include "literal_reference.h"
#include "ontology/filter_categories.h"
#include "support/test_support.h"
#include "world.h"
#include "ontology/plain_codes.h"

namespace {

// One table row: codes before and after filtering (one row per protein, one entry per category),
// each protein's num_direct before and as recounted, the expected in_gstd flag and the exact
// console report. The second row shows the pattern: with minimum 1, the zero codes of categories 1
// and 2 turn into -3, the negative codes stay, and protein 1's num_direct drops from 1 to 0.
struct filter_case {
  const char* label;
  int minsize;
  std::vector<std::vector<signed char>> before;  // codes per protein
  std::vector<int> num_direct;
  std::vector<std::vector<signed char>> after;
  std::vector<int> recounted;
  std::vector<int> in_gstd;
  const char* console;
};

// Each row runs on its own world, so proteins are numbered from 0 and nothing carries over between
// rows.
TEST(SizeFilter, CodesCountsAndReport) {
  // clang-format off
  const filter_case cases[] = {
      {"minimum 0 changes nothing, after may exceed before", 0,
       {{2, 0, 0}, {1, -1, 0}}, {1, 0},
       {{2, 0, 0}, {1, -1, 0}}, {1, 1}, {1, 1},
       "Number of categories reduced from 1 to 3.\nNumber of proteins in positive GSTD reduced from 1 to 2.\n\n"},
      {"minimum 1 takes out the categories without positives", 1,
       {{2, 0, -2}, {0, -1, 0}}, {1, 1},
       {{2, -3, -2}, {0, -1, -3}}, {1, 0}, {1, 1},
       "Number of categories reduced from 1 to 1.\nNumber of proteins in positive GSTD reduced from 2 to 1.\n\n"},
      {"positive only of a category taken out, negative elsewhere", 2,
       {{2, 0}, {0, 1}, {0, 2}}, {1, 1, 1},
       {{-2, 0}, {-3, 1}, {-3, 2}}, {0, 1, 1}, {1, 1, 1},
       "Number of categories reduced from 2 to 1.\nNumber of proteins in positive GSTD reduced from 3 to 2.\n\n"},
      {"all codes below 0 keep the flag clear", 1,
       {{-1, -1}, {2, 2}}, {0, 1},
       {{-1, -1}, {2, 2}}, {0, 2}, {0, 1},
       "Number of categories reduced from 2 to 2.\nNumber of proteins in positive GSTD reduced from 1 to 1.\n\n"},
  };
  // clang-format on
  for (const filter_case& c : cases) {
    world w;
    for (std::size_t i = 0; i < c.before.size(); ++i) {
      w.add_proteins({"p" + std::to_string(i)});
      // Every protein in a row must have as many codes as the first one, because that count is
      // passed as the number of categories.
      w.proteins[i]->membership = packed_codes(c.before[i]);
      w.proteins[i]->num_direct = c.num_direct[i];
    }
    // The capture has to exist before the call so the report written to cout can be compared word
    // for word.
    cout_capture capture;
    filter_categories(w.proteins, static_cast<int>(c.before[0].size()), c.minsize);
    EXPECT_EQ(capture.text(), c.console) << c.label;
    for (std::size_t i = 0; i < c.before.size(); ++i) {
      EXPECT_EQ(plain_codes(w.proteins[i]->membership), c.after[i]) << c.label << " protein " << i;
      EXPECT_EQ(w.proteins[i]->num_direct, c.recounted[i]) << c.label << " protein " << i;
      EXPECT_EQ(w.proteins[i]->in_gstd, c.in_gstd[i]) << c.label << " protein " << i;
    }
  }
}

// Random inputs, with the fast filter checked against the literal reference on two identical
// worlds.
TEST(SizeFilter, RowOrderEqualsCategoryOrder) {
  std::mt19937 rng(5);
  for (int round = 0; round < 100; ++round) {
    world fast, slow;
    // The category count can be 0 and the minimum runs from -1 to 4, so the empty and below-zero
    // edges come up too.
    const int num_proteins = 1 + rng() % 40, num_categories = rng() % 30, minsize = static_cast<int>(rng() % 6) - 1;
    for (int i = 0; i < num_proteins; ++i) {
      std::vector<signed char> codes(num_categories);
      // Codes are drawn from -3 to 2, covering every value seen in the table above.
      for (signed char& code : codes) code = static_cast<signed char>(static_cast<int>(rng() % 6) - 3);
      const int direct = rng() % 3;
      // Both worlds receive the same codes and num_direct, so any difference comes from the filter
      // alone.
      for (world* w : {&fast, &slow}) {
        w->add_proteins({"p"});
        w->proteins.back()->membership = packed_codes(codes);
        w->proteins.back()->num_direct = direct;
      }
    }
    cout_capture capture;
    filter_categories(fast.proteins, num_categories, minsize);
    // The reference returns the four counts in the order the report prints them: categories before
    // and after, then positive GSTD proteins before and after.
    std::vector<int> counts = literal::filter_categories(slow.proteins, num_categories, minsize);
    EXPECT_EQ(capture.text(), "Number of categories reduced from " + std::to_string(counts[0]) + " to " +
                                  std::to_string(counts[1]) + ".\nNumber of proteins in positive GSTD reduced from " +
                                  std::to_string(counts[2]) + " to " + std::to_string(counts[3]) + ".\n\n");
    for (int i = 0; i < num_proteins; ++i) {
      // ASSERT stops the round at the first mismatch, and the round number identifies the
      // generated input.
      ASSERT_EQ(plain_codes(fast.proteins[i]->membership), plain_codes(slow.proteins[i]->membership)) << round;
      ASSERT_EQ(fast.proteins[i]->num_direct, slow.proteins[i]->num_direct) << round;
      ASSERT_EQ(fast.proteins[i]->in_gstd, slow.proteins[i]->in_gstd) << round;
    }
  }
}

}  // namespace
