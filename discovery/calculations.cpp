// How the search runs (motif_search):
//  index      the windows of the gold-standard proteins, sorted by their residues once per chain
//             of shapes (window_index, shape_chains);
//  seeds      every protein positive in a category searched, with the categories it is positive in
//             (search_seed);
//  shapes     every length from mininf to window and every mask of inner wildcards that leaves at
//             least mininf fixed positions (search_shape); the lookups of all starts are prefetched;
//  starts     the candidate at each start and its carriers, found from the seed's own window in
//             the index; a start that is not the candidate's first in the seed is skipped
//             (test_start);
//  screening  bit-plane counts of the positive carriers in every category of the seed against
//             the least overlap that may still enter the list for the number of carriers in gold
//             standards (least_overlaps_for, tail_table::least_overlap); a candidate no category of
//             which reaches its least overlap only adds its tests (test_carriers);
//  counting   byte counters of the carriers in every category's gold standard and positives, all
//             categories at once (seed_categories::count);
//  tails      the upper tail of each category that reaches its least overlap, stored per table of equal
//             sizes, or a bound once the full list cannot admit it (tail_table::tail);
//  list       what it admits enters the p-ordered list (motif_list); the q-values cut it at the end.
#include "discovery/calculations.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "common/bits.h"
#include "common/hypergeometric.h"
#include "common/progress.h"
#include "discovery/motif_list.h"
#include "discovery/seed_categories.h"
#include "discovery/shape_chains.h"
#include "discovery/tail_table.h"
#include "discovery/window_index.h"
#include "sequence/misc.h"

namespace tessorwind {

namespace {

int popcount(unsigned v) { return __builtin_popcount(v); }

// The least overlaps of the seed's categories for one bucket of carriers, in the bit planes that
// screening reads, with the list's bar they were made under. Least overlaps made under a higher bar
// are no higher, so they stay usable. They are made again when there are none yet, when the list
// has filled since they were made, or when its bar has fallen below nine tenths of theirs
// (FastSearch.EqualsTheDirectSearchWhereFullListsMeetTiedTails, tests/discovery/randomised_test.cpp).
struct bucket_least_overlaps {
  static constexpr double remake_fall = 0.9;
  double bar = motif_list::no_bar;
  std::vector<std::uint64_t> planes;
  bool stale(double now) const { return bar == motif_list::no_bar || (bar < 0 ? now >= 0 : now < remake_fall * bar); }
};

// One search: the index of the gold standard's windows, the seed's categories, the tails and the
// list, and what the stages share between the starts of a seed.
class motif_search {
 public:
  motif_search(std::vector<s_protein*>& proteins, int num_categories, const search_settings& settings);
  // Every candidate of one protein, by length, shape and start; false when the protein is no seed
  // (no direct annotation, or none in the only category).
  bool search_seed(int seed);
  int finish(std::vector<s_motif*>& motifs);

 private:
  // Sets the seed's categories; false when it has none to test.
  bool set_categories(int seed);
  // Every start of one shape (a mask of wildcards) in the seed.
  void search_shape(int length, int mask);
  // The candidate of the shape at start s: its carriers, then its categories.
  // plain is the shape of the mask alone.
  void test_start(const window_shape& plain, int length, int mask, int s);
  // The categories of the carriers in carriers_ that may still enter the list.
  void test_carriers(const residue_mask* candidate, int length);
  // The least overlaps for a number of carriers in gold standards, made again once stale.
  const bucket_least_overlaps& least_overlaps_for(int carriers_in_gstd);
  // Counts the open categories (open_, open of them) and offers them to the list.
  void count_and_offer(const residue_mask* candidate, int length, int open);

  std::vector<s_protein*>& proteins_;
  const int num_categories_;
  const search_settings settings_;  // checked before the members below are made from it
  protein_windows windows_;
  seed_categories membership_;
  tail_table tails_;
  motif_list list_;
  std::int64_t tests_ = 0;

