#include "scanner/search_motif.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "common/misc.h"
#include "sequence/misc.h"

// The sequences of one kind are scanned once for all motifs of that kind. Every motif is indexed
// under two or three anchors, its most selective positions (runs of positions for a small
// alphabet), so a start is verified only for the motifs whose anchors accept the residues found
// there; a motif found in a sequence is not verified again in it.

namespace {

const long long lcl_max_cells = 16384;  // cells of one probe: (codes of a run)^(number of anchors)
const int lcl_max_anchors = 3;
const int lcl_max_width = 4;
const double lcl_extra_anchor_choices = 4;  // beyond two, an anchor must be this selective
const double lcl_max_entries = 1024;        // cells one motif is listed in

// Dense codes of the residue masks that occur in the sequences of one kind.
class residue_codes {
 public:
  residue_codes() {
    for (int& c : bit_code_) c = -1;
  }
  int code(residue_mask r) const {
    if (single_bit(r)) return bit_code_[r % 37];
    auto it = other_.find(r);
    return it == other_.end() ? -1 : it->second;
  }
  void add(residue_mask r) {
    if (code(r) >= 0) return;
    const int c = static_cast<int>(masks_.size());
    masks_.push_back(r);
    if (single_bit(r))
      bit_code_[r % 37] = c;  // powers of two up to 2^35 leave distinct remainders
    else
      other_.emplace(r, c);
  }
  int size() const { return static_cast<int>(masks_.size()); }
  residue_mask mask(int c) const { return masks_[static_cast<std::size_t>(c)]; }

 private:
  static bool single_bit(residue_mask r) { return r != 0 && (r & (r - 1)) == 0; }
  int bit_code_[37];
  std::unordered_map<residue_mask, int> other_;
  std::vector<residue_mask> masks_;
};

struct entry {
  const residue_mask* masks;
  int length;
  int offset;  // position of the first anchor in the motif
  int motif;
};

// The motifs anchored by runs of width codes at the given offsets from the first run.
struct probe {
  int width = 1;
  std::vector<int> offsets;  // offsets[0] is 0
  int gram_codes = 0;        // codes of one run: (alphabet size)^width
  std::size_t cells = 0;
  std::vector<std::pair<std::size_t, entry>> added;  // (cell, entry) before the cells are laid out
  std::vector<int> first;                            // per cell: first entry; one more for the end
  std::vector<entry> entries;

  void lay_out() {
    first.assign(cells + 1, 0);
    for (const auto& a : added) ++first[a.first + 1];
    for (std::size_t i = 0; i < cells; ++i) first[i + 1] += first[i];
    std::vector<int> next(first.begin(), first.end() - 1);
    entries.resize(added.size());
    for (const auto& a : added) entries[static_cast<std::size_t>(next[a.first]++)] = a.second;
    added.clear();
    added.shrink_to_fit();
  }
};

long long power(long long base, int exponent) {
  long long result = 1;
  for (int i = 0; i < exponent && result <= lcl_max_cells; ++i) result *= base;
  return result;
}

class kind_index {
 public:
  explicit kind_index(const residue_codes& codes) : codes_(codes) {
    // The most positions per probe whose cells stay few; wider runs first, they need fewer probes.
    for (int q = 2; q <= lcl_max_anchors; ++q)
      for (int g = 1; g <= lcl_max_width; ++g)
        if (power(power(codes.size(), g), q) <= lcl_max_cells &&
            (g * q > width_ * anchors_ || (g * q == width_ * anchors_ && g > width_))) {
          width_ = g;
          anchors_ = q;
        }
  }

