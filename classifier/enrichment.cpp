/*
 * Tests every element against every category over the training set and keeps, per category, only
 * the entries that pass the q-value cutoff. Each protein's carried elements are gathered once into
 * a flat list. For each category the proteins are split into outside, negative and positive
 * groups; carriers are counted for the two smaller groups, and the third group's count is derived
 * from the element's total. A table's p-value is the smaller of an over- and an
 * under-representation tail, each the largest over the full table and four tables with one protein
 * removed, memoised by table. Candidates are ranked, given q-values and cut, and the survivors are
 * copied into an array owned by the run.
 */
#include "classifier/enrichment.h"

#include <algorithm>
#include <cstdint>
#include <iostream>

#include "classifier/upper_tail.h"
#include "common/hypergeometric.h"

namespace lumiquex {

namespace {

// Needs a count of at least 1, since the first tail seeds the maximum.
double largest(const double* tails, int count) {
  double best = tails[0];
  for (int i = 1; i < count; ++i)
    if (tails[i] > best) best = tails[i];
  return best;
}

// factln(i) for i up to the size of the training set, as a table.
struct log_factorials {
  std::vector<double> values;
  explicit log_factorials(int largest) {
    for (int i = 0; i <= largest; ++i) values.push_back(factln(i));
  }
  double operator()(int i) const {
    // ln 0! and ln 1! are both 0; arguments past the table's end fall back to factln.
    if (i < 2) return 0.0;
    const std::size_t at = static_cast<std::size_t>(i);
    return at < values.size() ? values[at] : factln(i);
  }
};

// Takes the largest of five tails: the full table, and the table with one protein removed from
// each cell in turn (a carrying positive, a non-carrying positive, a carrying protein outside the
// category, a non-carrying one), so the p-value holds whichever single protein is left out.
template <class L>
double largest_tail(const L& lf, int a, int C, int E, int n) {
  const double tails[5] = {upper_tail(lf, a, C, E, n), upper_tail(lf, a - 1, C - 1, E - 1, n - 1),
                           upper_tail(lf, a, C - 1, E, n - 1), upper_tail(lf, a, C, E - 1, n - 1),
                           upper_tail(lf, a, C, E, n - 1)};
  return largest(tails, 5);
}

// The smaller of the two p-values of every table met so far, keyed by the category's positives
// and negatives and the table's two carrier cells, so categories of equal size share their
// tables. Open addressing; emptied when half full.
class pvalue_memo {
 public:
  template <class F>
  double get(int positives, int negatives, int ce, int cne, F compute) {
    // Each key packs two 32-bit counts into one 64-bit word, the first in the high half, so
    // distinct count pairs never share a key.
    const std::uint64_t totals = (std::uint64_t(std::uint32_t(positives)) << 32) | std::uint32_t(negatives);
    const std::uint64_t cells = (std::uint64_t(std::uint32_t(ce)) << 32) | std::uint32_t(cne);
    // Clearing at half full keeps probe runs short and leaves an empty slot, so the probe loop
    // below always ends; the cost is only recomputation.
    if (2 * used >= slots.size()) {
      std::fill(slots.begin(), slots.end(), slot());
      used = 0;
    }
    // The mask works because the slot count is a power of two.
    const std::size_t mask = slots.size() - 1;
    std::size_t at = static_cast<std::size_t>(mix(totals * 0x9E3779B97F4A7C15ull ^ cells)) & mask;
    // Linear probing: a slot with matching keys returns its stored p, and the first empty slot
    // takes a new one.
    while (slots[at].filled) {
      if (slots[at].totals == totals && slots[at].cells == cells) return slots[at].p;
      at = (at + 1) & mask;
    }
    slot& s = slots[at];
    s.totals = totals;
    s.cells = cells;
    // compute runs only on a miss.
    s.p = compute();
    s.filled = true;
    ++used;
    return s.p;
  }

