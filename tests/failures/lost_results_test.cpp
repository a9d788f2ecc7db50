// Runs that would lose a result or destroy an input: an output that cannot be written, an output
// that is one of the inputs, inputs through pipes, a console that is gone. Each case checks the
// console, the status and that every input is byte for byte as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "failures/good_runs.h"
#include "failures/run_helpers.h"
#include "support/test_support.h"

namespace {

// The console of the finished run with its success line replaced by the write error of every
// output, none of which is then put in place.
std::string console_with_write_error(const good_run& r, const std::string& console) {
  const std::string success = success_line(r);
  if (console.size() < success.size() || console.compare(console.size() - success.size(), success.size(), success))
    return "reference run did not succeed:\n" + console;
  std::string failed = console.substr(0, console.size() - success.size());
  for (const std::string& output : r.outputs)
    failed += "ERROR: " + output + " could not be written completely." + (aborts(r) ? " Program aborted." : "") + "\n";
  return failed;
}

class lost_results : public testing::TestWithParam<good_run> {};

// Each output in turn on a full disk: the run fails instead of succeeding, and no output is left
// with part of its text.
TEST_P(lost_results, OutputOnAFullDiskFailsTheRun) {
  const good_run& r = GetParam();
  const finished_run expected = reference(r);
  for (const std::string& full : r.outputs) {
    temp_dir dir;
    copy_inputs(r, dir);
    ASSERT_EQ(symlink("/dev/full", dir.file(full).c_str()), 0);
    const run_result result = run_program(r.exe, r.args, dir.path());
    EXPECT_EQ(result.status, 1) << full;
    EXPECT_EQ(result.out, console_with_write_error(r, expected.console)) << full;
    expect_outputs_empty(r, dir);
  }
}

// Every input a FIFO of the same name: console and files are those of the run from regular files.
TEST_P(lost_results, InputsThroughPipesReadAsTheFiles) {
  const good_run& r = GetParam();
  const finished_run expected = reference(r);
  temp_dir dir;
  std::vector<std::unique_ptr<fifo_feed>> feeds;
  for (const auto& input : r.inputs)
    feeds.push_back(std::make_unique<fifo_feed>(dir.file(input.first), read_file(tests_folder + input.second)));
  const run_result result = run_program(r.exe, r.args, dir.path());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, expected.console);
  for (std::size_t i = 0; i < r.outputs.size(); ++i)
    EXPECT_EQ(read_file(dir.file(r.outputs[i])), expected.outputs[i]) << r.outputs[i];
}

// Nobody reads the console: no signal ends the run, the files and the status are those of a run
// whose console is read, and a file that cannot be written still fails the run.
TEST_P(lost_results, ClosedConsoleLosesNoResult) {
  const good_run& r = GetParam();
  const finished_run expected = reference(r);
  spawn_options closed;
  closed.console_closed = true;
  {
    temp_dir dir;
    copy_inputs(r, dir);
    const run_result result = spawn(r.exe, r.args, dir.path(), closed);
    EXPECT_EQ(result.status, 0) << "-1 is a run ended by a signal";
    for (std::size_t i = 0; i < r.outputs.size(); ++i)
      EXPECT_EQ(read_file(dir.file(r.outputs[i])), expected.outputs[i]) << r.outputs[i];
    expect_inputs_unchanged(r, dir);
  }
  temp_dir dir;
  copy_inputs(r, dir);
  ASSERT_EQ(symlink("/dev/full", dir.file(r.outputs.back()).c_str()), 0);
  EXPECT_EQ(spawn(r.exe, r.args, dir.path(), closed).status, 1);
  expect_inputs_unchanged(r, dir);
}

INSTANTIATE_TEST_SUITE_P(Runs, lost_results, testing::ValuesIn(good_runs), run_name);

// An output file that already exists and is one of the inputs: the run stops before it creates
// anything, and the folder is as it was.
struct overwrite_case {
  const char* name;
  const char* exe;
  std::vector<std::pair<std::string, std::string>> files;  // written into the folder
  std::vector<std::pair<std::string, std::string>> links;  // link name, target (symbolic when target starts with '@')
  std::vector<std::string> args;
  std::string tail;  // the console after the echo block
};

std::string is_input(const std::string& file) {
  return "ERROR: The output file " + file + " is also an input file. Program aborted.\n";
}

