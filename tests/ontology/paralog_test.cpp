// Paralog removal from BLAST tabular hits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>

#include "literal_reference.h"
#include "ontology/read_blast.h"
#include "support/test_support.h"
#include "world.h"
#include "ontology/plain_codes.h"

namespace {

const std::string fixtures = std::string(TEST_DATA_DIR) + "/ontology/fixtures/";

// Proteins with the given codes; num_direct 1 unless the name is listed as without.
void set_codes(world& w, const std::vector<std::vector<signed char>>& codes, const std::vector<int>& num_direct) {
  // Proteins are named p1, p2 and so on in the given order.
  for (std::size_t i = 0; i < codes.size(); ++i) {
    w.add_proteins({"p" + std::to_string(i + 1)});
    w.proteins.back()->membership = packed_codes(codes[i]);
    w.proteins.back()->num_direct = num_direct[i];
  }
}

// Turns the int results of the ternaries into signed char for the expected vectors.
signed char code(int value) { return static_cast<signed char>(value); }

TEST(Paralogs, DrawsInHitOrderThenCategoryOrder) {
  world w;
  set_codes(w, {{2, 0, 1, -1}, {1, 0, 0, 0}, {0, 2, 0, 0}}, {1, 1, 1});
  std::srand(7);
  int d[4];
  // Records the first four rand() % 2 draws, then reseeds so the reader makes the same draws.
  for (int& draw : d) draw = std::rand() % 2;
  std::srand(7);
  // The comment line is skipped, and extra columns after the fourth are allowed.
  std::istringstream in("p1\tp2\t50.0\t100\t1e-5\n# Query: p2\np2\tp3\t40.5\t90\n");
  cout_capture capture;
  EXPECT_EQ(read_blast_file(in, w.proteins, 4), 2);
  EXPECT_EQ(capture.text(), "2 paralogs were recognized.\n\n");
  // Hit 1: category 0 (both positives) then 1 (both negatives); hit 2: categories 2 and 3.
  const std::vector<signed char> p1 = {code(d[0] ? -2 : 2), code(d[1] ? -3 : 0), 1, -1};
  const std::vector<signed char> p2 = {code(d[0] ? 1 : -2), code(d[1] ? 0 : -3),
                                       code(d[2] ? -3 : 0), code(d[3] ? -3 : 0)};
  const std::vector<signed char> p3 = {0, 2, code(d[2] ? 0 : -3), code(d[3] ? 0 : -3)};
  EXPECT_EQ(plain_codes(w.proteins[0]->membership), p1);
  EXPECT_EQ(plain_codes(w.proteins[1]->membership), p2);
  EXPECT_EQ(plain_codes(w.proteins[2]->membership), p3);
  // Reseeding and skipping four draws must land on the same next value, proving no fifth draw was
  // made.
  const int next = std::rand();
  std::srand(7);
  for (int k = 0; k < 4; ++k) std::rand();
  EXPECT_EQ(next, std::rand()) << "exactly four draws";
}

struct blast_case {
  const char* label;
  const char* text;
  int count;
  const char* console;
};

// p3 has num_direct 0. The first case counts only p1–p2 and p2–p1: the self hit, the unknown p9
// and p3 are left out. A file that does not end in a line feed, or ends with an empty line, warns,
// and a hit on such a last line is dropped.
TEST(Paralogs, HitsThatCountAndEndsOfFile) {
  const char* ok = "2 paralogs were recognized.\n\n";
  // clang-format off
  const blast_case cases[] = {
      {"self hit, unknown protein and protein without direct category are not counted",
       "p1\tp1\t100\t50\np1\tp9\t50\t50\np1\tp3\t50\t50\np1\tp2\t50\t50\np2\tp1\t50\t50\n", 2, ok},
      {"comment line last without line feed", "p1\tp2\t50\t50\np2\tp1\t50\t50\n# end", 2,
       "WARNING: Unexpected end of file.\n\n2 paralogs were recognized.\n\n"},
      {"hit line last without line feed is not used", "p1\tp2\t50\t50\np2\tp1\t50\t50", 1,
       "WARNING: Unexpected end of file.\n\n1 paralogs were recognized.\n\n"},
      {"empty line at the end", "p1\tp2\t50\t50\np2\tp1\t50\t50\n\n", 2,
       "WARNING: Unexpected end of file.\n\n2 paralogs were recognized.\n\n"},
      {"blank before the comment sign", "p1\tp2\t50\t50\n  # Query: p1\np2\tp1\t50\t50\n", 1,
       "WARNING: Unexpected end of file.\n\n1 paralogs were recognized.\n\n"},
      {"identity not a number", "p1\tp2\tx\t50\n", 0, "WARNING: Unexpected end of file.\n\n0 paralogs were recognized.\n\n"},
      {"empty file", "", 0, "0 paralogs were recognized.\n\n"},
  };
  // clang-format on
  for (const blast_case& c : cases) {
    world w;
    set_codes(w, {{2, 0}, {2, 0}, {2, 0}}, {1, 1, 0});
    std::istringstream in(c.text);
    cout_capture capture;
    EXPECT_EQ(read_blast_file(in, w.proteins, 2), c.count) << c.label;
    EXPECT_EQ(capture.text(), c.console) << c.label;
  }
}

// After the first hit, no category is both positive or both 0, so later hits draw nothing yet
// still count (3). Mixed categories 2 to 4 keep their codes.
TEST(Paralogs, RepeatedPairChangesNothingMoreAndMixedCategoriesStay) {
  world w;
  set_codes(w, {{2, 0, 1, -1, 2}, {1, 0, 0, 0, -1}}, {1, 1});
  std::istringstream in("p1\tp2\t50\t50\np2\tp1\t50\t50\np1\tp2\t50\t50\n");
  cout_capture capture;
  EXPECT_EQ(read_blast_file(in, w.proteins, 5), 3);
  const membership_codes& a = w.proteins[0]->membership;
  const membership_codes& b = w.proteins[1]->membership;
  EXPECT_EQ((a[0] == -2) + (b[0] == -2), 1);
  EXPECT_EQ((a[1] == -3) + (b[1] == -3), 1);
  EXPECT_EQ(a[2], 1);
  EXPECT_EQ(b[2], 0);
  EXPECT_EQ(a[3], -1);
  EXPECT_EQ(a[4], 2);
  EXPECT_EQ(b[4], -1);
}

// A hit counts even when there is no category to draw for.
TEST(Paralogs, ZeroCategoriesStillCountHits) {
  world w;
  set_codes(w, {{}, {}}, {1, 1});
  std::istringstream in("p1\tp2\t50\t50\n");
  cout_capture capture;
  EXPECT_EQ(read_blast_file(in, w.proteins, 0), 1);
}

TEST(Paralogs, BlastTabularFixtures) {
  struct fixture_case {
    const char* file;
    const char* console;
  };
  const fixture_case cases[] = {
      {"blastplus_outfmt7", "Finding paralogs...\n3 paralogs were recognized.\n\n"},
      {"legacy_m9.blast", "Finding paralogs...\n1 paralogs were recognized.\n\n"},
  };
  for (const fixture_case& c : cases) {
    world w;
    set_codes(w, {{2, 0}, {2, 0}, {0, 2}, {0, 0}, {2, 2}}, {1, 1, 1, 1, 1});
    cout_capture capture;
    EXPECT_TRUE(open_blast(fixtures + c.file, w.proteins, 2, error_form::plain)) << c.file;
    EXPECT_EQ(capture.text(), c.console) << c.file;
  }
  world w;
  cout_capture capture;
  // The opener appends .blast to the given name.
  EXPECT_FALSE(open_blast(fixtures + "none", w.proteins, 0, error_form::plain));
  EXPECT_EQ(capture.text(), "ERROR: " + fixtures + "none.blast was not found.\n");
}

// The packed form must change the same codes and consume the same draws as the literal loop,
// checked through the next rand() value.
TEST(Paralogs, BlockScanEqualsCategoryLoop) {
  std::mt19937 rng(11);
  for (int round = 0; round < 400; ++round) {
    const int n = rng() % 300;
    std::vector<signed char> q(n), s(n);
    // Mostly codes that need no draw, so that whole blocks are passed over.
    for (int j = 0; j < n; ++j) {
      const signed char codes[] = {2, 1, 0, -1, -2, -3};
      // q is mostly -1 and s mostly 2, so most categories are mixed and need no draw.
      q[j] = rng() % 5 ? -1 : codes[rng() % 6];
      s[j] = rng() % 5 ? 2 : codes[rng() % 6];
    }
    membership_codes packed_q = packed_codes(q), packed_s = packed_codes(s);
    std::srand(round);
    remove_paralog(packed_q, packed_s, n);
    const int next = std::rand();
    std::srand(round);
    literal::remove_paralog(q.data(), s.data(), n);
    ASSERT_EQ(plain_codes(packed_q), q) << round;
    ASSERT_EQ(plain_codes(packed_s), s) << round;
    ASSERT_EQ(next, std::rand()) << round;
  }
}

}  // namespace
