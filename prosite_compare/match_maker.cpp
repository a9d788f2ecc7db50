#include "prosite_compare/match_maker.h"

#include <algorithm>
#include <unordered_map>

#include "common/frame.h"
#include "common/hypergeometric.h"
#include "common/progress.h"

namespace calvendo {

hit_table::hit_table(const prosite_instances& instances, const std::vector<s_prosite*>& patterns) {
  std::unordered_map<const s_prosite*, int> place;
  for (std::size_t p = 0; p < patterns.size(); ++p) place.emplace(patterns[p], static_cast<int>(p));
  first_.reserve(instances.size() + 1);
  for (const std::vector<s_prosite_instance>& list : instances) {
    first_.push_back(hits_.size());
    for (const s_prosite_instance& h : list) hits_.push_back({place.at(h.prosite), h.start, h.end});
  }
  first_.push_back(hits_.size());
}

void count_overlaps(const residue_index& index, const std::vector<const residue_index::plan*>& plans,
                    const hit_table& hits, std::size_t num_patterns, std::vector<motif_counts>& counts) {
  counts.resize(plans.size());
  for (motif_counts& c : counts) {
    c.windows = c.motif_windows = 0;
    c.overlaps.assign(num_patterns, 0);
    c.motif_overlaps.assign(num_patterns, 0);
  }
  std::vector<int> windows;
  for (std::size_t i = 0; i < index.size(); ++i) {
    const long long length = index.length(i);
    for (std::size_t b = 0; b < plans.size(); ++b) {
      if (plans[b] == nullptr) continue;
      const long long m = plans[b]->motif->length;
      if (length < m) continue;
      const long long last = length - m;
      motif_counts& c = counts[b];
      index.find_windows(i, *plans[b], windows);
      c.windows += static_cast<int>(last + 1);
      c.motif_windows += static_cast<int>(windows.size());
      // A hit overlaps window w when start <= max(w, w + m - 1) and end >= min(w, w + m - 1), so
      // the windows it overlaps form one range of starts.
      for (const hit_table::hit* h = hits.begin(i); h != hits.end(i); ++h) {
        const long long low = std::max(m >= 1 ? h->start - m + 1 : static_cast<long long>(h->start), 0LL);
        const long long high = std::min(m >= 1 ? static_cast<long long>(h->end) : h->end + 1LL, last);
        if (low > high) continue;
        c.overlaps[h->pattern] += static_cast<int>(high - low + 1);
        if (windows.empty()) continue;
        const auto first = std::lower_bound(windows.begin(), windows.end(), static_cast<int>(low));
        const auto end = std::upper_bound(first, windows.end(), static_cast<int>(high));
        c.motif_overlaps[h->pattern] += static_cast<int>(end - first);
      }
    }
  }
}

namespace {
// The tail is a sum of non-negative terms from 0.0 upwards, and adding a non-negative double
// never makes a sum smaller, so the tail is at least each of its terms: one term above the
// cutoff settles the pair without summing. The term at the mode is tried, the largest one
// inside the distribution's support.
bool tail_exceeds(int k, int n, int K, int N, double cutoff) {
  const int upper = std::min(n, K);
  if (k > upper) return false;
  const long long mode =
      (static_cast<long long>(K) + 1) * (static_cast<long long>(n) + 1) / (static_cast<long long>(N) + 2);
  const int j = static_cast<int>(std::min<long long>(std::max<long long>(mode, k), upper));
  return hypergeom(j, n, K, N) > cutoff;
}
}  // namespace

void find_matches(std::ostream& out, const s_element& element, const motif_counts& counts,
                  const std::vector<s_prosite*>& patterns, double cutoff) {
  if (!element.motif) return;
  const int N = counts.windows;
  const int K = counts.motif_windows;
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    s_prosite& pattern = *patterns[p];
    pattern.num_overlaps = counts.overlaps[p];
    pattern.num_motif_overlaps = counts.motif_overlaps[p];
    const int n = pattern.num_overlaps;
    const int k = pattern.num_motif_overlaps;
    if (tail_exceeds(k, n, K, N, cutoff)) continue;
    const double tail = cumhyper(k, n, K, N);
    if (!(tail <= cutoff)) continue;
    out << element.name << '\t' << pattern.name << '\t';
    put_double(out, tail);
    out << '\t' << N << '/' << n << '/' << K << '/' << k << '\n';
  }
}

void write_matches(std::ostream& out, const std::vector<s_element*>& elements,
                   const std::vector<s_sequence*>& sequences, const prosite_instances& instances,
                   const std::vector<s_prosite*>& patterns) {
  // Without elements or patterns no pair is tested, so the cutoff is never used.
  const double cutoff = elements.empty() || patterns.empty()
                            ? 0.0
                            : (0.005 / static_cast<double>(elements.size())) / static_cast<double>(patterns.size());
  const residue_index index(sequences);
  const hit_table hits(instances, patterns);
  // Blocks of up to 64 motifs, fewer when there are many patterns: a block's counters, two per
  // motif and pattern, stay near a million of each kind.
  const std::size_t block =
      std::max<std::size_t>(1, std::min<std::size_t>(64, (std::size_t(1) << 20) / (patterns.size() + 1)));
  std::vector<residue_index::plan> plans(block);
  std::vector<const residue_index::plan*> used(block);
  std::vector<motif_counts> counts;
  progress percent(elements.size());
  for (std::size_t first = 0; first < elements.size(); first += block) {
    const std::size_t size = std::min(block, elements.size() - first);
    used.resize(size);
    for (std::size_t b = 0; b < size; ++b) {
      const s_motif* motif = elements[first + b]->motif.get();
      if (motif) plans[b] = index.make_plan(*motif);
      used[b] = motif ? &plans[b] : nullptr;
    }
    count_overlaps(index, used, hits, patterns.size(), counts);
    for (std::size_t b = 0; b < size; ++b) {
      find_matches(out, *elements[first + b], counts[b], patterns, cutoff);
      percent.done(first + b + 1);
    }
  }
}

}  // namespace calvendo
