// The seed's categories counted all at once, by bit planes and by byte counters, against plain
// counting over the carriers.
#include "discovery/seed_categories.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/records.h"
#include "fixture.h"

namespace {

using tessorwind::s_protein;

constexpr int num_proteins = 700;
constexpr int num_categories = 140;

// Every protein in the gold standard (a 0 in the last category); the others drawn from
// positives, negatives and proteins out of the gold standard, denser in some categories so that
// positive counts pass the screened planes.
void generate(std::mt19937& random, records<s_protein>& proteins) {
  const signed char statuses[] = {2, 1, 0, 0, -1, -2};
  for (int i = 0; i < num_proteins; ++i) {
    std::vector<signed char> membership(num_categories, 0);
    for (int c = 0; c + 1 < num_categories; ++c) membership[c] = statuses[random() % (c % 4 == 0 ? 2 : 6)];
    proteins.push_back(make_protein("p" + std::to_string(i), "A", membership));
  }
  set_gold_standard(proteins);
}

struct plain_counts {
  std::vector<int> positive, in_gstd;
  std::vector<char> tested;
  int outside = 0;
};

plain_counts count_plainly(const std::vector<s_protein*>& proteins, const std::vector<int>& categories,
                           const std::vector<int>& carriers, int seed) {
  plain_counts counts;
  for (int c : categories) {
    int positive = 0, in_gstd = 0;
    char tested = 0;
    for (int j : carriers) {
      const int status = proteins[j]->membership[c];
      positive += status > 0;
      in_gstd += status >= 0;
      if (status > 0 && j < seed) tested = 1;
    }
    counts.positive.push_back(positive);
    counts.in_gstd.push_back(in_gstd);
    counts.tested.push_back(tested);
  }
  for (int j : carriers) {
    bool out = false;
    for (int c : categories) out = out || proteins[j]->membership[c] < 0;
    counts.outside += out;
  }
  return counts;
}

bool bit(std::uint64_t word, int k) { return (word >> (k % 64)) & 1; }

// Seeds of 1 to 130 categories: counter rows of every width from 2 to 16 words (one block of each
// size add_rows has) and of several blocks, one to three words of categories; carriers from one
// to all proteins, past a byte and past two runs of a byte, and every remainder of four carriers.
TEST(SeedCategories, CountsEqualPlainCounting) {
  struct count_case {
    int slots, carriers;
  };
  // clang-format off
  const std::vector<count_case> cases = {{1, 1},   {1, 700},  {9, 40},   {17, 40},  {25, 40},   {25, 300},
                                         {33, 40}, {41, 256}, {49, 40},  {57, 255}, {64, 40},   {65, 600},
                                         {70, 40}, {70, 42},  {100, 5},  {130, 40}, {130, 520}, {139, 700}};
  // clang-format on
  std::mt19937 random(2020);
  records<s_protein> proteins;
  generate(random, proteins);
  tessorwind::seed_categories membership(proteins, num_categories);
  std::vector<int> all(num_proteins);
  for (int j = 0; j < num_proteins; ++j) all[j] = j;
  for (const count_case& t : cases) {
    SCOPED_TRACE(std::to_string(t.slots) + " categories, " + std::to_string(t.carriers) + " carriers");
    // The seed's categories: a sample of those with positives, in no particular order.
    std::vector<int> categories(num_categories - 1);
    for (int c = 0; c + 1 < num_categories; ++c) categories[c] = c;
    std::shuffle(categories.begin(), categories.end(), random);
    categories.resize(t.slots);
    std::shuffle(all.begin(), all.end(), random);
    std::vector<int> carriers(all.begin(), all.begin() + t.carriers);
    const int seed = static_cast<int>(random() % num_proteins);
    const plain_counts expected = count_plainly(proteins, categories, carriers, seed);
    membership.set_seed(categories);
    ASSERT_EQ(membership.words(), (t.slots + 63) / 64);

    std::vector<int> least_overlaps(t.slots);
    for (int& f : least_overlaps) f = static_cast<int>(random() % 22);
    std::vector<std::uint64_t> planes;
    membership.least_overlap_planes(least_overlaps, planes);
    membership.screen(carriers.data(), t.carriers, seed);
    EXPECT_EQ(membership.outside(), expected.outside);
    for (int k = 0; k < t.slots; ++k) {
      const bool reaches = expected.positive[k] >= std::min(least_overlaps[k], tessorwind::seed_categories::screened);
      ASSERT_EQ(bit(membership.reaching(k / 64, planes), k), reaches)
          << "category " << k << ": " << expected.positive[k] << " positive, least overlap " << least_overlaps[k];
      ASSERT_EQ(bit(membership.untested(k / 64), k), !expected.tested[k]) << "screened category " << k;
    }

    membership.count(carriers.data(), t.carriers);
    for (int k = 0; k < t.slots; ++k) {
      ASSERT_EQ(membership.both(k), expected.positive[k]) << "category " << k;
      ASSERT_EQ(membership.carried(k), expected.in_gstd[k]) << "category " << k;
      int carried = -1, both = -1;
      membership.count_one(carriers.data(), t.carriers, k, carried, both);
      ASSERT_EQ(both, expected.positive[k]) << "category " << k << " alone";
      ASSERT_EQ(carried, expected.in_gstd[k]) << "category " << k << " alone";
      ASSERT_EQ(bit(membership.untested(k / 64), k), !expected.tested[k]) << "counted category " << k;
    }
    // No category past the seed's is untested.
    const int last = membership.words() - 1;
    const int rest = t.slots - 64 * last;
    if (rest < 64) {
      EXPECT_EQ(membership.untested(last) >> rest, 0u);
    }
  }
}

}  // namespace