const overwrite_case overwrite_cases[] = {
    {"calvendo_fasta_named_as_the_output",
     CALVENDO_EXE,
     {{"p.txt", "prosite_compare/data/small.fasta"}, {"small.noa", "prosite_compare/data/small.noa"}},
     {},
     {"-fasta", "p.txt", "-noa", "small.noa", "-out", "p"},
     is_input("p.txt") + "Cannot create the output file p. Program aborted.\n"},
    {"brastowel_protein_named_as_the_output",
     BRASTOWEL_EXE,
     {{"p.se", "scanner/data/small/proteins.fasta"}, {"motifs.noa", "scanner/data/small/motifs.noa"}},
     {},
     {"-protein", "p.se", "-noa", "motifs.noa", "-out", "p"},
     is_input("p.se") + "Cannot create the output file p. Program aborted.\n"},
    {"tessorwind_categories_named_as_the_output",
     TESSORWIND_EXE,
     {{"small.fasta", "discovery/data/small.fasta"}, {"c.se", "discovery/data/small.tab"}},
     {},
     {"-fasta", "small.fasta", "-cat", "c.se", "-out", "c"},
     is_input("c.se")},
    // The category file is opened as s.all + ".tab", the name of the last training output.
    {"lumiquex_categories_under_their_default_extension",
     LUMIQUEX_EXE,
     {{"train.se", "classifier/data/train.se"}, {"s.all.tab", "classifier/data/cats.tab"}},
     {},
     {"-se", "train.se", "-cat", "s.all", "-out", "s"},
     is_input("s.all.tab")},
    {"lumiquex_classifier_file_named_as_the_prediction_table",
     LUMIQUEX_EXE,
     {{"train.se", "classifier/data/train.se"},
      {"run.predictions.tab", "classifier/golden/train/model.classifiers.tab"}},
     {},
     {"-se", "train.se", "-class", "run.predictions.tab", "-out", "run"},
     is_input("run.predictions.tab")},
    {"tessorwind_output_hard_link_to_the_fasta_file",
     TESSORWIND_EXE,
     {{"small.fasta", "discovery/data/small.fasta"}, {"small.tab", "discovery/data/small.tab"}},
     {{"run.motifs.noa", "small.fasta"}},
     {"-fasta", "small.fasta", "-cat", "small.tab", "-out", "run"},
     is_input("run.motifs.noa")},
    {"tessorwind_output_symbolic_link_to_the_obo_file_named_with_dot_slash",
     TESSORWIND_EXE,
     {{"small.fasta", "discovery/data/small.fasta"},
      {"small.tab", "discovery/data/small.tab"},
      {"small.obo", "discovery/data/small.obo"}},
     {{"run.se", "@small.obo"}},
     {"-fasta", "small.fasta", "-cat", "small.tab", "-obo", "./small.obo", "-out", "run"},
     is_input("run.se")},
    {"lumiquex_output_link_to_the_term_table",
     LUMIQUEX_EXE,
     {{"train.se", "classifier/data/train.se"},
      {"cats.tab", "classifier/data/cats.tab"},
      {"db/graph_path.txt", "ontology/fixtures/go_mysql/graph_path.txt"},
      {"db/term.txt", "ontology/fixtures/go_mysql/term.txt"}},
     {{"run.all.tab", "@db/term.txt"}},
     {"-se", "train.se", "-cat", "cats.tab", "-sql", "db", "-out", "run"},
     is_input("run.all.tab")},
    {"lumiquex_output_link_to_the_blast_file_of_an_applying_run",
     LUMIQUEX_EXE,
     {{"train.se", "classifier/data/train.se"},
      {"trained.classifiers.tab", "classifier/golden/train/model.classifiers.tab"},
      {"hits.blast", "classifier/data/hits.blast"}},
     {{"run.predictions.tab", "hits.blast"}},
     {"-se", "train.se", "-class", "trained.classifiers.tab", "-blast", "hits", "-out", "run"},
     is_input("run.predictions.tab")},
};

void PrintTo(const overwrite_case& c, std::ostream* os) { *os << c.name; }

class output_over_input : public testing::TestWithParam<overwrite_case> {};

TEST_P(output_over_input, StopsBeforeCreatingAnything) {
  const overwrite_case& c = GetParam();
  temp_dir dir;
  mkdir(dir.file("db").c_str(), 0755);
  for (const auto& file : c.files) write_file(dir.file(file.first), read_file(tests_folder + file.second));
  for (const auto& link : c.links) {
    const std::string& target = link.second;
    if (target[0] == '@') {
      ASSERT_EQ(symlink(target.substr(1).c_str(), dir.file(link.first).c_str()), 0) << link.first;
    } else {
      ASSERT_EQ(::link(dir.file(target).c_str(), dir.file(link.first).c_str()), 0) << link.first;
    }
  }
  const std::map<std::string, std::string> before = folder_snapshot(dir.path());
  const run_result result = run_program(c.exe, c.args, dir.path());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(after_echo(result.out), c.tail);
  EXPECT_EQ(folder_snapshot(dir.path()), before);
}

std::string case_name(const testing::TestParamInfo<overwrite_case>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Cases, output_over_input, testing::ValuesIn(overwrite_cases), case_name);

}  // namespace
