// Whole runs of the program on a small fixture, compared with golden copies of the console and
// of the three output files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// The name becomes the test's suffix and picks the golden directory under discovery/golden.
struct run_case {
  const char* name;
  std::vector<std::string> args;
};

class golden_run : public ::testing::TestWithParam<run_case> {};

TEST_P(golden_run, ConsoleAndFiles) {
  const run_case& c = GetParam();
  temp_dir dir;
  // The fixture inputs are copied into a fresh directory, and the program runs there, so the run.*
  // outputs land beside them.
  for (const char* file : {"small.fasta", "small.tab", "small.obo"})
    write_file(dir.file(file), read_file(std::string(TEST_DATA_DIR) + "/discovery/data/" + file));
  const run_result r = run_program(TESSORWIND_EXE, c.args, dir.path());
  EXPECT_EQ(r.status, 0);
  const std::string golden = std::string(TEST_DATA_DIR) + "/discovery/golden/" + c.name + "/";
  // golden_diff returns an empty string when the text matches the golden copy.
  EXPECT_EQ(golden_diff(golden + "console.txt", r.out), "");
  // These names come from the "-out run" argument in common_args.
  for (const char* file : {"run.motifs.tab", "run.se", "run.motifs.noa"})
    EXPECT_EQ(golden_diff(golden + file, read_file(dir.file(file))), "") << file;
}

// clang-format off
const std::vector<std::string> common_args = {"-fasta", "small.fasta", "-cat", "small.tab", "-minsize", "2",
                                              "-window", "4", "-mininf", "3", "-out", "run"};
// clang-format on

std::vector<std::string> with(std::vector<std::string> extra) {
  // The extra arguments are appended after the shared ones, so each case adds only its own
  // options.
  std::vector<std::string> args = common_args;
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tessorwind, golden_run,
                         ::testing::Values(run_case{"hierarchy", with({"-obo", "small.obo", "-q", "0.5"})},
                                           run_case{"only", with({"-obo", "small.obo", "-only", "GO:0000012", "-q", "0.2"})},
                                           run_case{"nothing_passes", with({"-q", "0"})}),
                         [](const ::testing::TestParamInfo<run_case>& info) { return info.param.name; });
// clang-format on

}  // namespace
