/*
 * Tests read_and_apply_classifiers on a table of classifier files, each applied to the same four
 * proteins, comparing the prediction rows and the console lines with the expected text.
 */
#include "classifier/read_classifiers.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/test_support.h"
#include "world.h"

namespace lumiquex {

namespace {

// Every output starts with this header, also when no row is predicted.
const std::string header = "$PROTEIN\tCATEGORY\tSTATUS\tLIKELIIHOOD\tPRECISION\tP-VALUE\n\n";

// Elements e0, e1, "$e2" and ">e3"; category c0 with codes 2, 0, -1 and 1.
void make_proteins(world& w) {
  // The strings flag the carried elements in element order: by the first row's ratios, p0 carries
  // e0 and e1 (4 x 2 = 8), p1 only e1, p2 neither of them and p3 only e0.
  add_protein(w, "p0", {2}, "1100");
  add_protein(w, "p1", {0}, "0100");
  add_protein(w, "p2", {-1}, "0011");
  add_protein(w, "p3", {1}, "1000");
  name_records(w, 4, 1);
  w.elements[2]->name = "$e2";
  w.elements[3]->name = ">e3";
}

}  // namespace

// A block is applied, printing "<name>...", only when it has a readable cutoff that is not
// negative; a protein is predicted when the product over the block's records of the carried ratio
// (third number) or the other ratio (fourth) is at least the cutoff, 4 against cutoff 4 included.
TEST(ApplyClassifiers, ReadingRulesAndBlocks) {
  struct row {
    std::string what, file, only;
    bool categories;
    std::string predictions, console;
  };
  // With no records the likelihood is 1, so cutoff 0 or 1 predicts every protein; status words
  // follow the codes, 2 and 1 as TP, 0 as FP and -1 as UNKNOWN.
  const std::string all_at_one = "p0\tc0\tTP\t1\tNA\np1\tc0\tFP\t1\tNA\np2\tc0\tUNKNOWN\t1\tNA\np3\tc0\tTP\t1\tNA\n";
  // clang-format off
  const row rows[] = {
      {"ratios multiply in element order",
       "$ELEMENT\tP-VALUE\n\n>c0\n#Cutoff: 2\ne0\t0.01\t0.1\t4\t0.5\t1/2/3/4\ne1\t0.02\t0.2\t2\t0.25\tx\n\n", "", true,
       "p0\tc0\tTP\t8\tNA\n", "c0...\n"},
      {"no cutoff record", ">c0\ne0 0 0 4 0.5 x\n", "", true, "", ""},
      {"negative cutoff", ">c0\n#Cutoff: -0.5\n", "", true, "", ""},
      {"cutoff 0 predicts all, status words by code", ">c0\n#Cutoff: 0\n", "", true, all_at_one, "c0...\n"},
      {"without categories every word is UNKNOWN", ">c0\n#Cutoff: 0\ne0 0 0 4 0.5 x\n", "", false,
       "p0\tc0\tUNKNOWN\t4\tNA\np1\tc0\tUNKNOWN\t0.5\tNA\np2\tc0\tUNKNOWN\t0.5\tNA\np3\tc0\tUNKNOWN\t4\tNA\n",
       "c0...\n"},
      {"a block not named after a category", ">zz\n#Cutoff: 3\ne0 0 0 4 0.5 x\n", "", true,
       "p0\tzz\tUNKNOWN\t4\tNA\np3\tzz\tUNKNOWN\t4\tNA\n", "zz...\n"},
      {"two blocks of one name", ">c0\n#Cutoff: 1\ne0 0 0 4 0.5 x\n\n>c0\n#Cutoff: 0.2\ne1 0 0 3 0.1 x\n", "", true,
       "p0\tc0\tTP\t4\tNA\np3\tc0\tTP\t4\tNA\np0\tc0\tTP\t3\tNA\np1\tc0\tFP\t3\tNA\n", "c0...\nc0...\n"},
      {"-only keeps both blocks of its name", ">c0\n#Cutoff: 1\ne0 0 0 4 0.5 x\n>c1\n#Cutoff: 0\n>c0\n#Cutoff: 5\n",
       "c0", true, "p0\tc0\tTP\t4\tNA\np3\tc0\tTP\t4\tNA\n", "c0...\nc0...\n"},
      {"-only naming no block", ">c0\n#Cutoff: 0\n", "GO:1", true, "", ""},
      {"'$' and '>' come before the element lookup",
       ">c0\n#Cutoff: 1\n$e2 0 0 100 100 x\ne0 0 0 4 0.5 x\n>e3 0 0 100 100 x\n", "", true,
       "p0\tc0\tTP\t4\tNA\np3\tc0\tTP\t4\tNA\n", "c0...\n"},
      {"a second cutoff replaces the first", ">c0\n#Cutoff: 0\n#Cutoff: 5\n", "", true, "", "c0...\n"},
      {"record split over two lines",
       ">c0\n#Cutoff: 2\ne0\n0.01 0.1 4 0.5 1/2/3/4 more words\ne1 0 0 2 0.25 x\n", "", true,
       "p0\tc0\tTP\t8\tNA\n", "c0...\n"},
      {"no final line end after a record", ">c0\n#Cutoff: 2\ne0 0 0 4 0.5 x\ne1 0 0 2 0.25 x", "", true,
       "p0\tc0\tTP\t8\tNA\n", "c0...\n"},
      {"no final line end after the cutoff", ">c0\ne0 0 0 4 0.5 x\n#Cutoff: 4", "", true,
       "p0\tc0\tTP\t4\tNA\np3\tc0\tTP\t4\tNA\n", "c0...\n"},
      {"a block line ending the file is not used", ">c0\n#Cutoff: 0\n>c1", "", true, all_at_one, "c0...\n"},
      {"elements missing from the SE file leave likelihood 1", ">c0\n#Cutoff: 1\nzz 0 0 100 100 x\n", "", true,
       all_at_one, "c0...\n"},
      {"the later record of an element counts", ">c0\n#Cutoff: 3\ne0 0 0 100 100 x\ne0 0 0 4 0.5 x\n", "", true,
       "p0\tc0\tTP\t4\tNA\np3\tc0\tTP\t4\tNA\n", "c0...\n"},
      {"unreadable ratios end the reading without effect",
       ">c0\n#Cutoff: 1\ne0 0 0 4 0.5 x\ne1 0 0 100 bad x\n>c1\n#Cutoff: 0\n", "", true,
       "p0\tc0\tTP\t4\tNA\np3\tc0\tTP\t4\tNA\n", "c0...\n"},
      {"an unreadable cutoff keeps the earlier one", ">c0\n#Cutoff: 1\n#Cutoff: x\n>c1\n#Cutoff: 0\n", "", true,
       all_at_one, "c0...\n"},
      {"an unreadable first cutoff leaves the block unapplied", ">c0\n#Cutoff: x\n", "", true, "", ""},
      {"records before the first block line", "#Cutoff: 0\ne0 0 0 4 0.5 x\n>c0\n#Cutoff: 0\n", "", true, all_at_one,
       "c0...\n"},
      {"a cutoff with no block", "#Cutoff: 0\n", "", true, "", ""},
  };
  // clang-format on
  for (const row& r : rows) {
    // An unreadable ratio or cutoff ends the reading: the block in progress is still applied with
    // what it had, and no later block is.
    world w;
    make_proteins(w);
    std::vector<s_category*> none;
    std::istringstream in(r.file);
    std::ostringstream out;
    cout_capture console;
    // An empty category list makes every status UNKNOWN, as does a block named after no category.
    read_and_apply_classifiers(in, out, r.categories ? w.categories : none, w.proteins, w.elements, r.only);
    EXPECT_EQ(out.str(), header + r.predictions) << r.what;
    EXPECT_EQ(console.text(), r.console) << r.what;
  }
}

}  // namespace lumiquex
