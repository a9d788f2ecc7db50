// Expansion of the categories along the hierarchy and trimming of the negatives.
#include <gtest/gtest.h>

#include <random>

#include "literal_reference.h"
#include "ontology/process_associations.h"
#include "ontology/trim_neg_gstd.h"
#include "world.h"
#include "ontology/plain_codes.h"

namespace {

// Terms R, A, B, C with B -> A -> R and C -> R, read in that order.
const char* const example_obo =
    "[Term]\nid: R\n\n[Term]\nid: A\nis_a: R ! r\n\n[Term]\nid: B\nis_a: A ! a\n\n[Term]\nid: C\nis_a: R ! r\n";

// Collects category names in array order, so a test can compare the whole category order as one
// vector of strings.
std::vector<std::string> names(const std::vector<s_category*>& categories) {
  std::vector<std::string> result;
  for (s_category* c : categories) result.push_back(c->name);
  return result;
}

// B holds p1 and p2 and C holds p3, so counts carry up the paths: A gets 2 (p1, p2), R gets 3 (p1,
// p2 through A, p3 through C).
TEST(Expansion, WorkedExampleCountsDisablesAndCarriesUp) {
  world w;
  w.add_proteins({"p1", "p2", "p3"});
  w.read_hierarchy(example_obo);
  ASSERT_TRUE(w.read_categories_text("p1\tB\np2\tB\np3\tC\n"));
  expand_categories(w.proteins, w.categories, w.terms);

  const int counts[] = {3, 2, 2, 1};  // R, A, B, C
  // A is disabled because its 2 proteins are no more than its child B's 2, so A adds nothing that
  // B does not hold. R (3) exceeds both B (2) and C (1) and stays enabled.
  const bool disabled[] = {false, true, false, false};
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(w.terms[t]->num_proteins, counts[t]) << w.terms[t]->accession;
    EXPECT_EQ(w.terms[t]->disabled, disabled[t]) << w.terms[t]->accession;
  }
  EXPECT_EQ(names(w.categories), (std::vector<std::string>{"B", "C", "R"}));
  EXPECT_EQ(w.terms[1]->category, nullptr);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(w.categories[j]->index, j);
  EXPECT_EQ(w.categories[2]->term, w.terms[0]);
  EXPECT_EQ(w.categories[2]->num_proteins, 0);
  // Every protein is direct in B or C, both under R, so each one's code at R becomes inherited.
  for (const char* p : {"p1", "p2", "p3"}) EXPECT_EQ(w.code(p, "R"), membership_inherited) << p;
  EXPECT_EQ(w.code("p1", "B"), membership_direct);
  // Only direct codes walk upwards: p3 is not in B and p1 is not in C, so both stay negative.
  EXPECT_EQ(w.code("p3", "B"), membership_negative);
  EXPECT_EQ(w.code("p1", "C"), membership_negative);
}

// p4 directly in A raises A to 3 proteins (p1, p2, p4), which exceeds B's 2, so A stays enabled. R
// reaches 4 with p3.
TEST(Trimming, WorkedExampleTrimsDirectPositiveOfEnabledAncestor) {
  world w;
  w.add_proteins({"p1", "p2", "p3", "p4", "p5"});
  w.read_hierarchy(example_obo);
  ASSERT_TRUE(w.read_categories_text("p1\tB\np2\tB\np3\tC\np4\tA\n"));
  expand_categories(w.proteins, w.categories, w.terms);
  // B, C and A come from the category text in order of first appearance; R is appended as the one
  // enabled term still without a category.
  EXPECT_EQ(names(w.categories), (std::vector<std::string>{"B", "C", "A", "R"}));
  EXPECT_FALSE(w.terms[1]->disabled);
  EXPECT_EQ(w.terms[1]->num_proteins, 3);
  EXPECT_EQ(w.terms[0]->num_proteins, 4);
  // A protein direct in an enabled ancestor category has its negatives in the descendant
  // categories trimmed. p4 is direct in A, which is B's parent, so p4 at B becomes trimmed. p4 at
  // C stays negative because p4 is only inherited at R, not direct. p5 has no direct category, so
  // every one of its codes is trimmed.
  trim_negative_gstd(w.proteins, w.categories);

  // One row of the expected table: protein name, category name and the code that protein must hold
  // there.
  struct expected_code {
    const char* protein;
    const char* category;
    int code;
  };
  // clang-format off
  const expected_code table[] = {
      {"p1", "A", membership_inherited}, {"p1", "R", membership_inherited},
      {"p4", "A", membership_direct},    {"p4", "R", membership_inherited},
      {"p4", "B", membership_trimmed},   {"p4", "C", membership_negative},
      {"p3", "B", membership_negative},  {"p1", "C", membership_negative},
      {"p5", "B", membership_trimmed},   {"p5", "R", membership_trimmed},  // no direct category at all
  };
  // clang-format on
  for (const expected_code& e : table) EXPECT_EQ(w.code(e.protein, e.category), e.code) << e.protein << " " << e.category;
}