  // Registers a motif of positive length; false when no residue can match one of its positions.
  bool add(const s_motif& motif, int id) {
    const int m = motif.length;
    std::vector<std::vector<int>> accepted(static_cast<std::size_t>(m));
    for (int p = 0; p < m; ++p) {
      for (int c = 0; c < codes_.size(); ++c) {
        const residue_mask r = codes_.mask(c);
        if ((r & motif.masks[static_cast<std::size_t>(p)]) == r) accepted[static_cast<std::size_t>(p)].push_back(c);
      }
      if (accepted[static_cast<std::size_t>(p)].empty()) return false;
    }
    const int g = std::max(1, std::min(width_, m / anchors_));
    const int runs = m - g + 1;
    std::vector<double> choices(static_cast<std::size_t>(runs), 1.0);
    for (int p = 0; p < runs; ++p)
      for (int t = 0; t < g; ++t)
        choices[static_cast<std::size_t>(p)] *= static_cast<double>(accepted[static_cast<std::size_t>(p + t)].size());

    // The most selective run, then the most selective ones apart from those taken.
    std::vector<int> anchors = {0};
    for (int p = 1; p < runs; ++p)
      if (choices[static_cast<std::size_t>(p)] < choices[static_cast<std::size_t>(anchors[0])]) anchors[0] = p;
    double entries = choices[static_cast<std::size_t>(anchors[0])];
    while (static_cast<int>(anchors.size()) < anchors_) {
      int best = -1;
      for (int pass = 0; pass < 2 && best < 0; ++pass) {
        if (pass == 1 && anchors.size() > 1) break;  // only the second anchor may overlap the first
        for (int p = 0; p < runs; ++p) {
          bool apart = true;
          for (int a : anchors) apart = apart && p != a && (pass == 1 || (p > a ? p - a : a - p) >= g);
          if (apart && (best < 0 || choices[static_cast<std::size_t>(p)] < choices[static_cast<std::size_t>(best)]))
            best = p;
        }
      }
      if (best < 0) break;
      const double more = choices[static_cast<std::size_t>(best)];
      if (entries * more > lcl_max_entries || (anchors.size() > 1 && more > lcl_extra_anchor_choices)) break;
      entries *= more;
      anchors.push_back(best);
    }
    std::sort(anchors.begin(), anchors.end());

    std::vector<int> offsets;
    for (int a : anchors) offsets.push_back(a - anchors[0]);
    probe& pr = probe_for(g, offsets);
    const entry e{motif.masks.data(), m, anchors[0], id};
    std::vector<std::size_t> cells = {0};
    std::size_t scale = 1;
    for (int a : anchors) {
      std::vector<std::size_t> more;
      for (std::size_t cell : cells)
        for (int c : run_codes(accepted, a, g)) more.push_back(cell + static_cast<std::size_t>(c) * scale);
      cells.swap(more);
      scale *= static_cast<std::size_t>(pr.gram_codes);
    }
    for (std::size_t cell : cells) pr.added.push_back({cell, e});
    return true;
  }

  void lay_out() {
    for (probe& p : probes_) p.lay_out();
  }

  // Appends index to the carriers of every motif that matches the sequence.
  void scan(const s_sequence& sequence, int index, std::vector<int>& found, std::vector<std::vector<int>>& carriers) {
    const int length = sequence.length;
    const residue_mask* residues = sequence.residues.data();
    codes_of_.resize(static_cast<std::size_t>(length));
    for (int k = 0; k < length; ++k) codes_of_[static_cast<std::size_t>(k)] = codes_.code(residues[k]);
    grams_.resize(static_cast<std::size_t>(width_) + 1);
    for (int w = 2; w <= width_; ++w) {
      std::vector<int>& grams = grams_[static_cast<std::size_t>(w)];
      grams.assign(static_cast<std::size_t>(std::max(0, length - w + 1)), 0);
      for (int k = 0; k + w <= length; ++k) {
        int gram = 0;
        for (int t = w - 1; t >= 0; --t) gram = gram * codes_.size() + codes_of_[static_cast<std::size_t>(k + t)];
        grams[static_cast<std::size_t>(k)] = gram;
      }
    }
    for (const probe& p : probes_) {
      const int last = length - p.width - p.offsets.back();  // last start of the first run
      if (last < 0) continue;
      const int* runs = p.width == 1 ? codes_of_.data() : grams_[static_cast<std::size_t>(p.width)].data();
      for (int k = 0; k <= last; ++k) {
        std::size_t cell = 0;
        for (std::size_t i = p.offsets.size(); i-- > 0;)
          cell = cell * static_cast<std::size_t>(p.gram_codes) + static_cast<std::size_t>(runs[k + p.offsets[i]]);
        const int end = p.first[cell + 1];
        for (int i = p.first[cell]; i < end; ++i) {
          const entry& e = p.entries[static_cast<std::size_t>(i)];
          const int start = k - e.offset;
          if (start < 0 || start + e.length > length || found[static_cast<std::size_t>(e.motif)] == index) continue;
          if (compare_sequence(e.masks, residues + start, e.length)) {
            found[static_cast<std::size_t>(e.motif)] = index;
            carriers[static_cast<std::size_t>(e.motif)].push_back(index);
          }
        }
      }
    }
  }

