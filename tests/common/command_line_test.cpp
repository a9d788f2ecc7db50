/*
 * Tests the command-line parser: argument joining, the token readers and scan_options driven by a
 * table of option rows. Each argument list is joined into one blank-separated string, the string
 * the scanner reads, so a case is written as an argv list and shown as that string on failure. A
 * row binds an option word (with its trailing blank) to a target, a default, optional bounds and
 * usage text. The tests check the target values, the boolean result and the usage blocks built
 * from the same rows.
 */
#include "common/command_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::string join(const std::vector<std::string>& args) {
  // argv[0] is the program name, which join_arguments leaves out, as the empty case shows.
  std::vector<char*> argv{const_cast<char*>("prog")};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  return join_arguments(static_cast<int>(argv.size()), argv.data());
}

// Start from values that no row gives, so that every default the scan sets shows.
struct targets {
  std::string fasta = "junk", out = "junk";
  int n = -99, srand = -99;
  double q = -99;
};

// Each option word ends in a blank, so -fasta cannot match -fastafile. Rows without a default,
// such as the string rows here, are set to empty when their option is absent.
std::vector<option_row> table_of(targets& t) {
  return {
      {"-fasta ", &t.fasta}, {"-out ", &t.out}, {"-q ", &t.q, 0.01}, {"-n ", &t.n, 7}, {"-srand ", &t.srand, 0},
  };
}

bool scan(const std::vector<std::string>& args, targets& t) { return scan_options(join(args), table_of(t)); }

}  // namespace

TEST(JoinArguments, EachArgumentFollowedByOneBlank) {
  EXPECT_EQ(join({}), "");
  EXPECT_EQ(join({"-out", "", "a b"}), "-out  a b ");
}

TEST(TokenFunctions, GetOptionComparesTheTrailingBlank) {
  const std::vector<std::string> words = {"-q ", "-qq ", "-fasta "};
  int length = 99;
  // On a match the index into words is returned, and length gets the word's length with its
  // trailing blank: 4 for "-qq ".
  EXPECT_EQ(get_option("-qq x ", 0, words, length), 1);
  EXPECT_EQ(length, 4);
  EXPECT_EQ(get_option("x -q ", 2, words, length), 0);
  EXPECT_EQ(length, 3);
  length = 99;
  for (const char* text : {"-fastafile ", "-FASTA ", "-q", "-fasta"}) {
    // No match leaves length untouched. Matching is case sensitive and needs the blank, so a word
    // at the very end of the text is not an option.
    EXPECT_EQ(get_option(text, 0, words, length), -1) << text;
    EXPECT_EQ(length, 99) << text;
  }
}

TEST(TokenFunctions, ValueRuleResults) {
  struct row {
    const char* text;
    std::size_t result;
    const char* value;
  };
  // clang-format off
  const row rows[] = {
      {"abc def", 3, "abc"},       {"abc", 3, "abc"},        {"", 0, ""},       {"\"a b\" c", 4, "a b"},
      {"\"a b", 4, "a b"},         {"\"\" x", 1, ""},        {"a\tb c", 3, "a\tb"}, {" x", 0, ""},
  };
  // clang-format on
  for (const row& r : rows) {
    std::string out = "junk";
    // The result is the offset where the value stops: at the blank after an unquoted value (tabs
    // belong to the value), or at the closing quote or the end of a quoted one. A leading blank
    // gives an empty value.
    EXPECT_EQ(get_string(r.text, 0, out), r.result) << r.text;
    EXPECT_EQ(out, r.value) << r.text;
  }
  std::string out;
  std::size_t consumed = 0;
  // get_file_name skips the blanks after position 2 and reads abc. consumed counts from position 2
  // through the value: 3 blanks plus 3 letters give 6.
  get_file_name("-x   abc def", 2, out, consumed);
  EXPECT_EQ(out, "abc");
  EXPECT_EQ(consumed, 6u);
  int value = 0;
  // Quotes may also wrap a number. consumed stops before the closing quote: 2 blanks, the quote
  // and 2 digits give 5.
  EXPECT_EQ(get_integer("  \"42\" ", 0, value, consumed), 42);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(consumed, 5u);
}