// With no terms nothing links, counts or is appended. The codes stay as read: p1 is direct (2) in
// X and negative (0) in Y.
TEST(Expansion, WithoutHierarchyKeepsCategoriesAndCodes) {
  world w;
  w.add_proteins({"p1", "p2"});
  ASSERT_TRUE(w.read_categories_text("p1\tX\np2\tY\n"));
  expand_categories(w.proteins, w.categories, w.terms);
  EXPECT_EQ(names(w.categories), (std::vector<std::string>{"X", "Y"}));
  EXPECT_EQ(w.categories[1]->index, 1);
  EXPECT_EQ(plain_codes(w.protein("p1")->membership), (std::vector<signed char>{2, 0}));
  trim_negative_gstd(w.proteins, w.categories);
  // p2 has one direct category and X, Y have no term, so trimming leaves its codes unchanged.
  EXPECT_EQ(plain_codes(w.protein("p2")->membership), (std::vector<signed char>{0, 2}));
}

// L counts no protein because "absent" is not in the array, yet it stays enabled because a
// category names it. R holds only p1, as many as M, so R is disabled and gets no category.
TEST(Expansion, LinkedTermWithoutProteinsStaysEnabledAndUnnamedCategoryGetsNoTerm) {
  world w;
  w.add_proteins({"p1", "p2"});
  w.read_hierarchy("[Term]\nid: R\n[Term]\nid: L\nis_a: R\n[Term]\nid: M\nis_a: R\n");
  // L has no protein in the array; "other" is no term's accession.
  ASSERT_TRUE(w.read_categories_text("absent\tL\np1\tM\np2\tother\n"));
  expand_categories(w.proteins, w.categories, w.terms);
  EXPECT_FALSE(w.terms[1]->disabled);
  EXPECT_EQ(w.categories[w.category("other")]->term, nullptr);
  // R holds exactly M's protein, so it gets no category.
  EXPECT_EQ(names(w.categories), (std::vector<std::string>{"L", "M", "other"}));
  EXPECT_EQ(w.code("p2", "M"), membership_negative);
}

// The middle term has no accession. It is still counted on the walk from leaf to top, but no
// category is made for it or looked up by it.
TEST(Expansion, TermWithoutAccessionIsWalkedButNeverCategory) {
  world w;
  w.add_proteins({"p1", "p2"});
  // Terms as the graph path route gives them: the middle term is undescribed.
  for (int i = 0; i < 3; ++i) w.terms.push_back(new s_term);
  w.terms[0]->accession = "top";
  w.terms[0]->has_accession = true;
  w.terms[2]->accession = "leaf";
  w.terms[2]->has_accession = true;
  w.terms[2]->parents = {w.terms[1]};
  w.terms[1]->parents = {w.terms[0]};
  w.terms[2]->num_parents = w.terms[1]->num_parents = 1;
  ASSERT_TRUE(w.read_categories_text("p1\tleaf\np2\ttop\n"));
  expand_categories(w.proteins, w.categories, w.terms);
  EXPECT_EQ(w.terms[1]->num_proteins, 1);
  EXPECT_EQ(names(w.categories), (std::vector<std::string>{"leaf", "top"}));
  EXPECT_EQ(w.code("p1", "top"), membership_inherited);
  trim_negative_gstd(w.proteins, w.categories);
  // p2 is direct in top, an ancestor of leaf reached through the undescribed middle term, so p2's
  // negative at leaf is trimmed.
  EXPECT_EQ(w.code("p2", "leaf"), membership_trimmed);
}

// A random hierarchy (links only towards earlier-ranked terms, some repeated), some terms
// without accession or sharing one, categories named by terms or by nothing.
void generate(world& w, unsigned seed) {
  std::mt19937 rng(seed);
  // Between 10 and 49 terms.
  const int num_terms = 10 + rng() % 40;
  std::vector<int> rank(num_terms);
  for (int t = 0; t < num_terms; ++t) rank[t] = t;
  // A random rank per term; each term takes parents only among lower ranks, so the hierarchy has
  // no cycle. The term of rank 0 has none.
  std::shuffle(rank.begin(), rank.end(), rng);
  std::vector<int> by_rank(num_terms);
  for (int t = 0; t < num_terms; ++t) {
    s_term* term = new s_term;
    term->id = t;
    // About one term in ten has no accession.
    term->has_accession = rng() % 10 != 0;
    // About one accessioned term in twelve takes T0 to T4 instead of its own number, so accessions
    // can repeat.
    if (term->has_accession) term->accession = "T" + std::to_string(rng() % 12 == 0 ? rng() % 5 : t);
    w.terms.push_back(term);
    by_rank[rank[t]] = t;
  }
  for (int t = 0; t < num_terms; ++t) {
    if (rank[t] == 0) continue;
    const int num_parents = 1 + rng() % 3;
    for (int k = 0; k < num_parents; ++k) {
      // rng() % rank[t] picks a lower rank, and the same parent can be drawn more than once.
      w.terms[t]->parents.push_back(w.terms[by_rank[rng() % rank[t]]]);
    }
    w.terms[t]->num_parents = static_cast<int>(w.terms[t]->parents.size());
  }
  const int num_proteins = 5 + rng() % 30;
  std::vector<std::string> protein_names;
  for (int i = 0; i < num_proteins; ++i) protein_names.push_back("p" + std::to_string(i));
  w.add_proteins(protein_names);
  std::string text;
  // Up to 79 association lines, possibly none.
  const int num_lines = rng() % 80;
  for (int k = 0; k < num_lines; ++k) {
    // About one line in eight names U0 to U3, which no term's accession matches.
    std::string category = rng() % 8 == 0 ? "U" + std::to_string(rng() % 4) : "T" + std::to_string(rng() % num_terms);
    // Indices reach num_proteins + 2, so some lines name proteins that are not in the array.
    text += "p" + std::to_string(rng() % (num_proteins + 3)) + "\t" + category + "\n";
  }
  // The text always holds at least one line, and p0 at least one category that no term names.
  text += "p0\tlast\n";
  ASSERT_TRUE(w.read_categories_text(text));
}