 private:
  probe& probe_for(int width, const std::vector<int>& offsets) {
    std::vector<int> key = offsets;
    key.push_back(width);
    auto it = probe_of_.find(key);
    if (it != probe_of_.end()) return probes_[static_cast<std::size_t>(it->second)];
    probe_of_.emplace(key, static_cast<int>(probes_.size()));
    probes_.emplace_back();
    probe& p = probes_.back();
    p.width = width;
    p.offsets = offsets;
    p.gram_codes = static_cast<int>(power(codes_.size(), width));
    p.cells = 1;
    for (std::size_t i = 0; i < offsets.size(); ++i) p.cells *= static_cast<std::size_t>(p.gram_codes);
    return p;
  }

  // Every code of a run of width positions from position p, as the scan computes it.
  std::vector<int> run_codes(const std::vector<std::vector<int>>& accepted, int p, int width) const {
    std::vector<int> grams = {0};
    int scale = 1;
    for (int t = 0; t < width; ++t) {
      std::vector<int> longer;
      for (int gram : grams)
        for (int c : accepted[static_cast<std::size_t>(p + t)]) longer.push_back(gram + c * scale);
      grams.swap(longer);
      scale *= codes_.size();
    }
    return grams;
  }

  const residue_codes& codes_;
  int width_ = 1;    // positions of one anchor run
  int anchors_ = 2;  // runs per probe
  std::vector<probe> probes_;
  std::map<std::vector<int>, int> probe_of_;  // offsets and width -> probe
  std::vector<int> codes_of_;
  std::vector<std::vector<int>> grams_;  // by run width
};

}  // namespace

motif_carriers find_motif_carriers(const std::vector<s_sequence*>& sequences, const std::vector<s_element*>& elements) {
  motif_carriers result;
  result.motif_of.assign(elements.size(), -1);
  std::vector<const s_motif*> distinct;
  std::map<std::pair<int, std::vector<residue_mask>>, int> distinct_of;
  for (std::size_t e = 0; e < elements.size(); ++e) {
    const s_element& element = *elements[e];
    if (element.type == element_other || !element.motif) continue;
    const s_motif& motif = *element.motif;
    auto inserted = distinct_of.emplace(std::make_pair(static_cast<int>(motif.kind), motif.masks),
                                        static_cast<int>(distinct.size()));
    if (inserted.second) distinct.push_back(&motif);
    result.motif_of[e] = inserted.first->second;
  }
  result.sequences.resize(distinct.size());
  std::vector<int> found(distinct.size(), -1);

  for (int kind : {sequence_5utr, sequence_3utr, sequence_protein}) {
    std::vector<int> motifs;
    for (std::size_t u = 0; u < distinct.size(); ++u)
      if (distinct[u]->kind == kind) motifs.push_back(static_cast<int>(u));
    if (motifs.empty()) continue;
    std::vector<int> members;
    residue_codes codes;
    for (std::size_t s = 0; s < sequences.size(); ++s) {
      if (sequences[s]->kind != kind) continue;
      members.push_back(static_cast<int>(s));
      for (residue_mask r : sequences[s]->residues) codes.add(r);
    }
    if (members.empty()) continue;

    kind_index index(codes);
    std::vector<int> everywhere;  // length 0: present in every sequence of the kind
    bool indexed = false;
    for (int u : motifs) {
      if (distinct[static_cast<std::size_t>(u)]->length == 0)
        everywhere.push_back(u);
      else
        indexed = index.add(*distinct[static_cast<std::size_t>(u)], u) || indexed;
    }
    index.lay_out();
    for (int s : members) {
      for (int u : everywhere) result.sequences[static_cast<std::size_t>(u)].push_back(s);
      if (indexed) index.scan(*sequences[static_cast<std::size_t>(s)], s, found, result.sequences);
    }
  }
  return result;
}
