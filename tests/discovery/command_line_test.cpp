/*
 * Tests get_command_line_parameters, which takes the whole command line as one string. It returns
 * 1 when the line is accepted and 0 when refused, and prints a message only for an incomplete file
 * list or for both -sql and -obo. The tests cover which lines are refused, the clamping of numeric
 * options and how text values are read. They also cover how print_inferred_cmdline seeds the C
 * random generator from srand.
 */
#include "discovery/command_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace tessorwind {

namespace {

// Every argument is followed by a space, so the line ends in one.
std::string join(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& a : args) line += a + " ";
  return line;
}

const std::vector<std::string> required = {"-fasta", "p.fasta", "-cat", "c.tab", "-out", "run"};

// The required options go first, so the option under test follows a complete file list.
std::vector<std::string> with_required(std::vector<std::string> args) {
  args.insert(args.begin(), required.begin(), required.end());
  return args;
}

const char* const incomplete = "ERROR: The I/O file list is incomplete.\n";
const char* const both = "ERROR: Both SQL folder and OBO file are requested. Please select only one of the two options.\n";

}  // namespace

TEST(TessorwindCommandLine, RefusedCommandLines) {
  struct row {
    std::vector<std::string> args;
    const char* console;
  };
  const row rows[] = {
      {{}, incomplete},
      {{"-fasta", "p.fasta", "-cat", "c.tab"}, incomplete},
      {{"-cat", "c.tab", "-out", "run"}, incomplete},
      {{"-fasta", "p.fasta", "-out", "run"}, incomplete},
      {{"-fasta", "p.fasta", "-cat", "c.tab", "-out"}, incomplete},
      {{"-fasta", "p.fasta", "-out", "run", "-sql", "go", "-obo", "go.obo"}, incomplete},
      {with_required({"-sql", "go", "-obo", "go.obo"}), both},
      {with_required({"-unknown", "x"}), ""},
      {with_required({"-fastafile", "x"}), ""},
      {with_required({"-Q", "0.1"}), ""},
      {with_required({"stray"}), ""},
      {with_required({"-q", "NaN"}), ""},
      {{"-sql", "go", "-obo", "go.obo", "-bogus"}, ""},
  };
  for (const row& r : rows) {
    tessorwind_parameters p;
    cout_capture console;
    EXPECT_EQ(get_command_line_parameters(join(r.args), p), 0) << join(r.args);
    EXPECT_EQ(console.text(), r.console) << join(r.args);
  }
}

TEST(TessorwindCommandLine, DefaultsAndClamps) {
  struct row {
    std::vector<std::string> args;
    int minsize, window, mininf;
    double q;
    int srand, ndecoy;
  };
  // Expected values: window is clamped to 2..8, mininf to 2..window whatever the option order, and
  // q to 0..1, with non-numbers read as 0. minsize is not clamped. srand and ndecoy take leading
  // digits, so "12abc" gives 12.
  const row rows[] = {
      {{}, 10, 6, 4, 0.01, 0, 1000},
      {{"-window", "10"}, 10, 8, 4, 0.01, 0, 1000},
      {{"-window", "1"}, 10, 2, 2, 0.01, 0, 1000},
      {{"-window", "8", "-mininf", "8"}, 10, 8, 8, 0.01, 0, 1000},
      {{"-mininf", "7", "-window", "5"}, 10, 5, 5, 0.01, 0, 1000},
      {{"-mininf", "0"}, 10, 6, 2, 0.01, 0, 1000},
      {{"-window", "1", "-mininf", "1"}, 10, 2, 2, 0.01, 0, 1000},
      {{"-window", "99999999999", "-mininf", "99999999999"}, 10, 8, 8, 0.01, 0, 1000},
      {{"-window", "-99999999999"}, 10, 2, 2, 0.01, 0, 1000},
      {{"-window"}, 10, 2, 2, 0.01, 0, 1000},
      {{"-q", "2"}, 10, 6, 4, 1.0, 0, 1000},
      {{"-q", "-0.5"}, 10, 6, 4, 0.0, 0, 1000},
      {{"-q", "abc"}, 10, 6, 4, 0.0, 0, 1000},
      {{"-q", "1"}, 10, 6, 4, 1.0, 0, 1000},
      {{"-q", "0.5", "-q", "0.2"}, 10, 6, 4, 0.2, 0, 1000},
      {{"-q", "1e400"}, 10, 6, 4, 1.0, 0, 1000},
      {{"-minsize", "0"}, 0, 6, 4, 0.01, 0, 1000},
      {{"-minsize", "-5"}, -5, 6, 4, 0.01, 0, 1000},
      {{"-srand", "-1", "-ndecoy", "-3"}, 10, 6, 4, 0.01, -1, -3},
      {{"-srand", "7", "-ndecoy", "12abc"}, 10, 6, 4, 0.01, 7, 12},
  };
  for (const row& r : rows) {
    tessorwind_parameters p;
    p.window = 3;  // the scan starts from the defaults, not from what the record held
    p.q = 0.7;
    cout_capture console;
    const std::string line = join(with_required(r.args));
    ASSERT_EQ(get_command_line_parameters(line, p), 1) << line;
    EXPECT_EQ(console.text(), "") << line;
    EXPECT_EQ(p.minsize, r.minsize) << line;
    EXPECT_EQ(p.window, r.window) << line;
    EXPECT_EQ(p.mininf, r.mininf) << line;
    EXPECT_DOUBLE_EQ(p.q, r.q) << line;
    EXPECT_EQ(p.srand, r.srand) << line;
    EXPECT_EQ(p.ndecoy, r.ndecoy) << line;
  }
}

