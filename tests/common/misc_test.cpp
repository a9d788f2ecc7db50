/*
 * These tests check the shared helpers in common/misc against tables of inputs and expected
 * results. They cover splitting a line into delimited fields, taking a name from a header line,
 * testing for delimiter characters, powers of two, matching residue masks against a motif, and
 * looking up records by name through a linear scan and through name_index.
 */
#include "common/misc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ExtractElement, FieldsAbsentAndEmpty) {
  struct row {
    const char* line;
    int n;
    const char* delimiters;
    bool present;
    const char* field;
  };
  // clang-format off
  const row rows[] = {
      {"a\t\tc", 0, "\t", true, "a"},
      {"a\t\tc", 1, "\t", true, ""},
      {"a\t\tc", 2, "\t", true, "c"},
      {"a\t\tc", 3, "\t", false, ""},
      {"a\tb\t", 1, "\t", true, "b"},
      {"a\tb\t", 2, "\t", false, ""},
      {"", 0, "\t", false, ""},
      {"\t", 0, "\t", true, ""},
      {"\tb", 1, "\t", true, "b"},
      {"whole line", 0, "\t", true, "whole line"},
      {"a b\tc", 1, "\t ", true, "b"},
      {"a b\tc", 2, " \t", true, "c"},
      {"a  b", 2, " ", true, "b"},
  };
  // clang-format on
  for (const row& r : rows) {
    // The sentinel shows that a field that is absent leaves the output string as it was.
    std::string field = "untouched";
    // Fields count from 0, and each delimiter ends one field, so "a\t\tc" has an empty field 1. A
    // trailing delimiter opens no further field, so "a\tb\t" has no field 2.
    EXPECT_EQ(extract_element(r.line, r.n, field, r.delimiters), r.present) << r.line << " field " << r.n;
    EXPECT_EQ(field, r.present ? r.field : "untouched") << r.line << " field " << r.n;
  }
}

// Only the character after '>' starts the name, and a tab does not end it.
TEST(HeaderName, EndsAtTheFirstBlankBarCommaOrSemicolon) {
  // clang-format off
  const std::pair<const char*, const char*> rows[] = {
      {">sp|P1|X", "sp"}, {">P1 kinase", "P1"}, {">P1,a;b", "P1"}, {">P1;a b", "P1"},
      {">P1\tkinase", "P1\tkinase"}, {">", ""}, {"> P1", ""}, {">|P1", ""}, {">P1", "P1"},
  };
  // clang-format on
  for (const auto& r : rows) EXPECT_EQ(header_name(r.first), r.second) << r.first;
}

TEST(IsDelimiter, LooksOnlyAtTheFirstLengthCharacters) {
  EXPECT_TRUE(is_delimiter('\t', "\t ", 2));
  EXPECT_TRUE(is_delimiter(' ', "\t ", 2));
  // A length of 1 checks only '\t', so a space is not a delimiter here.
  EXPECT_FALSE(is_delimiter(' ', "\t ", 1));
  EXPECT_FALSE(is_delimiter('a', "\t ", 2));
}

TEST(Pow2, Values) {
  // A negative exponent gives 1, the same as 0.
  const int rows[][2] = {{0, 1}, {-3, 1}, {1, 2}, {3, 8}, {8, 256}};
  for (const auto& r : rows) EXPECT_EQ(pow2(r[0]), r[1]) << r[0];
}

TEST(CompareSequence, EveryResidueMustBeASubsetOfItsPosition) {
  // Twenty set bits form the full wildcard mask.
  const residue_mask any = 0xFFFFF;
  struct row {
    std::vector<residue_mask> motif, residues;
    int m, match;
  };
  // clang-format off
  const row rows[] = {
      {{}, {}, 0, 1},
      {{0}, {1}, -1, 1},
      {{1, any, 3}, {1, 8, 2}, 3, 1},
      {{1, any, 3}, {1, 8, 4}, 3, 0},
      {{1, any, 3}, {1, 8, 4}, 2, 1},  // only m positions are looked at
      {{any}, {any}, 1, 1},
      {{any - 1}, {any}, 1, 0},        // X matches only the full wildcard
      {{0}, {1}, 1, 0},                // an empty position matches nothing
      {{0}, {0}, 1, 1},
      {{12}, {4}, 1, 1},
      {{4}, {12}, 1, 0},
      {{2, 1}, {1, 1}, 2, 0},          // fails on the first position
  };
  // clang-format on
  for (const row& r : rows) EXPECT_EQ(compare_sequence(r.motif.data(), r.residues.data(), r.m), r.match);
}

namespace {
// A minimal record type that has only the name field the lookup reads.
struct named {
  std::string name;
};
}  // namespace

TEST(FindByName, FirstExactMatchOrCount) {
  std::vector<named> storage = {{"a"}, {"b"}, {"c"}, {"dup"}, {"Dup"}, {"e"}, {"f"}, {"dup"}, {""}};
  std::vector<named*> records;
  for (named& r : storage) records.push_back(&r);
  // A name that is not found returns the record count: 0 here, 9 below. Matching is exact and
  // case-sensitive, and a duplicated name gives its first index.
  EXPECT_EQ(find_by_name("x", std::vector<named*>{}), 0);
  EXPECT_EQ(find_by_name("dup", records), 3);
  EXPECT_EQ(find_by_name("Dup", records), 4);
  EXPECT_EQ(find_by_name("DUP", records), 9);
  EXPECT_EQ(find_by_name("du", records), 9);
  EXPECT_EQ(find_by_name("", records), 8);

  // Given the same count 9 as its not-found value, the index must agree with the linear scan, so
  // "dup" gives 3, not 7.
  name_index index;
  for (std::size_t i = 0; i < records.size(); ++i) index.add(records[i]->name, static_cast<int>(i));
  for (const char* key : {"a", "dup", "Dup", "DUP", "du", "", "f"})
    EXPECT_EQ(index.find(key, 9), find_by_name(key, records)) << key;
}