TEST(ScanOptions, CommandLineTable) {
  struct row {
    std::vector<std::string> args;
    bool ok;
    std::string fasta, out;
    int n;
    double q;
    int srand;
  };
  // A numeric option with no value, or with no leading number, gets 0 rather than its default. A
  // later occurrence replaces an earlier one. Integers out of range clamp to INT_MAX or INT_MIN.
  // An unclosed quote takes the rest of the line, trailing blank included.
  const row rows[] = {
      {{}, true, "", "", 7, 0.01, 0},
      {{"-fasta", "a.fa", "-out", "run"}, true, "a.fa", "run", 7, 0.01, 0},
      {{"-out", "x", "-fasta", "a.fa", "-out", "y"}, true, "a.fa", "y", 7, 0.01, 0},
      {{"-q", "0.5", "-q", "0.2"}, true, "", "", 7, 0.2, 0},
      {{"-out"}, true, "", "", 7, 0.01, 0},
      {{"-n"}, true, "", "", 0, 0.01, 0},
      {{"-q"}, true, "", "", 7, 0.0, 0},
      {{"-out", ""}, true, "", "", 7, 0.01, 0},
      // The value after an empty argument is the next token, which is then gone.
      {{"-out", "", "-n", "3"}, false, "", "-n", 7, 0.01, 0},
      {{"-out", "-q"}, true, "", "-q", 7, 0.01, 0},
      {{"-srand", "-1"}, true, "", "", 7, 0.01, -1},
      {{"-n", "12abc"}, true, "", "", 12, 0.01, 0},
      {{"-n", "abc"}, true, "", "", 0, 0.01, 0},
      {{"-n", "+5"}, true, "", "", 5, 0.01, 0},
      {{"-q", ".5"}, true, "", "", 7, 0.5, 0},
      {{"-q", "abc"}, true, "", "", 7, 0.0, 0},
      {{"-q", "1e-3x"}, true, "", "", 7, 0.001, 0},
      {{"-n", "2147483647"}, true, "", "", INT_MAX, 0.01, 0},
      {{"-n", "2147483648"}, true, "", "", INT_MAX, 0.01, 0},
      {{"-n", "99999999999999999999999"}, true, "", "", INT_MAX, 0.01, 0},
      {{"-n", "-2147483648"}, true, "", "", INT_MIN, 0.01, 0},
      {{"-n", "-99999999999"}, true, "", "", INT_MIN, 0.01, 0},
      {{"-out", "\"a", "b\""}, true, "", "a b", 7, 0.01, 0},
      {{"-out", "\"a", "b\"", "-n", "3"}, true, "", "a b", 3, 0.01, 0},
      {{"-out", "\"a", "b", "-n", "3"}, true, "", "a b -n 3 ", 7, 0.01, 0},
      {{"-out", "\"\"", "-n", "3"}, true, "", "", 3, 0.01, 0},
      {{"-n", "\"42\""}, true, "", "", 42, 0.01, 0},
      {{"-out", "\"a\"b"}, false, "", "a", 7, 0.01, 0},
      {{"-out", "a\tb"}, true, "", "a\tb", 7, 0.01, 0},
      {{" -out  ", " x"}, true, "", "x", 7, 0.01, 0},
      {{"\t-out", "x"}, false, "", "", 7, 0.01, 0},
      {{"-fastafile", "x"}, false, "", "", 7, 0.01, 0},
      {{"-FASTA", "x"}, false, "", "", 7, 0.01, 0},
      {{"-bogus"}, false, "", "", 7, 0.01, 0},
      {{"-"}, false, "", "", 7, 0.01, 0},
      {{"stray"}, false, "", "", 7, 0.01, 0},
      {{"-out", "my", "file"}, false, "", "my", 7, 0.01, 0},
  };
  // Every default shows even when the scan fails. A value assigned before the failure is kept, as
  // with "my" in the last row.
  for (const row& r : rows) {
    targets t;
    std::string where = join(r.args);
    EXPECT_EQ(scan(r.args, t), r.ok) << "[" << where << "]";
    EXPECT_EQ(t.fasta, r.fasta) << "[" << where << "]";
    EXPECT_EQ(t.out, r.out) << "[" << where << "]";
    EXPECT_EQ(t.n, r.n) << "[" << where << "]";
    EXPECT_DOUBLE_EQ(t.q, r.q) << "[" << where << "]";
    EXPECT_EQ(t.srand, r.srand) << "[" << where << "]";
  }
}

TEST(ScanOptions, LongValuesAreKeptWhole) {
  const std::string name(20000, 'f');
  targets t;
  // A 20000-character value comes back whole, and a 3000-digit number still clamps to INT_MAX.
  EXPECT_TRUE(scan({"-out", name, "-n", std::string(3000, '9')}, t));
  EXPECT_EQ(t.out, name);
  EXPECT_EQ(t.n, INT_MAX);
}

