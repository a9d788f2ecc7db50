#include "scanner/search_motif.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

#include "common/bits.h"
#include "common/misc.h"
#include "sequence/misc.h"

namespace brastowel {

// The sequences of one kind are scanned once per block for all motifs of that kind in the block. Every motif is indexed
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
  int motif;
  int offset;  // position of the first anchor in the motif
  int length;
};

// How a start is verified for one motif: position by position, or, for motifs of up to 16
// positions among residues of four bits, all positions at once on 16 packed residues.
struct motif_check {
  const residue_mask* masks;
  std::uint64_t forbidden;  // per packed position: the residue bits its motif mask lacks
  bool packed;
};

const int lcl_packed_positions = 16;  // residues of four bits in one 64-bit word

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
    for (int c = 0; c < codes.size(); ++c) packed_ = packed_ && codes.mask(c) <= 15;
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
    if (found_in_.size() <= static_cast<std::size_t>(id)) {
      found_in_.resize(static_cast<std::size_t>(id) + 1, -1);
      checks_.resize(static_cast<std::size_t>(id) + 1);
    }
    motif_check& check = checks_[static_cast<std::size_t>(id)];
    check.masks = motif.masks.data();
    check.packed = packed_ && m <= lcl_packed_positions;
    check.forbidden = 0;
    for (int p = 0; check.packed && p < m; ++p)
      check.forbidden |= static_cast<std::uint64_t>(~motif.masks[static_cast<std::size_t>(p)] & 15) << (4 * p);
    const entry e{id, anchors[0], m};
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

  // Sets bit member of the carrier row of every motif that matches the sequence; rows are words
  // long, one per motif id.
  void scan(const s_sequence& sequence, int member, std::uint64_t* rows, std::size_t words) {
    const std::size_t word = static_cast<std::size_t>(member) >> 6;
    const std::uint64_t bit = std::uint64_t(1) << (member & 63);
    const int length = sequence.length;
    const residue_mask* residues = sequence.residues.data();
    codes_of_.resize(static_cast<std::size_t>(length));
    for (int k = 0; k < length; ++k) codes_of_[static_cast<std::size_t>(k)] = codes_.code(residues[k]);
    if (packed_) {
      packs_.resize(static_cast<std::size_t>(length));
      std::uint64_t pack = 0;
      for (int k = length - 1; k >= 0; --k) packs_[static_cast<std::size_t>(k)] = pack = pack << 4 | residues[k];
    }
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
    const std::uint64_t* packs = packs_.data();
    const motif_check* checks = checks_.data();
    int* found_in = found_in_.data();
    for (const probe& p : probes_) {
      const int last = length - p.width - p.offsets.back();  // last start of the first run
      if (last < 0) continue;
      const int* runs = p.width == 1 ? codes_of_.data() : grams_[static_cast<std::size_t>(p.width)].data();
      // The cell of a start, as in add: the code of the run at each anchor, the first lowest.
      const std::size_t anchors = p.offsets.size();
      const std::size_t g = static_cast<std::size_t>(p.gram_codes);
      const int offset1 = anchors > 1 ? p.offsets[1] : 0, offset2 = anchors > 2 ? p.offsets[2] : 0;
      const std::size_t scale1 = anchors > 1 ? g : 0, scale2 = anchors > 2 ? g * g : 0;
      const int* first = p.first.data();
      const entry* entries = p.entries.data();
      for (int k = 0; k <= last; ++k) {
        const std::size_t cell = static_cast<std::size_t>(runs[k]) + scale1 * static_cast<std::size_t>(runs[k + offset1]) +
                                 scale2 * static_cast<std::size_t>(runs[k + offset2]);
        const int end = first[cell + 1];
        for (int i = first[cell]; i < end; ++i) {
          const entry& e = entries[i];
          const int start = k - e.offset;
          int& found_at = found_in[e.motif];
          if (found_at == member || start < 0 || start + e.length > length) continue;
          const motif_check& check = checks[e.motif];
          if (check.packed ? (packs[start] & check.forbidden) == 0
                           : compare_sequence(check.masks, residues + start, e.length) != 0) {
            found_at = member;
            found_.push_back(e.motif);
          }
        }
      }
    }
    // The rows are far apart; they are touched once per carrier, not once per verification.
    for (int motif : found_) rows[static_cast<std::size_t>(motif) * words + word] |= bit;
    found_.clear();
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
  bool packed_ = true;                   // every residue of the kind has four bits at most
  std::vector<std::uint64_t> packs_;     // per start: the residues from there, four bits each
  std::vector<motif_check> checks_;      // per motif id
  std::vector<int> found_in_;            // per motif id: the last member found to carry it
  std::vector<int> found_;               // motif ids found in the member being scanned
};

}  // namespace