 private:
  struct slot {
    std::uint64_t totals = 0, cells = 0;
    double p = 0;
    bool filled = false;
  };
  static std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    return x ^ (x >> 29);
  }
  // 2^18 slots, so at most 2^17 tables are held between clearings.
  std::vector<slot> slots = std::vector<slot>(std::size_t(1) << 18);
  std::size_t used = 0;
};

// A plain function for largest_tail's lookup parameter, computing each log factorial directly
// where no table is built.
double direct_factln(int i) { return factln(i); }

}  // namespace

double calc_pvalue_overrep(const int table[2][2], const int category_totals[2], const int element_totals[2], int n) {
  // Over-representation tail on the positive carriers table[1][1], with C and E.
  return largest_tail(direct_factln, table[1][1], category_totals[1], element_totals[1], n);
}

double calc_pvalue_underrep(const int table[2][2], const int category_totals[2], const int element_totals[2], int n) {
  // Under-representation in the category is taken as over-representation among its negatives: the
  // same tail on the negative carriers table[0][1], with C'.
  return largest_tail(direct_factln, table[0][1], category_totals[0], element_totals[1], n);
}

int compare_p_values(const s_category::s_statistics& a, const s_category::s_statistics& b) {
  // A NaN p-value fails both tests and compares equal.
  if (a.p_value < b.p_value) return -1;
  if (a.p_value > b.p_value) return 1;
  return 0;
}

void calculate_q_values(s_category::s_statistics* entries, int count, int num_elements) {
  // Stable, so entries of equal p keep their prior order, which is element order when they come
  // from the scan.
  std::stable_sort(entries, entries + count, [](const s_category::s_statistics& a, const s_category::s_statistics& b) {
    return compare_p_values(a, b) < 0;
  });
  const double tests = 2.0 * num_elements;
  // q = p * 2N / rank with ranks from 1; e.g. with 100 elements, the fourth entry at p = 0.001
  // gets 0.001 * 200 / 4 = 0.05.
  for (int i = 1; i <= count; ++i) entries[i - 1].q_value = entries[i - 1].p_value / (i / tests);
}

void select_elements(s_category& category, int count, double q_cutoff) {
  s_category::s_statistics* entries = category.statistics;
  category.num_selected = 0;
  int i = count - 1;
  // Walks from the last rank down, unselecting entries until one has q at or under the cutoff; a
  // NaN q never passes.
  for (; i >= 0 && !(entries[i].q_value <= q_cutoff); --i) entries[i].selected = false;
  if (i < 0) return;
  // Every entry from rank 1 to that one is selected even where its own q exceeds the cutoff; e.g.
  // q values 0.02, 0.07, 0.04 with cutoff 0.05 select all three.
  category.num_selected = i + 1;
  for (; i >= 0; --i) entries[i].selected = true;
}