TEST(ScanOptions, ClampsFollowTheLastOccurrenceLowestFirst) {
  struct row {
    std::vector<std::string> args;
    int window;
    double q;
  };
  const row rows[] = {
      {{}, 6, 0.01},
      {{"-window", "10", "-q", "2"}, 8, 1},
      {{"-window", "1", "-q", "-0.5"}, 2, 0},
      {{"-window", "9", "-window", "3"}, 3, 0.01},
      {{"-window"}, 2, 0.01},
      {{"-q", "1e300", "-q", "-1e300"}, 6, 0},
  };
  for (const row& r : rows) {
    int window = -99, open = -99;
    double q = -99;
    // The fourth field holds optional lower and upper bounds. -open has only an upper bound, and
    // it lies below its default.
    const std::vector<option_row> table = {
        {"-window ", &window, 6, {2, 8}}, {"-q ", &q, 0.01, {0, 1}}, {"-open ", &open, 5, {std::nullopt, 3}}};
    // An option with no value reads 0, so -window alone is raised to its minimum of 2.
    ASSERT_TRUE(scan_options(join(r.args), table)) << join(r.args);
    EXPECT_EQ(window, r.window) << join(r.args);
    EXPECT_DOUBLE_EQ(q, r.q) << join(r.args);
    EXPECT_EQ(open, 3) << join(r.args);  // the default itself is clamped
  }
  // No bound can catch NaN: every spelling strtod reads as one refuses the command line, bounded
  // or not, while infinities are clamped.
  for (const char* value : {"nan", "NaN", "-nan", "NAN(123)", "nanx"}) {
    double q = 0, open = 0;
    // NaN is refused both with two bounds and with only a lower bound.
    EXPECT_FALSE(scan_options(join({"-q", value}), {{"-q ", &q, 0.01, {0, 1}}})) << value;
    EXPECT_FALSE(scan_options(join({"-open", value}), {{"-open ", &open, 0.5, {0, std::nullopt}}})) << value;
  }
  double q = 0;
  ASSERT_TRUE(scan_options(join({"-q", "inf"}), {{"-q ", &q, 0.01, {0, 1}}}));
  EXPECT_EQ(q, 1);
  // "na" is not a NaN spelling. It reads as no number, so q becomes 0 and the scan passes.
  ASSERT_TRUE(scan_options(join({"-q", "na"}), {{"-q ", &q, 0.01, {0, 1}}}));
  EXPECT_EQ(q, 0);
}

TEST(UsageBlocks, TypeLineFromTheTargetAndDefaultNoteLast) {
  std::string text;
  int count = 0;
  double cutoff = 0;
  // Row fields are the option word, target, default, bounds, help lines and note lines. A row with
  // no help lines, such as -hidden, gets no usage block.
  const std::vector<option_row> table = {
      {"-text ", &text, {}, {}, {"-text: A file.", "  more."}, {"  NOTE: Maximum: 3"}},
      {"-count ", &count, 10, {}, {"-count: A count."}},
      {"-hidden ", &count, 1},
      {"-cutoff ", &cutoff, 0.01, {0, 1}, {"-cutoff: A cutoff."}, {"  NOTE: Minimum: 0", "        Maximum: 1"}},
  };
  // A block holds the help lines, a TYPE line named after the target's type, the notes, and then
  // the default. The default gets its own NOTE line when there are no notes, or is aligned under
  // them otherwise. A row with an empty default has no DEFAULT line.
  const std::vector<std::vector<std::string>> in_table_order = {
      {"-text: A file.", "  more.", "  TYPE: string", "  NOTE: Maximum: 3"},
      {"-count: A count.", "  TYPE: integer", "  NOTE: DEFAULT: 10"},
      {"-cutoff: A cutoff.", "  TYPE: double", "  NOTE: Minimum: 0", "        Maximum: 1", "        DEFAULT: 0.01"},
  };
  EXPECT_EQ(usage_blocks(table), in_table_order);
  const std::vector<std::vector<std::string>> reordered = {in_table_order[2], in_table_order[0]};
  // A list of words picks and orders the blocks; -hidden is named but still left out.
  EXPECT_EQ(usage_blocks(table, {"-cutoff ", "-hidden ", "-text "}), reordered);
}