struct carrier_search::kind_sequences {
  std::vector<int> members;  // indices of the sequences of the kind, in array order
  std::size_t words = 0;     // of one carrier row: a bit per member
  residue_codes codes;
};

carrier_search::carrier_search(const std::vector<s_sequence*>& sequences, const std::vector<s_element*>& elements,
                               std::size_t block_bytes)
    : sequences_(sequences), elements_(elements), block_bytes_(block_bytes) {
  for (int kind = 0; kind < kind_count; ++kind) kinds_[kind].reset(new kind_sequences);
  for (std::size_t s = 0; s < sequences.size(); ++s) {
    const int kind = sequences[s]->kind;
    if (kind <= 0 || kind >= kind_count) continue;
    kind_sequences& k = *kinds_[kind];
    k.members.push_back(static_cast<int>(s));
    for (residue_mask r : sequences[s]->residues) k.codes.add(r);
  }
  for (int kind = 0; kind < kind_count; ++kind) kinds_[kind]->words = (kinds_[kind]->members.size() + 63) / 64;
}

carrier_search::~carrier_search() = default;

bool carrier_search::next_block() {
  begin_ = end_;
  if (begin_ >= elements_.size()) return false;
  slot_of_.assign(elements_.size() - begin_, {0, -1});
  std::map<std::pair<int, std::vector<residue_mask>>, int> distinct_of;
  std::vector<const s_motif*> motifs[kind_count];
  std::size_t bytes = 0;
  for (end_ = begin_; end_ < elements_.size(); ++end_) {
    const s_element& element = *elements_[end_];
    if (element.type == element_other || !element.motif) continue;
    const s_motif& motif = *element.motif;
    const int kind = motif.kind;
    auto found = distinct_of.find(std::make_pair(kind, motif.masks));
    if (found == distinct_of.end()) {
      const std::size_t more = kinds_[kind]->words * sizeof(std::uint64_t);
      if (!distinct_of.empty() && bytes + more > block_bytes_) break;  // the block is full
      bytes += more;
      found = distinct_of.emplace(std::make_pair(kind, motif.masks), static_cast<int>(motifs[kind].size())).first;
      motifs[kind].push_back(&motif);
    }
    slot_of_[end_ - begin_] = {kind, found->second};
  }

  for (int kind = 0; kind < kind_count; ++kind) {
    const kind_sequences& k = *kinds_[kind];
    std::vector<std::uint64_t>& rows = rows_[kind];
    rows.assign(motifs[kind].size() * k.words, 0);
    if (motifs[kind].empty() || k.members.empty()) continue;
    kind_index index(k.codes);
    bool indexed = false;
    for (std::size_t u = 0; u < motifs[kind].size(); ++u) {
      if (motifs[kind][u]->length == 0) {  // present in every sequence of the kind
        for (std::size_t i = 0; i < k.members.size(); ++i) rows[u * k.words + (i >> 6)] |= std::uint64_t(1) << (i & 63);
      } else {
        indexed = index.add(*motifs[kind][u], static_cast<int>(u)) || indexed;
      }
    }
    if (!indexed) continue;
    index.lay_out();
    for (std::size_t i = 0; i < k.members.size(); ++i)
      index.scan(*sequences_[static_cast<std::size_t>(k.members[i])], static_cast<int>(i), rows.data(), k.words);
  }
  return true;
}

void carrier_search::carriers(std::size_t e, std::vector<int>& found) const {
  found.clear();
  const std::pair<int, int> slot = slot_of_[e - begin_];
  if (slot.second < 0) return;
  const kind_sequences& k = *kinds_[slot.first];
  const std::uint64_t* row = rows_[slot.first].data() + static_cast<std::size_t>(slot.second) * k.words;
  for_each_bit(row, k.words, [&](std::size_t at) { found.push_back(k.members[at]); });
}

}  // namespace brastowel
