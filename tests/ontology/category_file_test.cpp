// The category input file: its format rules, its counts and its report.
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "world.h"
#include "ontology/plain_codes.h"

namespace {

// One category file text, with a label to name it in failure messages.
struct format_case {
  const char* label;
  const char* text;
  bool read;  // the file passes both passes
};

// Per the cases, a tab or a space separates the two words, and blank lines and leading blanks are
// skipped. A lone word is accepted only as the final text with no line feed. A trailing blank, a
// carriage return, a third word or a two-word last record without a line feed makes the read fail.
TEST(CategoryFile, FormatRules) {
  const format_case cases[] = {
      {"plain records", "p1\tA\np2 B\n", true},
      {"blank lines and leading blanks", "\n\n  p1\tA\n\n\t p2\tB\n", true},
      {"lone word at the very end", "p1\tA\np2", true},
      {"lone word then line feed", "p1\tA\np2\n", false},
      {"three words after valid lines", "p1\tA\np2\tB\tC\n", false},
      {"trailing blank", "p1\tA \n", false},
      {"carriage return", "p1\tA\r\n", false},
      {"last record without line feed", "p1\tA\np2\tB", false},
  };
  for (const format_case& c : cases) {
    // A fresh world per case, so categories from an earlier case never carry over.
    world w;
    w.add_proteins({"p1", "p2"});
    EXPECT_EQ(w.read_categories_text(c.text), c.read) << c.label;
  }
}

// Categories appear in first-seen order: A, C, B. The three GO identifiers create no category. The
// unknown protein "ghost" still creates C, and a repeated pair is counted only once.
TEST(CategoryFile, CodesAndCountsOfDirectAssignments) {
  world w;
  w.add_proteins({"p1", "p2", "p3"});
  ASSERT_TRUE(w.read_categories_text(
      "p1\tA\np2\tGO:0008150\np1\tA\nghost\tC\np2\tB\np1\tB\np3\tGO:0005575\np3\tGO:0003674\n"));
  ASSERT_EQ(w.categories.size(), 3u);
  const char* order[] = {"A", "C", "B"};
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(w.categories[j]->name, order[j]);
    EXPECT_EQ(w.categories[j]->index, -1);
  }
  EXPECT_EQ(w.categories[0]->num_proteins, 1);  // the repeated pair counts once
  EXPECT_EQ(w.categories[1]->num_proteins, 0);  // only a protein missing from the array
  EXPECT_EQ(w.categories[2]->num_proteins, 2);
  // p1 is in A and B, and its repeated A line does not raise num_direct above 2.
  EXPECT_EQ(plain_codes(w.protein("p1")->membership), (std::vector<signed char>{2, 0, 2}));
  EXPECT_EQ(w.protein("p1")->num_direct, 2);
  // p3 names only the GO identifiers, so it ends with no membership and no direct assignment.
  EXPECT_EQ(plain_codes(w.protein("p3")->membership), (std::vector<signed char>{0, 0, 0}));
  EXPECT_EQ(w.protein("p3")->num_direct, 0);
}

struct report_case {
  const char* label;
  const char* content;  // nullptr: no file
  bool result;
  const char* console;
};

// "Only roots" leaves no category, so it fails with the same message as an empty or misformatted
// file.
TEST(CategoryFile, OpeningReports) {
  // clang-format off
  const report_case cases[] = {
      {"read", "p1\tA\np1\tB\n", true, "Reading protein categories...\n2 categories were read.\n\n"},
      {"only roots", "p1\tGO:0008150\np1\tGO:0003674\n", false,
       "Reading protein categories...\nERROR: The file is empty or of incorrect format.\n"},
      {"empty", "", false, "Reading protein categories...\nERROR: The file is empty or of incorrect format.\n"},
      {"bad format", "p1\tA\nB\n", false, "Reading protein categories...\nERROR: The file is empty or of incorrect format.\n"},
  };
  // clang-format on
  for (const report_case& c : cases) {
    temp_dir dir;
    write_file(dir.file("cats.tab"), c.content);
    world w;
    w.add_proteins({"p1"});
    cout_capture capture;
    // Found under the name with ".tab" appended.
    EXPECT_EQ(open_categories(dir.file("cats"), w.proteins, w.categories, error_form::plain), c.result) << c.label;
    EXPECT_EQ(capture.text(), c.console) << c.label;
  }
  temp_dir dir;
  world w;
  cout_capture capture;
  // A missing file fails before the "Reading" line is printed, and the error names the path with
  // ".tab" added.
  EXPECT_FALSE(open_categories(dir.file("none"), w.proteins, w.categories, error_form::plain));
  EXPECT_EQ(capture.text(), "ERROR: " + dir.file("none") + ".tab was not found.\n");
}

// Lines c0 through c{max_records} give one more distinct category than the cap allows. The read
// still succeeds, warns once and keeps the first max_records categories.
TEST(CategoryFile, CapOfCategoriesWarnsAndKeepsTheFirst) {
  std::string text;
  for (int j = 0; j <= max_records; ++j) text += "p1\tc" + std::to_string(j) + "\n";
  // A repeat of an already kept category, so it adds neither a category nor a direct assignment.
  text += "p1\tc0\n";
  world w;
  w.add_proteins({"p1"});
  cout_capture capture;
  ASSERT_TRUE(w.read_categories_text(text));
  EXPECT_EQ(capture.text(),
            "WARNING: More than the allowed 100000 categories were in the file. Some categories will be ignored.\n");
  EXPECT_EQ(w.categories.size(), static_cast<std::size_t>(max_records));
  // p1's direct count covers only the kept categories.
  EXPECT_EQ(w.protein("p1")->num_direct, max_records);
}

// Lines past the cap are dropped but still checked for format. A three-word line there makes the
// whole read return false.
TEST(CategoryFile, CapStillChecksTheFormatOfIgnoredLines) {
  std::string text;
  for (int j = 0; j <= max_records; ++j) text += "p1\tc" + std::to_string(j) + "\n";
  text += "p1\tlast extra\n";
  world w;
  w.add_proteins({"p1"});
  cout_capture capture;
  EXPECT_FALSE(w.read_categories_text(text));
}

}  // namespace
