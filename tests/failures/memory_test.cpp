// Runs out of memory under ulimit -v: each program ends with its error line and status 1. An input
// through a FIFO grows without end, so the run needs more than any limit: a FASTA file of
// ever more sequences, or an SE file that the reader must hold whole because a pipe cannot be
// read twice.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "failures/run_helpers.h"
#include "support/test_support.h"

namespace {

const std::string lcl_tests = std::string(TEST_DATA_DIR) + "/";
const long lcl_limit_kb = 200000;
const long long lcl_stream_bytes = 1LL << 30;  // the writer stops here should the program never fail

std::string sequence_block() {
  std::string block = ">s\n";
  for (int i = 0; i < 100; ++i) block += "MKVLAAGHIKLMNPQRSTVWYACDEFGHIKLMNPQRSTVWYACDEFGHIKLMNPQRSTV\n";
  return block;
}

struct memory_case {
  const char* name;
  const char* exe;
  std::vector<std::pair<std::string, std::string>> inputs;  // regular files: name, source under tests/
  std::string endless;                                      // the FIFO
  std::string block;                                        // what the FIFO repeats
  std::vector<std::string> args;
  std::string tail;  // the console after the echo block
};

const std::string lcl_no_memory = "ERROR: Not enough memory for this input. Program aborted.\n";

const memory_case memory_cases[] = {
    {"tessorwind",
     TESSORWIND_EXE,
     {{"small.tab", "discovery/data/small.tab"}},
     "big.fasta",
     sequence_block(),
     {"-fasta", "big.fasta", "-cat", "small.tab", "-out", "run"},
     "Opening FASTA file...\nReading FASTA sequences...\n" + lcl_no_memory},
    {"lumiquex",
     LUMIQUEX_EXE,
     {{"cats.tab", "classifier/data/cats.tab"}},
     "big.se",
     "P1\tBrastowel\tC.HM\tT\n",
     {"-se", "big.se", "-cat", "cats.tab", "-out", "run"},
     "Reading proteins and their associated elements...\n" + lcl_no_memory},
    {"brastowel",
     BRASTOWEL_EXE,
     {{"motifs.noa", "scanner/data/small/motifs.noa"}},
     "big.fasta",
     sequence_block(),
     {"-protein", "big.fasta", "-noa", "motifs.noa", "-out", "run"},
     "Reading FASTA input file big.fasta...\n" + lcl_no_memory},
    {"calvendo",
     CALVENDO_EXE,
     {{"small.noa", "prosite_compare/data/small.noa"}},
     "big.fasta",
     sequence_block(),
     {"-fasta", "big.fasta", "-noa", "small.noa", "-out", "run"},
     "Reading FASTA input file big.fasta...\n" + lcl_no_memory},
};

void PrintTo(const memory_case& c, std::ostream* os) { *os << c.name; }

class out_of_memory : public testing::TestWithParam<memory_case> {};

TEST_P(out_of_memory, EndsWithTheErrorLine) {
  const memory_case& c = GetParam();
  temp_dir dir;
  for (const auto& input : c.inputs) write_file(dir.file(input.first), read_file(lcl_tests + input.second));
  fifo_feed feed(dir.file(c.endless), "", c.block, lcl_stream_bytes);
  spawn_options limited;
  limited.address_space_kb = lcl_limit_kb;
  const run_result result = spawn(c.exe, c.args, dir.path(), limited);
  EXPECT_EQ(result.status, 1) << "-1 is a run ended by a signal";
  EXPECT_EQ(after_echo(result.out), c.tail);
  const std::map<std::string, std::string> now = folder_snapshot(dir.path());
  for (const auto& input : c.inputs) EXPECT_EQ(now.at(input.first), read_file(lcl_tests + input.second)) << input.first;
}

INSTANTIATE_TEST_SUITE_P(Programs, out_of_memory, testing::ValuesIn(memory_cases),
                         [](const testing::TestParamInfo<memory_case>& info) { return std::string(info.param.name); });

}  // namespace
