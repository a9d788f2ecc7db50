/*
 * Checks how tessorwind::motif_list orders, evicts and prints its entries, by adding results with
 * known p-values and reading back their categories after release. Each result's category is its
 * insertion index, so the released order shows where each one landed and which ones were dropped.
 * Results are added through add_motif_to_list only when admits() accepts their p-value. Console
 * output is captured so that the printed lines can be compared.
 */
#include "discovery/motif_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/records.h"
#include "support/test_support.h"

namespace {

const residue_mask masks[2] = {1, 16};  // AC
const int table[2][2] = {{1, 2}, {3, 4}};

// Inserts one result per p (its category is its insertion number) when the list admits it.
std::vector<int> insert_all(int max_motifs, const std::vector<double>& ps, std::vector<double>* kept_p = nullptr) {
  tessorwind::motif_list list(max_motifs);
  for (std::size_t i = 0; i < ps.size(); ++i)
    if (list.admits(ps[i])) tessorwind::add_motif_to_list(list, masks, 2, static_cast<int>(i), ps[i], table);
  records<tessorwind::s_motif> motifs;
  list.release(motifs);
  std::vector<int> order;
  for (const tessorwind::s_motif* m : motifs) {
    order.push_back(m->category);
    if (kept_p) kept_p->push_back(m->p);
  }
  return order;
}

TEST(MotifList, AscendingPWithEarlierInsertionFirst) {
  cout_capture capture;
  // Traced: sorting by ascending p gives 0.1 (#1), 0.1 (#4), 0.3 (#3), 0.5 (#0), 0.5 (#2). Equal
  // p-values keep insertion order.
  EXPECT_EQ(insert_all(10, {0.5, 0.1, 0.5, 0.3, 0.1}), (std::vector<int>{1, 4, 3, 0, 2}));
}

TEST(MotifList, FullListDropsItsLastAndRefusesEqualP) {
  struct full_case {
    std::vector<double> ps;
    std::vector<int> expected;
  };
  // clang-format off
  const std::vector<full_case> cases = {
      {{0.2, 0.4, 0.4, 0.4}, {0, 1, 2}},        // equal to the last: dropped
      {{0.2, 0.4, 0.4, 0.3}, {0, 3, 1}},        // the later of the two last ones goes
      {{0.2, 0.4, 0.4, 0.3, 0.2}, {0, 4, 3}},   // behind the equal p already there
      {{0.2, 0.4, 0.4, 0.3, 0.2, 0.1}, {5, 0, 4}},
  };
  // clang-format on
  for (const full_case& c : cases) {
    // Fourth case traced with room for 3: 0.2, 0.4, 0.4 fill the list. 0.3 (#3) pushes out the
    // later 0.4 (#2). 0.2 (#4) lands behind #0 and pushes out #1. 0.1 (#5) goes first and pushes
    // out #3, giving {5, 0, 4}.
    cout_capture capture;
    EXPECT_EQ(insert_all(3, c.ps), c.expected);
  }
}

TEST(MotifList, PrintsEveryInsertion) {
  cout_capture capture;
  // With one slot, 0.25 is added, 0.5 is refused and never printed, and 1e-7 takes the slot. The
  // table prints as its four cells.
  insert_all(1, {0.25, 0.5, 1e-7});
  EXPECT_EQ(capture.text(),
            "AC (category #0) was added to the list (p=0.25). 1/2/3/4\n"
            "AC (category #2) was added to the list (p=1e-07). 1/2/3/4\n");
}

TEST(MotifList, EntriesCopyTheCandidateAndTable) {
  cout_capture capture;
  tessorwind::motif_list list(5);
  residue_mask candidate[3] = {1, 0xFFFFF, 12};
  int counts[2][2] = {{5, 6}, {7, 8}};
  tessorwind::add_motif_to_list(list, candidate, 3, 7, 0.01, counts);
  // The caller's arrays change after the add, and the expectations below still see the old values.
  candidate[0] = 2;
  counts[1][1] = 0;
  records<tessorwind::s_motif> motifs;
  list.release(motifs);
  ASSERT_EQ(motifs.size(), 1u);
  EXPECT_EQ(motifs[0]->masks, (std::vector<residue_mask>{1, 0xFFFFF, 12}));
  EXPECT_EQ(motifs[0]->length, 3);
  EXPECT_EQ(motifs[0]->category, 7);
  EXPECT_EQ(motifs[0]->q, 1.0e6);
  EXPECT_EQ(motifs[0]->table[1][1], 8);
  // A mask of all 20 bits prints as '.', and the two-bit mask 12 prints as a bracketed class.
  EXPECT_EQ(capture.text(), "A.[ND] (category #7) was added to the list (p=0.01). 5/6/7/8\n");
}

}  // namespace
