/*
 * Checks the fast calculate_AUC and count_fps against hand-worked cases and against the literal
 * reference, ties included. Each protein carries one category: code 2 is positive, 0 negative, and
 * negative codes mark proteins that must count neither as positive nor as negative.
 */
#include "classifier/ROC.h"

#include <gtest/gtest.h>

#include <random>

#include "literal.h"
#include "world.h"

namespace lumiquex {

namespace {

// One category; positives get code 2, negatives 0.
void add_scored(world& w, const std::vector<double>& likelihoods, signed char code) {
  for (double l : likelihoods) {
    s_protein* p = add_protein(w, "p" + std::to_string(w.proteins.size()), {code}, "");
    p->likelihood = l;
  }
}

}  // namespace

TEST(ROC, AreaExamples) {
  struct row {
    std::vector<double> positives, negatives;
    double area;
  };
  const row rows[] = {
      {{}, {}, 1.0},
      {{}, {1, 2}, 1.0},
      {{1, 2}, {}, 1.0},
      {{3, 2}, {1, 0.5}, 1.0},
      // The lowest protein is the negative at 1 with fp 1.5, so the box is 1 x 1.5.
      {{2}, {1, 3}, 1 - 1 / 1.5},
      {{1, 3}, {2}, 0.5},
      {{1, 1}, {1, 1}, 0.0},
      {{4}, {4}, 0.0},
  };
  for (const row& r : rows) {
    world w;
    add_scored(w, r.positives, 2);
    add_scored(w, r.negatives, 0);
    // An outsider above every other protein must not change the area.
    add_protein(w, "outside", {-2}, "")->likelihood = 10;
    EXPECT_DOUBLE_EQ(calculate_AUC(w.proteins, 0), r.area);
    EXPECT_EQ(calculate_AUC(w.proteins, 0), literal_AUC(w.proteins, 0));
  }
}

TEST(ROC, CountFpsRanksAndCountsNegativesAbove) {
  world w;
  add_scored(w, {3}, 2);
  add_scored(w, {1}, 0);   // alone at its likelihood: half of itself
  add_scored(w, {2, 2}, 0);
  add_protein(w, "trimmed", {-1}, "")->likelihood = 1.5;
  add_protein(w, "removed", {-3}, "")->likelihood = 2;  // never counts as a negative
  count_fps(w.proteins, 0);
  std::vector<std::string> order;
  std::vector<double> fps;
  for (const s_protein* p : w.proteins) {
    order.push_back(p->name);
    fps.push_back(p->fp);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"p1", "trimmed", "p2", "p3", "removed", "p0"}));
  // The negatives are p1 at 1 and p2, p3 at 2. p1 gets 2 from the two above and 0.5 from itself,
  // giving 2.5; each protein at 2 gets 0.5 from each of the two tied negatives, giving 1.
  EXPECT_EQ(fps, (std::vector<double>{2.5, 2, 1, 1, 1, 0}));
}

TEST(ROC, MatchesLiteralCountsOnGeneratedTies) {
  std::mt19937 gen(11);
  for (int round = 0; round < 40; ++round) {
    world fast, literal;
    // Likelihoods drawn from at most 12 multiples of 0.25 make ties common, and codes −3 to 2 mix
    // outsiders, negatives and positives.
    const int size = 1 + static_cast<int>(gen() % 120);
    const int distinct = 1 + static_cast<int>(gen() % 12);
    for (int i = 0; i < size; ++i) {
      const signed char code = static_cast<signed char>(static_cast<int>(gen() % 6) - 3);
      const double l = static_cast<double>(gen() % distinct) * 0.25;
      add_protein(fast, "p" + std::to_string(i), {code}, "")->likelihood = l;
      add_protein(literal, "p" + std::to_string(i), {code}, "")->likelihood = l;
    }
    ASSERT_EQ(calculate_AUC(fast.proteins, 0), literal_AUC(literal.proteins, 0)) << round;
    // calculate_AUC leaves the array as it was.
    for (int i = 0; i < size; ++i) ASSERT_EQ(fast.proteins[i]->name, "p" + std::to_string(i));
    count_fps(fast.proteins, 0);
    literal_count_fps(literal.proteins, 0);
    for (int i = 0; i < size; ++i) {
      ASSERT_EQ(fast.proteins[i]->name, literal.proteins[i]->name) << round;
      ASSERT_EQ(fast.proteins[i]->fp, literal.proteins[i]->fp) << round;
    }
  }
}

}  // namespace lumiquex
