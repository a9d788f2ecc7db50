#include "discovery/window_index.h"

#include "discovery/shape_chains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/misc.h"
#include "common/records.h"
#include "fixture.h"
#include "literal_search.h"
#include "sequence/misc.h"

namespace {

// Proteins of random residues from alphabet, of lengths below max_length, and a random choice of
// the included ones.
void random_proteins(std::mt19937& random, int num_proteins, int max_length, const std::string& alphabet,
                     records<tessorwind::s_protein>& proteins, std::vector<char>& included, unsigned left_out) {
  for (int i = 0; i < num_proteins; ++i) {
    std::string residues;
    for (int k = static_cast<int>(random() % max_length); k > 0; --k) residues += alphabet[random() % alphabet.size()];
    proteins.push_back(make_protein("p" + std::to_string(i), residues, {}));
  }
  included.assign(proteins.size(), 0);
  for (char& c : included) c = random() % left_out != 0;
}

// The included proteins that carry the motif, by matching every window.
std::vector<int> direct_carriers(const records<tessorwind::s_protein>& proteins, const std::vector<char>& included,
                                 const std::vector<residue_mask>& masks) {
  std::vector<int> carriers;
  for (std::size_t i = 0; i < proteins.size(); ++i)
    if (included[i] && literal::is_motif_present(masks.data(), static_cast<int>(masks.size()), *proteins[i], -1))
      carriers.push_back(static_cast<int>(i));
  return carriers;
}

// Carriers looked up in the index equal those found by matching every window, for indexes small
// and large (the large ones are bucketed), with B, Z and X in proteins and motifs.
TEST(WindowIndex, CarriersEqualDirectMatching) {
  std::mt19937 random(3101);
  const std::string alphabet = "ANDQEBZXKC";
  for (int num_proteins : {5, 400}) {
    records<tessorwind::s_protein> proteins;
    std::vector<char> included;
    random_proteins(random, num_proteins, 600, alphabet, proteins, included, 4);
    tessorwind::protein_windows windows(proteins, included);
    tessorwind::carrier_scratch scratch;
    const residue_mask choices[] = {1, 4, 8, 32, 64, 2048, 16, aa_mask_asx, aa_mask_glx, aa_mask_any, 1 | 16};
    for (int trial = 0; trial < 300; ++trial) {
      const int length = 2 + static_cast<int>(random() % 4);
      std::vector<residue_mask> masks(length);
      for (residue_mask& m : masks) m = choices[random() % 11];
      std::vector<int> found;
      const std::vector<int> expected = direct_carriers(proteins, included, masks);
      const unsigned wildcards = tessorwind::wildcard_positions(masks.data(), length);
      windows.get(length, wildcards).find_carriers(masks.data(), found, scratch);
      ASSERT_EQ(found, expected) << "trial " << trial;
    }
  }
}

// The first start of id's matching window, by matching every window of it.
int direct_first_start(const tessorwind::s_protein& p, const residue_mask* masks, int length) {
  for (int t = 0; t + length <= p.length; ++t)
    if (compare_sequence(masks, p.residues.data() + t, length)) return t;
  return -1;
}

// The first start of a candidate in its own seed, for seeds short and long enough that the order
// is bucketed by some or by all of the fixed residues, among other proteins that share windows
// with it: candidates made as the search makes them, B, Z and X included.
TEST(WindowIndex, FirstStartEqualsDirectMatchingInLongSeeds) {
  std::mt19937 random(4104);
  const std::string alphabet = "ANDQEBZXKC";
  for (int size : {20, 300, 3000}) {
    records<tessorwind::s_protein> proteins;
    std::vector<char> included;
    random_proteins(random, 30, 400, alphabet, proteins, included, 1000000);
    std::string residues;
    for (int k = 0; k < size; ++k) residues += alphabet[random() % alphabet.size()];
    proteins.push_back(make_protein("seed", residues, {}));
    included.push_back(1);
    const int id = static_cast<int>(proteins.size()) - 1;
    const tessorwind::s_protein& p = *proteins[id];
    tessorwind::protein_windows windows(proteins, included);
    tessorwind::carrier_scratch scratch;
    for (int length = 2; length <= 4; ++length)
      for (unsigned mask = 0; mask < (1u << length); mask += 2) {
        if (mask & (1u << (length - 1))) continue;
        for (int trial = 0; trial < 40; ++trial) {
          const int s = static_cast<int>(random() % (size - length + 1));
          residue_mask candidate[8];
          for (int j = 0; j < length; ++j) candidate[j] = (mask >> j) & 1 ? aa_mask_any : p.residues[s + j];
          if (tessorwind::wildcard_positions(candidate, length) != mask) continue;  // X at a fixed position
          std::vector<int> found;
          const int first = windows.get(length, mask).find_carriers_of(candidate, id, s, found, scratch);
          ASSERT_EQ(first, direct_first_start(p, candidate, length)) << size << " " << length << " " << mask << " " << s;
          std::sort(found.begin(), found.end());
          ASSERT_EQ(found, direct_carriers(proteins, included, std::vector<residue_mask>(candidate, candidate + length)));
        }
      }
  }
}

// Every set of fixed positions that holds position 0 is the leading part of exactly one chain,
// and a window of w positions needs only the chains of the subsets of positions 1 to w - 1.
TEST(ShapeChains, EveryShapeLeadsOneChain) {
  EXPECT_EQ(tessorwind::num_shape_chains(), 35);
  for (int w = 1; w <= 8; ++w) {
    std::vector<char> used(tessorwind::num_shape_chains(), 0);
    for (unsigned fixed = 1; fixed < (1u << w); fixed += 2) {
      const tessorwind::shape_place place = tessorwind::place_of_shape(fixed);
      ASSERT_GE(place.chain, 0) << fixed;
      const std::vector<int>& positions = tessorwind::chain_positions(place.chain);
      ASSERT_LE(place.depth, static_cast<int>(positions.size()));
      unsigned leading = 0;
      for (int k = 0; k < place.depth; ++k) leading |= 1u << positions[k];
      ASSERT_EQ(leading, fixed);
      used[place.chain] = 1;
    }
    const int binomial[] = {1, 1, 1, 2, 3, 6, 10, 20, 35};  // w - 1 choose (w - 1) / 2
    EXPECT_EQ(std::count(used.begin(), used.end(), 1), binomial[w]) << w;
  }
}

// Through the shared orders, every shape of a window of 8 (127 with fixed ends, and others with
// wildcards at the ends) finds the carriers that direct matching finds, whatever order the shapes
// are asked in; the motifs are taken from the proteins' own windows, so that carriers abound.
TEST(WindowIndex, SharedOrdersServeEveryShape) {
  std::mt19937 random(8127);
  const std::string alphabet = "ANDQEBZXKCLG";
  for (int num_proteins : {3, 300}) {
    records<tessorwind::s_protein> proteins;
    std::vector<char> included;
    random_proteins(random, num_proteins, 500, alphabet, proteins, included, 5);
    tessorwind::protein_windows windows(proteins, included);
    // One scratch for every lookup: each leaves it all 0 for the next.
    tessorwind::carrier_scratch scratch;
    std::vector<unsigned> shapes;
    for (int length = 2; length <= 8; ++length)
      for (unsigned mask = 0; mask < (1u << length); ++mask) shapes.push_back(length << 8 | mask);
    std::shuffle(shapes.begin(), shapes.end(), random);
    for (unsigned shape : shapes) {
      const int length = static_cast<int>(shape >> 8);
      const unsigned mask = shape & 255;
      for (int trial = 0; trial < 3; ++trial) {
        const int id = static_cast<int>(random() % proteins.size());
        const tessorwind::s_protein& source = *proteins[id];
        if (source.length < length) continue;
        const int s = static_cast<int>(random() % (source.length - length + 1));
        std::vector<residue_mask> masks(length);
        for (int j = 0; j < length; ++j) masks[j] = (mask >> j) & 1 ? aa_mask_any : source.residues[s + j];
        if (trial == 2) masks[random() % length] |= 4;  // a set position such as [AN] or [ND]
        std::vector<int> found;
        const std::vector<int> expected = direct_carriers(proteins, included, masks);
        const unsigned wildcards = tessorwind::wildcard_positions(masks.data(), length);
        windows.get(length, wildcards).find_carriers(masks.data(), found, scratch);
        ASSERT_EQ(found, expected) << num_proteins << " proteins, length " << length << " mask " << mask;
        found.clear();
        const int first = windows.get(length, wildcards).find_carriers_of(masks.data(), id, s, found, scratch);
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found, expected) << "own window: length " << length << " mask " << mask;
        ASSERT_TRUE(std::all_of(scratch.seen.begin(), scratch.seen.end(), [](std::uint64_t w) { return w == 0; }));
        ASSERT_EQ(first, included[id] ? direct_first_start(source, masks.data(), length) : -1);
      }
    }
  }
}

// B in a motif accepts N and D; X at a fixed position matches nothing; a protein left out of the
// index has no first start.
TEST(WindowIndex, FirstStartOfASequence) {
  records<tessorwind::s_protein> proteins;
  proteins.push_back(make_protein("p", "ANCDCBCXC", {}));
  proteins.push_back(make_protein("q", "DC", {}));
  tessorwind::protein_windows windows(proteins, {1, 0});
  const residue_mask dc[] = {8, 16}, bc[] = {aa_mask_asx, 16}, cx[] = {16, 1}, nd[] = {4, 8};
  struct {
    const residue_mask* masks;
    int id, start, first;
  } cases[] = {{dc, 0, 3, 3}, {bc, 0, 5, 1}, {cx, 0, 0, -1}, {nd, 0, 1, -1}, {dc, 1, 0, -1}};
  tessorwind::carrier_scratch scratch;
  for (const auto& c : cases) {
    std::vector<int> found;
    EXPECT_EQ(windows.get(2, 0).find_carriers_of(c.masks, c.id, c.start, found, scratch), c.first) << c.id << " " << c.start;
  }
}

}  // namespace
