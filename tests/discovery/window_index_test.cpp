#include "discovery/window_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/misc.h"
#include "common/records.h"
#include "fixture.h"
#include "literal_search.h"
#include "sequence/misc.h"

namespace {

// Carriers looked up in the index equal those found by matching every window, for indexes small
// and large (the large ones are bucketed), with B, Z and X in proteins and motifs.
TEST(WindowIndex, CarriersEqualDirectMatching) {
  std::mt19937 random(3101);
  const std::string alphabet = "ANDQEBZXKC";
  for (int num_proteins : {5, 400}) {
    records<s_protein> proteins;
    for (int i = 0; i < num_proteins; ++i) {
      std::string residues;
      for (int k = static_cast<int>(random() % 600); k > 0; --k) residues += alphabet[random() % alphabet.size()];
      proteins.push_back(make_protein("p" + std::to_string(i), residues, {}));
    }
    std::vector<char> included(proteins.size());
    for (char& c : included) c = random() % 4 != 0;
    tessorwind::protein_windows windows(proteins, included);
    const residue_mask choices[] = {1, 4, 8, 32, 64, 2048, 16, aa_mask_asx, aa_mask_glx, aa_mask_any, 1 | 16};
    for (int trial = 0; trial < 300; ++trial) {
      const int length = 2 + static_cast<int>(random() % 4);
      std::vector<residue_mask> masks(length);
      for (residue_mask& m : masks) m = choices[random() % 11];
      std::vector<int> expected, found;
      for (int i = 0; i < num_proteins; ++i)
        if (included[i] && literal::is_motif_present(masks.data(), length, *proteins[i], -1)) expected.push_back(i);
      const unsigned wildcards = tessorwind::wildcard_positions(masks.data(), length);
      windows.get(length, wildcards).find_carriers(masks.data(), found);
      ASSERT_EQ(found, expected) << "trial " << trial;
    }
  }
}

// The first start of a candidate in its own seed, for seeds short and long enough that the index
// is bucketed by some or by all of the fixed residues: candidates made as the search makes them.
TEST(WindowIndex, FirstStartEqualsDirectMatchingInLongSeeds) {
  std::mt19937 random(4104);
  const std::string alphabet = "ANDQEBZXKC";
  for (int size : {20, 300, 3000}) {
    std::string residues;
    for (int k = 0; k < size; ++k) residues += alphabet[random() % alphabet.size()];
    records<s_protein> seed;
    seed.push_back(make_protein("seed", residues, {}));
    const s_protein& p = *seed[0];
    for (int length = 2; length <= 4; ++length)
      for (unsigned mask = 0; mask < (1u << length); mask += 2) {
        if (mask & (1u << (length - 1))) continue;
        tessorwind::window_index index(length, mask);
        index.add_windows(p.residues.data(), p.length, -1);
        index.finish();
        for (int trial = 0; trial < 40; ++trial) {
          const int s = static_cast<int>(random() % (size - length + 1));
          residue_mask candidate[8];
          for (int j = 0; j < length; ++j) candidate[j] = (mask >> j) & 1 ? aa_mask_any : p.residues[s + j];
          if (tessorwind::wildcard_positions(candidate, length) != mask) continue;  // X at a fixed position
          int expected = 0;
          while (!compare_sequence(candidate, p.residues.data() + expected, length)) ++expected;
          ASSERT_EQ(index.find_first(candidate), expected) << size << " " << length << " " << mask << " " << s;
        }
      }
  }
}

TEST(WindowIndex, FirstStartOfASequence) {
  const std::vector<residue_mask> seq = {1, 4, 16, 8, 16, 12, 16, aa_mask_any, 16};  // ANCDCBCXC
  tessorwind::window_index index(2, 0);
  index.add_windows(seq.data(), static_cast<int>(seq.size()), -1);
  index.finish();
  const residue_mask dc[] = {8, 16}, bc[] = {aa_mask_asx, 16}, cx[] = {16, 1}, nd[] = {4, 8};
  EXPECT_EQ(index.find_first(dc), 3);
  EXPECT_EQ(index.find_first(bc), 1);  // B accepts the N of start 1
  EXPECT_EQ(index.find_first(cx), -1);
  EXPECT_EQ(index.find_first(nd), -1);
}

}  // namespace
