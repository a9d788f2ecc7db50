// Tessorwind runs through the size filter: console lines, status, and the three output files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/test_support.h"

namespace {

const std::string fixtures = std::string(TEST_DATA_DIR) + "/ontology/fixtures/";
const std::string golden = std::string(TEST_DATA_DIR) + "/ontology/golden/";

// name picks the folder of golden files under golden/, and status is the exit code the run must
// return.
struct run_case {
  const char* name;
  std::vector<std::string> args;
  int status;
};

// The console up to the size filter's report; later steps are not this suite's concern.
std::string through_filter(const std::string& out) {
  // The report's second line is the last one kept; the text is cut after its closing ".\n\n", and
  // it is returned whole if either piece is missing.
  const std::string last = "Number of proteins in positive GSTD reduced from ";
  std::size_t at = out.find(last);
  if (at == std::string::npos) return out;
  std::size_t end = out.find(".\n\n", at);
  return end == std::string::npos ? out : out.substr(0, end + 3);
}

TEST(TessorwindRun, ThroughFilteringSmallCategories) {
  const std::vector<std::string> base = {"-fasta", "proteins.fasta", "-cat", "categories.tab"};
  // Extra arguments come after the fasta and category files, so cases that replace those inputs
  // list their arguments in full instead.
  auto with = [&base](std::vector<std::string> more) {
    std::vector<std::string> args = base;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  // clang-format off
  const run_case cases[] = {
      {"obo_blast", with({"-obo", "go_excerpt.obo", "-blast", "blastplus_outfmt7.blast", "-minsize", "2", "-srand", "3",
                          "-out", "run"}),
       0},
      {"sql_only", with({"-sql", "go_mysql", "-only", "GO:0009987", "-minsize", "1", "-out", "run"}), 0},
      {"no_hierarchy_blast_missing", with({"-blast", "none", "-out", "run"}), 0},
      {"fasta_missing", {"-fasta", "none", "-cat", "categories.tab", "-out", "run"}, 1},
      {"categories_bad", {"-fasta", "proteins.fasta", "-cat", "bad_categories.tab", "-out", "run"}, 1},
      {"obo_missing", with({"-obo", "none", "-out", "run"}), 1},
      {"term_file_missing", with({"-sql", "graph_only", "-out", "run"}), 1},
      {"hierarchy_cycle", with({"-obo", "cycle.obo", "-out", "run"}), 1},
      {"only_not_found", with({"-obo", "go_excerpt.obo", "-only", "GO:0000000", "-out", "run"}), 1},
  };
  // clang-format on
  for (const run_case& c : cases) {
    // Every case gets a fresh folder holding all fixtures, whichever ones its arguments name.
    temp_dir dir;
    for (const char* file : {"proteins.fasta", "categories.tab", "bad_categories.tab", "go_excerpt.obo", "cycle.obo",
                             "blastplus_outfmt7.blast"})
      write_file(dir.file(file), read_file(fixtures + file));
    // graph_only holds only graph_path.txt and no term.txt, which makes term_file_missing fail
    // with status 1.
    for (const char* folder : {"go_mysql", "graph_only"}) mkdir(dir.file(folder).c_str(), 0755);
    for (const char* file : {"graph_path.txt", "term.txt"})
      write_file(dir.file("go_mysql/") + file, read_file(fixtures + "go_mysql/" + file));
    write_file(dir.file("graph_only/graph_path.txt"), read_file(fixtures + "go_mysql/graph_path.txt"));

    run_result result = run_program(TESSORWIND_EXE, c.args, dir.path());
    EXPECT_EQ(result.status, c.status) << c.name;
    // Successful runs are compared only up to the filter report, while failing runs are compared
    // in full.
    const std::string console = c.status == 0 ? through_filter(result.out) : result.out;
    EXPECT_EQ(golden_diff(golden + c.name + "/console.txt", console), "") << c.name;
    // All three output files must exist even when the run fails, and on a failure each must be
    // empty.
    for (const char* suffix : {".motifs.tab", ".se", ".motifs.noa"}) {
      EXPECT_TRUE(file_exists(dir.file(std::string("run") + suffix))) << c.name << suffix;
      if (c.status != 0) {
        EXPECT_EQ(read_file(dir.file(std::string("run") + suffix)), "") << c.name << suffix;
      }
    }
  }
}

}  // namespace
