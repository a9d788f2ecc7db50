/*
 * Runs the built program in a fresh temporary directory for each argument list. It checks the exit
 * status and diffs the console against the golden console.txt for that case. It also checks that
 * the three output files named from -out run exist exactly when expected and are empty when they
 * do. Every case exits with status 1, including those that create outputs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// The runs that get past the echo name a FASTA file that does not exist, so they stop right after
// creating the three outputs, which stay behind empty.
struct golden_case {
  const char* name;
  std::vector<std::string> args;
  int status;
  bool outputs_created;
};

// clang-format off
const golden_case cases[] = {
    {"no_arguments", {}, 1, false},
    {"full_command_line",
     {"-fasta", "proteins.fasta", "-cat", "categories.tab", "-sql", "go_tables", "-blast", "hits.blast", "-minsize",
      "3", "-window", "12", "-mininf", "9", "-q", "0.05", "-srand", "7", "-ndecoy", "50", "-only", "GO:0005634",
      "-out", "run"},
     1, true},
    {"obo_defaults", {"-out", "run", "-cat", "categories.tab", "-obo", "go.obo", "-fasta", "proteins.fasta"}, 1, true},
    {"sql_and_obo",
     {"-fasta", "proteins.fasta", "-cat", "categories.tab", "-sql", "go_tables", "-obo", "go.obo", "-out", "run"},
     1, false},
    {"unknown_option", {"-fasta", "proteins.fasta", "-cat", "categories.tab", "-out", "run", "-minimum", "3"}, 1, false},
    {"output_not_created", {"-fasta", "proteins.fasta", "-cat", "categories.tab", "-out", "missing/run"}, 1, false},
};
// clang-format on

void PrintTo(const golden_case& c, std::ostream* os) { *os << c.name; }

// Parameterised over cases, and each test is named after golden_case::name through the lambda
// given to the instantiation.
class TessorwindGolden : public ::testing::TestWithParam<golden_case> {};

}  // namespace

TEST_P(TessorwindGolden, Console) {
  const golden_case& c = GetParam();
  temp_dir dir;
  const run_result r = run_program(TESSORWIND_EXE, c.args, dir.path());
  EXPECT_EQ(r.status, c.status);
  const std::string golden = std::string(TEST_DATA_DIR) + "/discovery/golden/" + c.name + "/console.txt";
  EXPECT_EQ(golden_diff(golden, r.out), "");
  for (const char* suffix : {".motifs.tab", ".se", ".motifs.noa"}) {
    const std::string file = dir.file(std::string("run") + suffix);
    // "output_not_created" points -out into a directory that does not exist, so no file appears.
    EXPECT_EQ(file_exists(file), c.outputs_created) << file;
    if (c.outputs_created) {
      EXPECT_EQ(read_file(file), "") << file;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TessorwindGolden, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<golden_case>& info) { return std::string(info.param.name); });
