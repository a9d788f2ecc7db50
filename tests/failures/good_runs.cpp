/*
 * Describes five successful runs of four programs and the checks the failure tests build on them.
 * copy_inputs stages each run's sources into a temp_dir, optionally rewriting one or leaving one
 * out so a FIFO can take its place. reference runs the unchanged inputs in a fresh folder and
 * records the console and every output, so a failed or altered run can be compared with it.
 * expect_inputs_unchanged and expect_outputs_empty compare a folder_snapshot of a run's folder
 * with the sources and with the outputs' expected empty state.
 */
#include "failures/good_runs.h"

#include <map>

#include "failures/run_helpers.h"

// Each input's source path, such as "discovery/data/small.fasta", is appended to this.
const std::string tests_folder = std::string(TEST_DATA_DIR) + "/";

// In every entry, late_input is the run-folder name of one of its inputs, and outputs are listed
// in creation order.
const std::vector<good_run> good_runs = {
    {"tessorwind",
     TESSORWIND_EXE,
     {{"small.fasta", "discovery/data/small.fasta"},
      {"small.tab", "discovery/data/small.tab"},
      {"small.obo", "discovery/data/small.obo"}},
     {"-fasta", "small.fasta", "-cat", "small.tab", "-obo", "small.obo", "-minsize", "2", "-window", "4", "-mininf",
      "3", "-q", "0.5", "-out", "run"},
     {"run.motifs.tab", "run.se", "run.motifs.noa"},
     "small.tab",
     "Reading protein categories...\n"},
    {"lumiquex_training",
     LUMIQUEX_EXE,
     {{"train.se", "classifier/data/train.se"},
      {"cats.tab", "classifier/data/cats.tab"},
      {"go.obo", "classifier/data/go.obo"},
      {"hits.blast", "classifier/data/hits.blast"}},
     {"-se", "train.se", "-cat", "cats.tab", "-obo", "go.obo", "-blast", "hits.blast", "-out", "model"},
     {"model.roc", "model.predictions.tab", "model.classifiers.tab", "model.all.tab"},
     "cats.tab",
     "Reading protein categories...\n"},
    {"lumiquex_applying",
     LUMIQUEX_EXE,
     {{"train.se", "classifier/data/train.se"},
      {"cats.tab", "classifier/data/cats.tab"},
      {"go.obo", "classifier/data/go.obo"},
      {"trained.classifiers.tab", "classifier/golden/train/model.classifiers.tab"}},
     {"-se", "train.se", "-cat", "cats.tab", "-obo", "go.obo", "-class", "trained.classifiers.tab", "-out", "pred"},
     {"pred.predictions.tab"},
     "trained.classifiers.tab",
     "Reading the classifiers and applying thr predictions...\n"},
    {"brastowel",
     BRASTOWEL_EXE,
     {{"proteins.fasta", "scanner/data/small/proteins.fasta"},
      {"utr5.fasta", "scanner/data/small/utr5.fasta"},
      {"utr3.fasta", "scanner/data/small/utr3.fasta"},
      {"motifs.noa", "scanner/data/small/motifs.noa"}},
     {"-protein", "proteins.fasta", "-5utr", "utr5.fasta", "-3utr", "utr3.fasta", "-noa", "motifs.noa", "-out", "run"},
     {"run.se"},
     "motifs.noa",
     "Reading element input file motifs.noa...\n"},
    {"calvendo",
     CALVENDO_EXE,
     {{"small.fasta", "prosite_compare/data/small.fasta"},
      {"small.noa", "prosite_compare/data/small.noa"},
      {"small.tab", "prosite_compare/data/small.tab"}},
     {"-fasta", "small.fasta", "-noa", "small.noa", "-prosite", "small.tab", "-out", "cmp"},
     {"cmp.txt"},
     "small.tab",
     "Reading prosite input file small.tab...\n"},
};

// Makes gtest show a parameter by its name instead of dumping the struct's bytes.
void PrintTo(const good_run& r, std::ostream* os) { *os << r.name; }
// Used as the instantiation's name generator, so each name must be a valid gtest test name.
std::string run_name(const testing::TestParamInfo<good_run>& info) { return info.param.name; }

bool aborts(const good_run& r) {
  // Copying into std::string makes == compare the text, not the two char pointers.
  const std::string exe = r.exe;
  return exe == BRASTOWEL_EXE || exe == CALVENDO_EXE;
}

void copy_inputs(const good_run& r, const temp_dir& dir, const input_change& change, const std::string& skip) {
  for (const auto& input : r.inputs) {
    // Leaving this name absent lets the caller create a FIFO of the same name.
    if (input.first == skip) continue;
    const std::string text = read_file(tests_folder + input.second);
    // A change passed as nullptr is an empty std::function, which tests false, so the text goes in
    // unmodified.
    write_file(dir.file(input.first), change ? change(input.first, text) : text);
  }
}

void expect_inputs_unchanged(const good_run& r, const temp_dir& dir, const std::string& fifo) {
  const std::map<std::string, std::string> now = folder_snapshot(dir.path());
  for (const auto& input : r.inputs) {
    const auto found = now.find(input.first);
    // ASSERT only returns from this helper; the calling test carries on.
    ASSERT_NE(found, now.end()) << input.first;
    // folder_snapshot reports a FIFO as "<other>" without reading it.
    EXPECT_EQ(found->second, input.first == fifo ? "<other>" : read_file(tests_folder + input.second)) << input.first;
  }
}

finished_run reference(const good_run& r) {
  temp_dir dir;
  copy_inputs(r, dir);
  const run_result result = run_program(r.exe, r.args, dir.path());
  // On failure, the console is printed to show why the reference run did not succeed.
  EXPECT_EQ(result.status, 0) << result.out;
  finished_run done{result.out, {}};
  for (const std::string& output : r.outputs) {
    done.outputs.push_back(read_file(dir.file(output)));
    // An empty reference output could not be told apart from an output that a failed run left
    // empty.
    EXPECT_NE(done.outputs.back(), "") << output << ": a run whose output is empty shows no lost writes";
  }
  return done;
}

std::string success_line(const good_run& r) {
  // The aborting programs print no blank line before this line, so the suffix that callers strip
  // from the console differs by run.
  return aborts(r) ? "Job finished successfully.\n" : "\nJob finished successfully.\n";
}

void expect_outputs_empty(const good_run& r, const temp_dir& dir, const std::string& fifo) {
  expect_inputs_unchanged(r, dir, fifo);
  const std::map<std::string, std::string> now = folder_snapshot(dir.path());
  // For example, tessorwind has 3 inputs and 3 outputs, so any entry beyond 6 is a leftover
  // temporary. A FIFO input counts as one of the inputs.
  EXPECT_EQ(now.size(), r.inputs.size() + r.outputs.size()) << "temporaries left behind";
  for (const std::string& output : r.outputs) {
    const auto found = now.find(output);
    ASSERT_NE(found, now.end()) << output;
    // An output symlinked to /dev/full resolves to a device, so it shows as "<other>" and has no
    // content to check.
    if (found->second != "<other>") {
      EXPECT_EQ(found->second, "") << output;
    }
  }
}