void calculate_enrichment_scores(const std::vector<s_protein*>& proteins, std::vector<s_category*>& categories,
                                 const std::vector<s_element*>& elements, double q_cutoff, statistics_arrays& arrays) {
  const std::size_t num_proteins = proteins.size(), num_elements = elements.size();
  // Each protein's elements, and each element's carriers in the whole array, gathered once.
  std::vector<std::size_t> first(num_proteins + 1, 0);
  std::vector<int> carried, carriers(num_elements, 0);
  // first holds offsets into carried, so protein i's elements are carried[first[i]] up to
  // carried[first[i+1]]; carriers counts each element over all proteins, inside the training set
  // or not.
  for (std::size_t i = 0; i < num_proteins; ++i) {
    const unsigned char* has = proteins[i]->has_element.data();
    for (std::size_t e = 0; e < num_elements; ++e)
      if (has[e]) {
        carried.push_back(static_cast<int>(e));
        ++carriers[e];
      }
    first[i + 1] = carried.size();
  }
  // The table reaches the protein count, which bounds every n used below.
  const log_factorials lf(static_cast<int>(num_proteins));
  pvalue_memo memo;

  // group[i]: 0 outside the training set, 1 negative, 2 positive.
  std::vector<unsigned char> group(num_proteins);
  std::vector<int> counted[2] = {std::vector<int>(num_elements), std::vector<int>(num_elements)};
  std::vector<s_category::s_statistics> candidates;
  const int num_categories = static_cast<int>(categories.size());
  int last_percent = 0;
  for (int c = 0; c < num_categories; ++c) {
    int sizes[3] = {0, 0, 0};
    for (std::size_t i = 0; i < num_proteins; ++i) {
      const signed char code = proteins[i]->membership[static_cast<std::size_t>(c)];
      group[i] = code < 0 ? 0 : (code == 0 ? 1 : 2);
      ++sizes[group[i]];
    }
    const int positives = sizes[2], negatives = sizes[1], n = positives + negatives;
    // The carriers of the largest group are what the others leave of the element's carriers,
    // so only the two smaller groups are counted.
    const int derived = sizes[0] >= sizes[1] && sizes[0] >= sizes[2] ? 0 : (sizes[1] >= sizes[2] ? 1 : 2);
    // slot_of[derived][g] gives group g's counter, or -1 for the derived group; e.g. with sizes
    // {900, 60, 40} the outside group is derived, and negatives and positives count into slots 0
    // and 1.
    const int slot_of[3][3] = {{-1, 0, 1}, {0, -1, 1}, {0, 1, -1}};
    // The counters are reused across categories, so they are cleared each time.
    for (std::vector<int>& v : counted) std::fill(v.begin(), v.end(), 0);
    for (std::size_t i = 0; i < num_proteins; ++i) {
      const int slot = slot_of[derived][group[i]];
      if (slot < 0) continue;
      int* counts = counted[slot].data();
      for (std::size_t k = first[i]; k < first[i + 1]; ++k) ++counts[carried[k]];
    }

    // Only an entry whose p-value is at most half the cutoff can pass at any rank (rank / 2N is
    // at most 1/2), and those entries are the first ranks of the full order: the rest is neither
    // ranked nor kept.
    candidates.clear();
    for (std::size_t e = 0; e < num_elements; ++e) {
      int by_group[3];
      for (int g = 0; g < 3; ++g) by_group[g] = g == derived ? 0 : counted[slot_of[derived][g]][e];
      // The derived group's cell was zeroed first so this subtraction removes only the two counted
      // groups; e.g. 10 carriers with 3 negative and 2 positive counted leave 5 outside.
      by_group[derived] = carriers[e] - by_group[0] - by_group[1] - by_group[2];
      const int ce = by_group[2], cne = by_group[1];
      // The key holds the category's sizes and both training cells, which fix every tail computed
      // in the lambda.
      const double p = memo.get(positives, negatives, ce, cne, [&] {
        const double over = largest_tail(lf, ce, positives, ce + cne, n);
        const double under = largest_tail(lf, cne, negatives, ce + cne, n);
        return over < under ? over : under;
      });
      // Written so that a NaN p is skipped as well.
      if (!(2 * p <= q_cutoff)) continue;
      s_category::s_statistics entry;
      entry.element = static_cast<int>(e);
      entry.p_value = p;
      // table is [positive][carrier]; the non-carrying cells are each group's size minus its
      // carriers.
      entry.table[1][1] = ce;
      entry.table[1][0] = positives - ce;
      entry.table[0][1] = cne;
      entry.table[0][0] = negatives - cne;
      candidates.push_back(entry);
    }
    s_category& category = *categories[static_cast<std::size_t>(c)];
    const int count = static_cast<int>(candidates.size());
    calculate_q_values(candidates.data(), count, static_cast<int>(num_elements));
    // select_elements reads the entries through category.statistics, so it points at the
    // candidates until the owned array replaces it.
    category.statistics = candidates.data();
    select_elements(category, count, q_cutoff);
    // Later steps read the selected entries only.
    allocate_statistics(category, category.num_selected, arrays);
    std::copy(candidates.begin(), candidates.begin() + category.num_selected, category.statistics);

    // Integer percent: a dot is printed whenever it rises, so at most 100 dots appear, one per
    // category when there are fewer than 100.
    const int percent = (100 * (c + 1)) / num_categories;
    if (percent > last_percent) {
      std::cout << '.' << std::flush;
      last_percent = percent;
    }
  }
  std::cout << '\n' << std::flush;
}

}  // namespace lumiquex
