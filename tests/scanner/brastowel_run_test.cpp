// Whole runs of the program: golden console and SE file, failures and their statuses.
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace brastowel {

namespace {

const std::string lcl_data = std::string(TEST_DATA_DIR) + "/scanner/data/small/";
const std::string lcl_golden = std::string(TEST_DATA_DIR) + "/scanner/golden/";

// Every run gets a fresh temporary directory holding copies of the small inputs, so run.se from
// one run never meets another.
void copy_inputs(const temp_dir& dir) {
  for (const char* name : {"proteins.fasta", "utr5.fasta", "utr3.fasta", "motifs.noa"})
    write_file(dir.file(name), read_file(lcl_data + name));
}

// name is both the test-name suffix and the subdirectory under golden that holds console.txt and
// run.se.
struct golden_case {
  std::string name;
  std::vector<std::string> args;
};

class golden_run : public testing::TestWithParam<golden_case> {};

TEST_P(golden_run, console_and_se_file_match) {
  temp_dir dir;
  copy_inputs(dir);
  // The program runs with the temporary directory as its working directory, so the relative names
  // in args resolve there.
  const run_result r = run_program(BRASTOWEL_EXE, GetParam().args, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(golden_diff(lcl_golden + GetParam().name + "/console.txt", r.out), "");
  // Both cases expect run.se, whether -out was given as "run" or "run.se". Input names work with
  // or without their extension.
  EXPECT_EQ(golden_diff(lcl_golden + GetParam().name + "/run.se", read_file(dir.file("run.se"))), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    runs, golden_run,
    testing::Values(golden_case{"all_kinds", {"-protein", "proteins", "-5utr", "utr5.fasta", "-3utr", "utr3.fasta",
                                              "-noa", "motifs", "-out", "run"}},
                    golden_case{"utr5_only", {"-5utr", "utr5.fasta", "-noa", "motifs.noa", "-out", "run.se"}}),
    [](const testing::TestParamInfo<golden_case>& info) { return info.param.name; });
// clang-format on

TEST(brastowel, unusable_command_lines_print_the_usage_and_touch_no_file) {
  // Each command line is unusable for one reason: no arguments at all, no sequence input, no -noa,
  // or no -out. The others have an unknown option, a stray word, or the misspelled option
  // -proteins.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"-noa", "motifs.noa", "-out", "run"},
      {"-protein", "proteins.fasta", "-out", "run"},
      {"-protein", "proteins.fasta", "-noa", "motifs.noa"},
      {"-protein", "proteins.fasta", "-noa", "motifs.noa", "-out", "run", "-fasta", "x"},
      {"-protein", "proteins.fasta", "stray", "-noa", "motifs.noa", "-out", "run"},
      {"-proteins", "proteins.fasta", "-noa", "motifs.noa", "-out", "run"},
  };
  for (const auto& args : cases) {
    temp_dir dir;
    copy_inputs(dir);
    const run_result r = run_program(BRASTOWEL_EXE, args, dir.path());
    EXPECT_EQ(r.status, 1);
    // The console first echoes the command line. Only the text after the "Received command line: "
    // line is compared with the usage text, since the echo differs per case.
    const std::string after_line = r.out.substr(r.out.find('\n', r.out.find("Received command line: ")) + 1);
    EXPECT_EQ(golden_diff(lcl_golden + "usage/console.txt", after_line), "");
    // No run.se may exist, so the usage check has to finish before the output file is created.
    EXPECT_FALSE(file_exists(dir.file("run.se")));
  }
}

TEST(brastowel, failures_end_the_run_with_status_1) {
  struct failure_case {
    std::vector<std::string> args;
    std::string tail;       // console after the echo block
    bool empty_se_left;
  };
  // An output path in a missing directory fails before any input is read and leaves no file. In
  // the other cases run.se was already created and is left empty when a later open aborts. A name
  // already ending in .fasta still gets .fasta appended once it is not found. The 5' UTR-only case
  // doubles its 2 sequences to 4 with reverse complements before the NOA file fails.
  const std::vector<failure_case> cases = {
      {{"-protein", "proteins.fasta", "-noa", "motifs.noa", "-out", "nodir/run"},
       "ERROR: nodir/run.se cannot be opened. Program aborted\n"
       "Cannot create the output file nodir/run. Program aborted.\n",
       false},
      // The 5' UTR file is never opened once the protein file fails.
      {{"-protein", "missing", "-5utr", "utr5.fasta", "-noa", "motifs.noa", "-out", "run"},
       "ERROR: missing.fasta was not found. Program aborted.\n"
       "Cannot open the file missing. Program aborted.\n",
       true},
      {{"-protein", "proteins.fasta", "-3utr", "utr3.fasta.fasta", "-noa", "motifs.noa", "-out", "run"},
       "Reading FASTA input file proteins.fasta...\n"
       "WARNING: Amino acid x was not recognized.\n"
       "WARNING: prot2 contains illegal characters. Illegal characters will be treated as X.\n"
       "ERROR: utr3.fasta.fasta.fasta was not found. Program aborted.\n"
       "Cannot open the file utr3.fasta.fasta. Program aborted.\n",
       true},
      {{"-5utr", "utr5.fasta", "-noa", "none", "-out", "run"},
       "Reading FASTA input file utr5.fasta...\n"
       "2 sequences were read.\n"
       "Creating reverse complements...\n"
       "There are 4 in the dataset, including the reverse complements.\n"
       "ERROR: none.noa was not found. Program aborted.\n"
       "Cannot open the file none. Program aborted.\n",
       true},
  };
  for (const failure_case& c : cases) {
    temp_dir dir;
    copy_inputs(dir);
    const run_result r = run_program(BRASTOWEL_EXE, c.args, dir.path());
    EXPECT_EQ(r.status, 1);
    // The echo block ends at the first blank line after the output-name line, and only the text
    // after it is compared.
    const std::size_t echo_end = r.out.find("\n\n", r.out.find("Output files general name: "));
    ASSERT_NE(echo_end, std::string::npos);
    EXPECT_EQ(r.out.substr(echo_end + 2), c.tail);
    // A successful run.se is never produced on failure; at most an empty one is left behind.
    EXPECT_EQ(file_exists(dir.file("run.se")), c.empty_se_left);
    if (c.empty_se_left) {
      EXPECT_EQ(read_file(dir.file("run.se")), "");
    }
  }
}

TEST(brastowel, empty_inputs_still_write_the_null_rows) {
  temp_dir dir;
  // Record b has a header but no residues, and m.noa holds only the header line, so no element is
  // read.
  write_file(dir.file("p.fasta"), ">a\nMK\n>b\n");
  write_file(dir.file("m.noa"), "$SequenceElementType (class=java.lang.String)\n");
  const run_result r = run_program(BRASTOWEL_EXE, {"-protein", "p.fasta", "-noa", "m.noa", "-out", "run"}, dir.path());
  EXPECT_EQ(r.status, 0);
  // With no 5' UTR input, creating reverse complements adds nothing and the count stays at 2.
  EXPECT_NE(r.out.find("2 sequences were read.\nCreating reverse complements...\n"
                       "There are 2 in the dataset, including the reverse complements.\n"
                       "Reading element input file m.noa...\n0 elements were read.\n"),
            std::string::npos);
  // Even with zero elements, each sequence gets its NULL row under the header, including the empty
  // one.
  EXPECT_EQ(read_file(dir.file("run.se")), "$Gene\tMethod\tMotif\tStatus\na\tBrastowel\tNULL\tT\nb\tBrastowel\tNULL\tT\n");
}

}  // namespace

}  // namespace brastowel