TEST(TessorwindCommandLine, TextValues) {
  tessorwind_parameters p;
  ASSERT_EQ(get_command_line_parameters(join({"-fasta", "\"my", "proteins.fa\"", "-cat", "c.tab", "-sql", "go",
                                              "-blast", "b.txt", "-only", "GO:0005634", "-out", "-q"}),
                                        p),
            1);
  // Quoted words rejoin with one space and lose their quotes.
  EXPECT_EQ(p.fasta, "my proteins.fa");
  EXPECT_EQ(p.cat, "c.tab");
  EXPECT_EQ(p.sql, "go");
  EXPECT_EQ(p.obo, "");
  EXPECT_EQ(p.blast, "b.txt");
  EXPECT_EQ(p.only, "GO:0005634");
  // The word after -out is taken as its value even when it looks like an option, so q keeps its
  // default.
  EXPECT_EQ(p.out, "-q");
  EXPECT_DOUBLE_EQ(p.q, 0.01);
}

TEST(TessorwindCommandLine, EchoSeedsTheGenerator) {
  tessorwind_parameters p;
  ASSERT_EQ(get_command_line_parameters(join(required), p), 1);

  std::srand(99);
  const int after_99 = std::rand();
  std::srand(7);
  const int after_7 = std::rand();

  std::srand(99);
  {
    cout_capture console;
    // srand 0 prints a "will not be used" notice and does not call srand.
    print_inferred_cmdline(p);  // -srand 0 leaves the generator where it was
    EXPECT_NE(console.text().find("\nsrand (OBSOLETE): will not be used.\n\n"), std::string::npos);
  }
  EXPECT_EQ(std::rand(), after_99);

  p.srand = 7;
  {
    cout_capture console;
    print_inferred_cmdline(p);
    EXPECT_NE(console.text().find("\nsrand (OBSOLETE): 7\n\n"), std::string::npos);
  }
  EXPECT_EQ(std::rand(), after_7);

  // A negative srand seeds from the current time and prints that seed, which must fall between the
  // two clock reads.
  p.srand = -4;
  const long long before = static_cast<long long>(std::time(nullptr));
  std::string text;
  {
    cout_capture console;
    print_inferred_cmdline(p);
    text = console.text();
  }
  const long long after = static_cast<long long>(std::time(nullptr));
  const std::string label = "\nsrand (OBSOLETE): ";
  const std::size_t at = text.find(label);
  ASSERT_NE(at, std::string::npos);
  const long long seed = std::atoll(text.c_str() + at + label.size());
  EXPECT_GE(seed, before);
  EXPECT_LE(seed, after);
  const int drawn = std::rand();
  std::srand(static_cast<unsigned>(seed));
  // Reseeding with the printed seed repeats the first draw, which shows the generator was seeded
  // with that value.
  EXPECT_EQ(drawn, std::rand());
}

}  // namespace tessorwind