  int seed_ = 0;
  std::vector<int> categories_, carriers_;
  std::vector<int> least_overlaps_;             // per category of the seed, scratch of least_overlaps_for
  std::vector<std::uint64_t> open_;             // per word: the untested categories that reach their least overlaps
  std::vector<bucket_least_overlaps> buckets_;  // of the seed, per bucket of carriers in gold standards
  double alone_ = 0;
  carrier_scratch scratch_;
};

const search_settings& checked(const search_settings& settings, int num_categories) {
  if (!valid_search(settings) || settings.only >= num_categories)
    throw std::invalid_argument("search settings out of range");
  return settings;
}

std::vector<char> gold_standard(const std::vector<s_protein*>& proteins) {
  std::vector<char> in_gstd(proteins.size());
  for (std::size_t i = 0; i < proteins.size(); ++i) in_gstd[i] = proteins[i]->in_gstd != 0;
  return in_gstd;
}

motif_search::motif_search(std::vector<s_protein*>& proteins, int num_categories, const search_settings& settings)
    : proteins_(proteins),
      num_categories_(num_categories),
      settings_(checked(settings, num_categories)),
      windows_(proteins, gold_standard(proteins), settings.window),
      membership_(proteins, num_categories),
      tails_(proteins, num_categories),
      list_(settings.max_motifs) {}

bool motif_search::set_categories(int seed) {
  const s_protein& p = *proteins_[seed];
  const int only = settings_.only;
  categories_.clear();
  for (int c = 0; c < num_categories_; ++c)
    if ((only < 0 || c == only) && p.membership[c] > 0) categories_.push_back(c);
  // Without a category to test, the candidates leave no trace.
  if (categories_.empty()) return false;
  seed_ = seed;
  membership_.set_seed(categories_);
  least_overlaps_.assign(categories_.size(), 0);
  buckets_.clear();
  // A lookup whose only carrier is the seed counts one carrier, positive, in every category:
  // its tails are fixed, and once the list is full and the least of them is kept out, the
  // lookup only adds its tests (the list's last p-value only falls)
  // (FastSearch.EqualsTheDirectSearchWhereFullListsMeetTiedTails, tests/discovery/randomised_test.cpp).
  alone_ = std::numeric_limits<double>::infinity();
  for (int c : categories_) alone_ = std::min(alone_, cumhyper(1, 1, tails_.positives(c), tails_.gstd_size(c)));
  return true;
}

bool motif_search::search_seed(int seed) {
  const s_protein& p = *proteins_[seed];
  if (p.num_direct == 0 || (settings_.only >= 0 && p.membership[settings_.only] <= 0)) return false;
  if (!set_categories(seed)) return true;
  for (int length = settings_.mininf; length <= settings_.window; ++length) {
    const int ends = 1 | (1 << (length - 1));
    for (int mask = 0; mask < pow2(length); ++mask) {
      // A mask that fails the rules alone fails them at every start: X only adds wildcards
      // (FastSearch.EqualsTheDirectSearchOnGeneratedInputs, tests/discovery/randomised_test.cpp).
      if ((mask & ends) || length - popcount(static_cast<unsigned>(mask)) < settings_.mininf) continue;
      search_shape(length, mask);
    }
  }
  return true;
}

void motif_search::search_shape(int length, int mask) {
  const int size = proteins_[seed_]->length;
  // Loads for all starts first, so that lookups that do not wait for one another overlap.
  const window_shape plain = windows_.get(length, static_cast<unsigned>(mask));
  for (int s = 0; s + length <= size; ++s) plain.prefetch_carriers_of(seed_, s);
  for (int s = 0; s + length <= size; ++s) test_start(plain, length, mask, s);
}

void motif_search::test_start(const window_shape& plain, int length, int mask, int s) {
  residue_mask candidate[max_window];
  extract_motif(proteins_[seed_]->residues.data() + s, length, candidate, mask);
  if (count_bits(candidate, length) < settings_.mininf) return;
  if (candidate[0] == aa_mask_any || candidate[length - 1] == aa_mask_any) return;
  const unsigned wildcards = wildcard_positions(candidate, length);
  // Only a candidate's first start in its seed counts. A seed is positive in a category, so in
  // the gold standard and in the index: its own window is among the carriers
  // (WindowIndex.FirstStartEqualsDirectMatchingInLongSeeds, tests/discovery/window_index_test.cpp).
  // X in the seed adds wildcards, and with them another shape.
  const window_shape shape = wildcards == static_cast<unsigned>(mask) ? plain : windows_.get(length, wildcards);
  if (shape.find_carriers_of(candidate, seed_, s, carriers_, scratch_) < s) return;
  test_carriers(candidate, length);
}

void motif_search::test_carriers(const residue_mask* candidate, int length) {
  const int num = static_cast<int>(carriers_.size());
  if (num == 1 && carriers_[0] == seed_ && list_.full() && !list_.admits(alone_)) {
    tests_ += static_cast<std::int64_t>(categories_.size());
    return;
  }
  // Categories whose positive carriers fall short of their least overlap cannot enter the list:
  // they are tests and nothing more (TailTable.LeastOverlapNeverAboveAnAdmittedTail,
  // tests/discovery/tail_table_test.cpp; SeedCategories.CountsEqualPlainCounting,
  // tests/discovery/seed_categories_test.cpp).
  membership_.screen(carriers_.data(), num, seed_);
  const bucket_least_overlaps& least = least_overlaps_for(num - membership_.outside());
  open_.resize(membership_.words());
  int open = 0;
  for (int w = 0; w < membership_.words(); ++w) {
    tests_ += __builtin_popcountll(membership_.untested(w));
    open_[w] = membership_.untested(w) & membership_.reaching(w, least.planes);
    open += __builtin_popcountll(open_[w]);
  }
  if (open > 0) count_and_offer(candidate, length, open);
}

const bucket_least_overlaps& motif_search::least_overlaps_for(int carriers_in_gstd) {
  const int bucket = bucket_of_carriers(carriers_in_gstd);
  if (buckets_.size() <= static_cast<std::size_t>(bucket)) buckets_.resize(bucket + 1);
  bucket_least_overlaps& made = buckets_[bucket];
  if (made.stale(list_.bar())) {
    made.bar = list_.bar();
    for (std::size_t k = 0; k < categories_.size(); ++k)
      least_overlaps_[k] = tails_.least_overlap(categories_[k], bucket, least_carriers_of_bucket(bucket),
                                                seed_categories::screened, list_);
    membership_.least_overlap_planes(least_overlaps_, made.planes);
  }
  return made;
}

void motif_search::count_and_offer(const residue_mask* candidate, int length, int open) {
  const int num = static_cast<int>(carriers_.size());
  // A few categories are counted one by one; more, all at once.
  constexpr int few_open = 8;
  const bool one_by_one = open <= few_open;
  if (!one_by_one) membership_.count(carriers_.data(), num);
  for_each_bit(open_.data(), static_cast<std::size_t>(membership_.words()), [&](std::size_t open_slot) {
    const int slot = static_cast<int>(open_slot), c = categories_[slot];
    int carried, both;
    if (one_by_one) {
      membership_.count_one(carriers_.data(), num, slot, carried, both);
    } else {
      carried = membership_.carried(slot);
      both = membership_.both(slot);
    }
    const double p = both == 0 ? 1.0 : tails_.tail(c, carried, both, list_);
    if (!list_.admits(p)) return;
    int table[2][2];
    table[1][1] = both;
    table[1][0] = carried - both;
    table[0][1] = tails_.positives(c) - both;
    table[0][0] = tails_.gstd_size(c) - carried - table[0][1];
    add_motif_to_list(list_, candidate, length, c, p, table);
  });
}

int motif_search::finish(std::vector<s_motif*>& motifs) {
  list_.release(motifs);
  return cut_by_q_value(motifs, tests_, settings_.q_cutoff);
}

}  // namespace

void extract_motif(const residue_mask* window_masks, int length, residue_mask* candidate, int mask) {
  for (int j = 0; j < length; ++j) candidate[j] = (mask & (1 << j)) ? aa_mask_any : window_masks[j];
}

int count_bits(const residue_mask* candidate, int length) {
  int n = 0;
  for (int j = 0; j < length; ++j)
    if (candidate[j] != aa_mask_any) ++n;
  return n;
}

int cut_by_q_value(std::vector<s_motif*>& motifs, std::int64_t tests, double q_cutoff) {
  const int count = static_cast<int>(motifs.size());
  for (int j = 1; j <= count; ++j) motifs[j - 1]->q = static_cast<double>(tests) * motifs[j - 1]->p / j;
  for (int j = count; j >= 1; --j)
    if (motifs[j - 1]->q <= q_cutoff) return j;
  return 0;
}

int find_enriched_motifs(std::vector<s_protein*>& proteins, int num_categories, const search_settings& settings,
                         std::vector<s_motif*>& motifs) {
  motif_search search(proteins, num_categories, settings);
  const int num_proteins = static_cast<int>(proteins.size());
  // A line as the proteins done pass a whole percent, counted when a seed ends.
  progress percent(proteins.size());
  for (int i = 0; i < num_proteins; ++i) {
    if (search.search_seed(i)) percent.done(static_cast<std::size_t>(i) + 1);
  }
  return search.finish(motifs);
}

}  // namespace tessorwind