// Index of the pointer in the array, or -1 when it is absent or null. This lets links in two
// separate worlds be compared by position.
int position(const std::vector<s_term*>& terms, const s_term* term) {
  for (std::size_t t = 0; t < terms.size(); ++t)
    if (terms[t] == term) return static_cast<int>(t);
  return -1;
}

int position(const std::vector<s_category*>& categories, const s_category* category) {
  for (std::size_t j = 0; j < categories.size(); ++j)
    if (categories[j] == category) return static_cast<int>(j);
  return -1;
}

void expect_same(const world& fast, const world& slow, unsigned seed) {
  // ASSERT stops the check before the loops index past the end of a shorter category array.
  ASSERT_EQ(fast.categories.size(), slow.categories.size()) << seed;
  for (std::size_t j = 0; j < fast.categories.size(); ++j) {
    EXPECT_EQ(fast.categories[j]->name, slow.categories[j]->name) << seed;
    EXPECT_EQ(fast.categories[j]->index, slow.categories[j]->index) << seed;
    EXPECT_EQ(position(fast.terms, fast.categories[j]->term), position(slow.terms, slow.categories[j]->term)) << seed;
  }
  for (std::size_t t = 0; t < fast.terms.size(); ++t) {
    EXPECT_EQ(fast.terms[t]->num_proteins, slow.terms[t]->num_proteins) << seed;
    EXPECT_EQ(fast.terms[t]->count_id, slow.terms[t]->count_id) << seed;
    EXPECT_EQ(fast.terms[t]->disabled, slow.terms[t]->disabled) << seed;
    EXPECT_EQ(position(fast.categories, fast.terms[t]->category), position(slow.categories, slow.terms[t]->category))
        << seed;
  }
  for (std::size_t i = 0; i < fast.proteins.size(); ++i)
    EXPECT_EQ(plain_codes(fast.proteins[i]->membership), plain_codes(slow.proteins[i]->membership)) << seed << " protein " << i;
}

// Both worlds come from the same seed, so their inputs are identical. The fast and literal forms
// are compared after expansion and again after trimming, which runs on the expanded result.
TEST(Expansion, FastWalksEqualLiteralWalksOnRandomHierarchies) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    world fast, slow;
    generate(fast, seed);
    generate(slow, seed);
    expand_categories(fast.proteins, fast.categories, fast.terms);
    literal::expand_categories(slow.proteins, slow.categories, slow.terms);
    expect_same(fast, slow, seed);
    trim_negative_gstd(fast.proteins, fast.categories);
    literal::trim_negative_gstd(slow.proteins, slow.categories);
    expect_same(fast, slow, seed);
    // Stops at the first failing seed so the output shows one case.
    if (::testing::Test::HasFailure()) break;
  }
}

// The core fields only, as another program's record may have them.
struct core_protein {
  // Only name, membership and num_direct exist. Expansion, trimming and category reading are
  // templates over the protein type, so this compiles only if they touch no other field.
  std::string name;
  membership_codes membership;
  int num_direct = 0;
};

TEST(Expansion, RunsOnARecordWithTheCoreFieldsOnly) {
  records<core_protein> proteins;
  for (const char* name : {"p1", "p2", "p3"}) {
    proteins.push_back(new core_protein);
    proteins.back()->name = name;
  }
  records<s_term> terms;
  std::istringstream obo(example_obo);
  read_obo(obo, terms);
  records<s_category> categories;
  std::istringstream text("p1\tB\np2\tB\np3\tC\n");
  ASSERT_TRUE(read_categories(text, proteins, categories));
  expand_categories(proteins, categories, terms);
  trim_negative_gstd(proteins, categories);
  // Categories are B, C and the appended R. p3 is 0 in B, direct (2) in C and inherited (1) in R.
  EXPECT_EQ(plain_codes(proteins[2]->membership), (std::vector<signed char>{0, 2, 1}));
}

}  // namespace
