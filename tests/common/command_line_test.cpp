#include "common/command_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

std::string join(const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>("prog")};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  return join_arguments(static_cast<int>(argv.size()), argv.data());
}

struct targets {
  std::string fasta = "unset", out = "unset";
  int n = 7, srand = 0;
  double q = 0.01;
};

bool scan(const std::vector<std::string>& args, targets& t) {
  const std::vector<option_spec> table = {
      {"-fasta ", option_type::text, &t.fasta}, {"-out ", option_type::text, &t.out},
      {"-q ", option_type::real, &t.q},         {"-n ", option_type::integer, &t.n},
      {"-srand ", option_type::integer, &t.srand},
  };
  return scan_options(join(args), table);
}

}  // namespace

TEST(JoinArguments, EachArgumentFollowedByOneBlank) {
  EXPECT_EQ(join({}), "");
  EXPECT_EQ(join({"-out", "", "a b"}), "-out  a b ");
}

TEST(TokenFunctions, GetOptionComparesTheTrailingBlank) {
  const std::vector<std::string> words = {"-q ", "-qq ", "-fasta "};
  int length = 99;
  EXPECT_EQ(get_option("-qq x ", 0, words, length), 1);
  EXPECT_EQ(length, 4);
  EXPECT_EQ(get_option("x -q ", 2, words, length), 0);
  EXPECT_EQ(length, 3);
  length = 99;
  for (const char* text : {"-fastafile ", "-FASTA ", "-q", "-fasta"}) {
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
  const row rows[] = {
      {"abc def", 3, "abc"},       {"abc", 3, "abc"},        {"", 0, ""},       {"\"a b\" c", 4, "a b"},
      {"\"a b", 4, "a b"},         {"\"\" x", 1, ""},        {"a\tb c", 3, "a\tb"}, {" x", 0, ""},
  };
  for (const row& r : rows) {
    std::string out = "junk";
    EXPECT_EQ(get_string(r.text, 0, out), r.result) << r.text;
    EXPECT_EQ(out, r.value) << r.text;
  }
  std::string out;
  std::size_t consumed = 0;
  get_file_name("-x   abc def", 2, out, consumed);
  EXPECT_EQ(out, "abc");
  EXPECT_EQ(consumed, 6u);
  int value = 0;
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
  const row rows[] = {
      {{}, true, "unset", "unset", 7, 0.01, 0},
      {{"-fasta", "a.fa", "-out", "run"}, true, "a.fa", "run", 7, 0.01, 0},
      {{"-out", "x", "-fasta", "a.fa", "-out", "y"}, true, "a.fa", "y", 7, 0.01, 0},
      {{"-q", "0.5", "-q", "0.2"}, true, "unset", "unset", 7, 0.2, 0},
      {{"-out"}, true, "unset", "", 7, 0.01, 0},
      {{"-n"}, true, "unset", "unset", 0, 0.01, 0},
      {{"-q"}, true, "unset", "unset", 7, 0.0, 0},
      {{"-out", ""}, true, "unset", "", 7, 0.01, 0},
      // The value after an empty argument is the next token, which is then gone.
      {{"-out", "", "-n", "3"}, false, "unset", "-n", 7, 0.01, 0},
      {{"-out", "-q"}, true, "unset", "-q", 7, 0.01, 0},
      {{"-srand", "-1"}, true, "unset", "unset", 7, 0.01, -1},
      {{"-n", "12abc"}, true, "unset", "unset", 12, 0.01, 0},
      {{"-n", "abc"}, true, "unset", "unset", 0, 0.01, 0},
      {{"-n", "+5"}, true, "unset", "unset", 5, 0.01, 0},
      {{"-q", ".5"}, true, "unset", "unset", 7, 0.5, 0},
      {{"-q", "abc"}, true, "unset", "unset", 7, 0.0, 0},
      {{"-q", "1e-3x"}, true, "unset", "unset", 7, 0.001, 0},
      {{"-n", "2147483647"}, true, "unset", "unset", INT_MAX, 0.01, 0},
      {{"-n", "2147483648"}, true, "unset", "unset", INT_MAX, 0.01, 0},
      {{"-n", "99999999999999999999999"}, true, "unset", "unset", INT_MAX, 0.01, 0},
      {{"-n", "-2147483648"}, true, "unset", "unset", INT_MIN, 0.01, 0},
      {{"-n", "-99999999999"}, true, "unset", "unset", INT_MIN, 0.01, 0},
      {{"-out", "\"a", "b\""}, true, "unset", "a b", 7, 0.01, 0},
      {{"-out", "\"a", "b\"", "-n", "3"}, true, "unset", "a b", 3, 0.01, 0},
      {{"-out", "\"a", "b", "-n", "3"}, true, "unset", "a b -n 3 ", 7, 0.01, 0},
      {{"-out", "\"\"", "-n", "3"}, true, "unset", "", 3, 0.01, 0},
      {{"-n", "\"42\""}, true, "unset", "unset", 42, 0.01, 0},
      {{"-out", "\"a\"b"}, false, "unset", "a", 7, 0.01, 0},
      {{"-out", "a\tb"}, true, "unset", "a\tb", 7, 0.01, 0},
      {{" -out  ", " x"}, true, "unset", "x", 7, 0.01, 0},
      {{"\t-out", "x"}, false, "unset", "unset", 7, 0.01, 0},
      {{"-fastafile", "x"}, false, "unset", "unset", 7, 0.01, 0},
      {{"-FASTA", "x"}, false, "unset", "unset", 7, 0.01, 0},
      {{"-bogus"}, false, "unset", "unset", 7, 0.01, 0},
      {{"-"}, false, "unset", "unset", 7, 0.01, 0},
      {{"stray"}, false, "unset", "unset", 7, 0.01, 0},
      {{"-out", "my", "file"}, false, "unset", "my", 7, 0.01, 0},
  };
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
  EXPECT_TRUE(scan({"-out", name, "-n", std::string(3000, '9')}, t));
  EXPECT_EQ(t.out, name);
  EXPECT_EQ(t.n, INT_MAX);
}
