// The packed codes against a plain vector of codes under random edits: every code of every status
// at even and odd positions, sizes odd and even, growing and shrinking, and the scan for codes
// other than 0 over any range.
#include "ontology/membership_codes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ontology/plain_codes.h"

namespace {

std::size_t literal_next_nonzero(const std::vector<signed char>& codes, std::size_t from, std::size_t end) {
  while (from < end && codes[from] == 0) ++from;
  return from < end ? from : end;
}

TEST(MembershipCodes, EqualPlainCodesUnderRandomEdits) {
  std::mt19937 random(2101);
  const signed char statuses[] = {2, 1, 0, -1, -2, -3};
  for (int round = 0; round < 300; ++round) {
    std::vector<signed char> plain(random() % 70, 0);
    membership_codes packed = packed_codes(plain);
    for (int step = 0; step < 60; ++step) {
      const int op = static_cast<int>(random() % 10);
      if (op == 0) {
        const std::size_t n = random() % 70;
        plain.resize(n, 0);
        packed.resize(n);
      } else if (op == 1) {
        const signed char code = statuses[random() % 6];
        plain.assign(plain.size(), code);
        packed.fill(code);
      } else if (!plain.empty()) {
        // Mostly zeros, so that the scan meets long runs of them.
        const std::size_t c = random() % plain.size();
        const signed char code = random() % 3 ? 0 : statuses[random() % 6];
        plain[c] = code;
        packed.set(c, code);
      }
      ASSERT_EQ(packed.size(), plain.size());
      ASSERT_EQ(plain_codes(packed), plain) << round << " " << step;
      const std::size_t end = plain.empty() ? 0 : random() % (plain.size() + 1);
      const std::size_t from = end == 0 ? 0 : random() % (end + 1);
      ASSERT_EQ(packed.next_nonzero(from, end), literal_next_nonzero(plain, from, end)) << from << " " << end;
    }
  }
}

TEST(MembershipCodes, OddSizesGrowWithTheUnusedHalfZero) {
  // Filled at once or code by code, the half byte past an odd size reads as 0 once grown.
  membership_codes filled, edited = packed_codes({0, 0, 0});
  filled.assign(3, -1);
  for (int c = 0; c < 3; ++c) edited.set(c, -1);
  for (membership_codes* codes : {&filled, &edited}) {
    codes->resize(4);
    EXPECT_EQ(plain_codes(*codes), (std::vector<signed char>{-1, -1, -1, 0}));
    EXPECT_EQ(codes->next_nonzero(3, 4), 4u);
  }
}

}  // namespace
