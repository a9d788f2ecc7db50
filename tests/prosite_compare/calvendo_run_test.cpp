/*
 * Runs the calvendo executable in a temporary folder holding small protein, motif and pff inputs,
 * and checks its exit status, console text and cmp.txt. Successful runs are compared with golden
 * console and table files, and the run without arguments must print the usage text. Failing
 * argument lists only need their console output to end with the expected lines. Each of those also
 * records whether an empty cmp.txt is left behind. Empty inputs must still run to completion with
 * zero counts and an empty table.
 */
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace calvendo {

namespace {
const std::string data_dir = std::string(TEST_DATA_DIR) + "/prosite_compare/data/";
const std::string golden_dir = std::string(TEST_DATA_DIR) + "/prosite_compare/golden/";

// A folder holding the small proteins, motifs and pff hits under their own names.
struct run_folder {
  temp_dir dir;
  // Copies the three small inputs from the data folder under their own names, so each run starts
  // from the same files.
  run_folder() {
    for (const char* name : {"small.fasta", "small.noa", "small.tab"})
      write_file(dir.file(name), read_file(data_dir + name));
  }
  // The program runs with the folder as its working directory, so relative names such as
  // small.fasta resolve inside it.
  run_result run(const std::vector<std::string>& args) const { return run_program(CALVENDO_EXE, args, dir.path()); }
};

// The size check comes first so that text.size() - tail.size() cannot wrap around for short
// output.
bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

TEST(CalvendoRun, GoldenRuns) {
  struct row {
    const char* name;
    std::vector<std::string> args;
  };
  const row rows[] = {
      // Patterns from the motifs; the later -out wins and -prosite without a value is NONE.
      {"motifs", {"-out", "first", "-fasta", "small.fasta", "-noa", "small.noa", "-out", "cmp", "-prosite"}},
      // Default extensions of the inputs; the suffix of the output is not doubled.
      {"prosite", {"-fasta", "small", "-noa", "small", "-prosite", "small", "-out", "cmp.txt"}},
  };
  // Each row gets a fresh folder, so cmp.txt from one row cannot satisfy the next one.
  for (const row& r : rows) {
    run_folder f;
    const run_result result = f.run(r.args);
    EXPECT_EQ(result.status, 0) << r.name;
    EXPECT_EQ(golden_diff(golden_dir + r.name + "/console.txt", result.out), "") << r.name;
    // Both rows must produce cmp.txt: the first from "-out cmp", the second from "-out cmp.txt"
    // without a second suffix.
    EXPECT_EQ(golden_diff(golden_dir + r.name + "/cmp.txt", read_file(f.dir.file("cmp.txt"))), "") << r.name;
    // first.txt must not appear, because the first row's earlier "-out first" is overridden.
    EXPECT_FALSE(file_exists(f.dir.file("first.txt"))) << r.name;
  }
}

TEST(CalvendoRun, UsageText) {
  run_folder f;
  const run_result result = f.run({});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(golden_diff(golden_dir + "usage/console.txt", result.out), "");
}

TEST(CalvendoRun, FailuresEndWithTheirLines) {
  struct row {
    std::vector<std::string> args;
    std::string tail;  // the last lines printed
    bool output_left;  // an empty cmp.txt stays behind
  };
  // The usage text ends with the -out entry, so argument errors are recognised by this tail.
  const std::string usage_end = "-out: The general name for output files.\n  TYPE: string\n\n";
  // The first six rows are argument errors that end with usage and leave no cmp.txt. The missing
  // output folder fails before any file is made. The last three fail on an input after cmp.txt was
  // opened, leaving it empty. The expected text for "none.noa" names none.noa.noa.
  const row rows[] = {
      {{"-fasta", "small.fasta", "-noa", "small.noa"}, usage_end, false},
      {{"-fasta", "small.fasta", "-out", "cmp"}, usage_end, false},
      {{"-noa", "small.noa", "-out", "cmp"}, usage_end, false},
      {{"-fasta", "small.fasta", "-noa", "small.noa", "-out", "cmp", "-pff", "small.tab"}, usage_end, false},
      {{"-fasta", "small.fasta", "-noa", "small.noa", "-out", "cmp", "stray"}, usage_end, false},
      {{"-fastafile", "small.fasta", "-noa", "small.noa", "-out", "cmp"}, usage_end, false},
      {{"-fasta", "small.fasta", "-noa", "small.noa", "-out", "missing/cmp"},
       "ERROR: missing/cmp.txt cannot be opened. Program aborted\n"
       "Cannot create the output file missing/cmp. Program aborted.\n",
       false},
      {{"-fasta", "none", "-noa", "small.noa", "-out", "cmp"},
       "ERROR: none.fasta was not found. Program aborted.\nCannot open the file none. Program aborted.\n",
       true},
      {{"-fasta", "small", "-noa", "none.noa", "-out", "cmp"},
       "4 sequences were read.\nERROR: none.noa.noa was not found. Program aborted.\n"
       "Cannot open the file none.noa. Program aborted.\n",
       true},
      {{"-fasta", "small", "-noa", "small", "-out", "cmp", "-prosite", "none"},
       "6 elements were read.\nERROR: none.tab was not found. Program aborted.\n"
       "Cannot open the file none. Program aborted.\n",
       true},
  };
  for (const row& r : rows) {
    run_folder f;
    const run_result result = f.run(r.args);
    // The arguments are joined into one string so a failure message shows which row broke.
    std::string args;
    for (const std::string& a : r.args) args += a + " ";
    EXPECT_EQ(result.status, 1) << args;
    // The whole console output is printed on a mismatch, because only its tail is checked.
    EXPECT_TRUE(ends_with(result.out, r.tail)) << args << "\n" << result.out;
    EXPECT_EQ(file_exists(f.dir.file("cmp.txt")), r.output_left) << args;
    if (r.output_left) {
      EXPECT_EQ(read_file(f.dir.file("cmp.txt")), "") << args;
    }
  }
}

// Inputs without records give counts of 0 and an empty table, and the run still succeeds.
TEST(CalvendoRun, EmptyInputsRunToTheEnd) {
  run_folder f;
  write_file(f.dir.file("empty.fasta"), "");
  // A motif file holding only its header line, which the run must count as 0 elements.
  write_file(f.dir.file("empty.noa"), "$SequenceElementType (class=java.lang.String)\n");
  const run_result no_proteins = f.run({"-fasta", "empty.fasta", "-noa", "small.noa", "-out", "cmp"});
  EXPECT_EQ(no_proteins.status, 0);
  EXPECT_NE(no_proteins.out.find("\n0 sequences were read.\n"), std::string::npos);
  // The six patterns still come from small.noa even though no protein was read.
  EXPECT_NE(no_proteins.out.find("\n6 PROSITE patterns were created from input motifs.\n"), std::string::npos);
  EXPECT_EQ(read_file(f.dir.file("cmp.txt")), "");
  const run_result no_motifs = f.run({"-fasta", "small.fasta", "-noa", "empty.noa", "-out", "cmp"});
  EXPECT_EQ(no_motifs.status, 0);
  // The tail is checked in full, so every step from reading through the finish line must still be
  // printed.
  EXPECT_TRUE(
      ends_with(no_motifs.out,
                "0 elements were read.\nCreating the PROSITE patterns from input motifs...\n"
                "0 PROSITE patterns were created from input motifs.\n"
                "Searching for motif-pattern overlaps and writing the output...\nJob finished successfully.\n"));
  EXPECT_EQ(read_file(f.dir.file("cmp.txt")), "");
}

}  // namespace calvendo
