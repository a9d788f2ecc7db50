// Runs that must stop: what each program prints after its echo block, its exit status, and which
// output files are left behind (created outputs stay, empty).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "failures/run_helpers.h"
#include "support/test_support.h"

namespace {

const std::string lcl_tests = std::string(TEST_DATA_DIR) + "/";

// Inputs every case can name; adir is a folder, blocked.* folders stand where an output should go.
void make_world(const temp_dir& dir) {
  // Copies each fixture into the run folder under its last path part, for example
  // "discovery/data/small.fasta" becomes small.fasta, so the cases can name inputs without
  // folders.
  for (const char* file : {"discovery/data/small.fasta", "discovery/data/small.tab", "classifier/data/train.se",
                           "classifier/data/cats.tab"}) {
    const std::string path = file;
    write_file(dir.file(path.substr(path.rfind('/') + 1)), read_file(lcl_tests + path));
  }
  // Small inputs whose counts show up in the expected messages: p.fasta and m.noa give the "1
  // sequences" and "1 elements" lines. The sequence ending in "*" is counted as a pseudogene, and
  // header.se yields "0 elements are expected".
  write_file(dir.file("p.fasta"), ">a\nMKVL\n");
  write_file(dir.file("m.noa"), "MK = PMOTIF\n");
  write_file(dir.file("empty.fasta"), "");
  write_file(dir.file("pseudo.fasta"), ">a\nMK*\n");
  write_file(dir.file("empty.tab"), "");
  write_file(dir.file("header.se"), "$Protein\tMethod\tMotif\tStatus\n");
  // adir stands wherever an input must not be a folder. no_tables holds no graph path file, and
  // graph_only gets only that one. The blocked.* folders take the names of outputs, so opening
  // them for writing fails. mkdir results are not checked.
  for (const char* folder : {"adir", "no_tables", "graph_only", "blocked.se", "blocked.classifiers.tab"})
    mkdir(dir.file(folder).c_str(), 0755);
  // The "5 graph nodes were read." line in the lumiquex term-file case comes from this file's
  // contents.
  write_file(dir.file("graph_only/graph_path.txt"), read_file(lcl_tests + "ontology/fixtures/go_mysql/graph_path.txt"));
}

// How an output must be found after a failed run: absent means no such path, empty means the file
// exists with no bytes.
enum class left { absent, empty };

// name becomes the test's name; args are run in a fresh folder; tail is everything printed after
// the echo block; outputs lists the only files that are checked.
struct failure_case {
  const char* name;
  const char* exe;
  std::vector<std::string> args;
  std::string tail;
  std::vector<std::pair<std::string, left>> outputs;
};

// The three files a tessorwind run creates under "-out run", each left empty when the run stops.
const std::vector<std::pair<std::string, left>> tessorwind_outputs = {
    {"run.motifs.tab", left::empty}, {"run.se", left::empty}, {"run.motifs.noa", left::empty}};
const std::vector<std::pair<std::string, left>> lumiquex_outputs = {{"run.roc", left::empty},
                                                                    {"run.predictions.tab", left::empty},
                                                                    {"run.classifiers.tab", left::empty},
                                                                    {"run.all.tab", left::empty}};

// Printed once small.fasta has been read. It is the shared start of every tessorwind case that
// fails later, and its counts come from the fixture file.
const std::string tessorwind_fasta_read =
    "Opening FASTA file...\nReading FASTA sequences...\n1 sequences belonged to pseudogenes and were ignored.\n"
    "13 sequences were read.\n\n";
// The lumiquex counterpart, printed after reading train.se, with counts from that fixture.
const std::string lumiquex_se_read =
    "Reading proteins and their associated elements...\n7 elements are expected.\n"
    "24 proteins and 7 elements were read.\n\n";
// brastowel's lines after reading p.fasta, the prefix for its cases that fail on the NOA input.
const std::string brastowel_fasta_read =
    "Reading FASTA input file p.fasta...\n1 sequences were read.\nCreating reverse complements...\n"
    "There are 1 in the dataset, including the reverse complements.\n";
// calvendo's lines after reading both p.fasta and m.noa, the prefix for its cases that fail on the
// prosite input.
const std::string calvendo_inputs_read =
    "Reading FASTA input file p.fasta...\n1 sequences were read.\nReading element input file m.noa...\n"
    "1 elements were read.\n";

// A name longer than the system opens: it exists for no reader, and is refused under that name.
const std::string too_long(300, 'q');

// clang-format off
const failure_case failure_cases[] = {
    {"tessorwind_only_pseudogenes",
     TESSORWIND_EXE,
     {"-fasta", "pseudo.fasta", "-cat", "small.tab", "-out", "run"},
     "Opening FASTA file...\nReading FASTA sequences...\n1 sequences belonged to pseudogenes and were ignored.\n"
     "ERROR: The file is empty or of incorrect format.\n",
     tessorwind_outputs},
    {"tessorwind_fasta_empty",
     TESSORWIND_EXE,
     {"-fasta", "empty.fasta", "-cat", "small.tab", "-out", "run"},
     "Opening FASTA file...\nReading FASTA sequences...\n0 sequences belonged to pseudogenes and were ignored.\n"
     "ERROR: The file is empty or of incorrect format.\n",
     tessorwind_outputs},
    {"tessorwind_graph_path_missing",
     TESSORWIND_EXE,
     {"-fasta", "small.fasta", "-cat", "small.tab", "-sql", "no_tables", "-out", "run"},
     tessorwind_fasta_read +
         "ERROR: no_tables/graph_path.txt.txt was not found.\nCannot open the graph path file. Program aborted.\n",
     tessorwind_outputs},
    {"tessorwind_categories_missing",
     TESSORWIND_EXE,
     {"-fasta", "small.fasta", "-cat", "none", "-out", "run"},
     tessorwind_fasta_read + "ERROR: none.tab was not found.\n",
     tessorwind_outputs},
    {"tessorwind_categories_empty",
     TESSORWIND_EXE,
     {"-fasta", "small.fasta", "-cat", "empty.tab", "-out", "run"},
     tessorwind_fasta_read + "Reading protein categories...\nERROR: The file is empty or of incorrect format.\n",
     tessorwind_outputs},
    // The motif table is created before the SE file fails; the NOA file is never created.
    {"tessorwind_second_output_fails",
     TESSORWIND_EXE,
     {"-fasta", "small.fasta", "-cat", "small.tab", "-out", "blocked"},
     "ERROR: blocked.se cannot be opened. Program aborted\n",
     {{"blocked.motifs.tab", left::empty}, {"blocked.motifs.noa", left::absent}}},
    {"tessorwind_fasta_is_a_folder",
     TESSORWIND_EXE,
     {"-fasta", "adir", "-cat", "small.tab", "-out", "run"},
     "Opening FASTA file...\nERROR: adir cannot be read.\n",
     tessorwind_outputs},
    {"tessorwind_obo_is_a_folder",
     TESSORWIND_EXE,
     {"-fasta", "small.fasta", "-cat", "small.tab", "-obo", "adir", "-out", "run"},
     tessorwind_fasta_read + "ERROR: adir cannot be read.\nCannot open the file adir. Program aborted.\n",
     tessorwind_outputs},
    {"lumiquex_output_folder_missing",
     LUMIQUEX_EXE,
     {"-se", "train.se", "-cat", "cats.tab", "-out", "nodir/run"},
     "ERROR: nodir/run.roc cannot be opened. Program aborted\n",
     {}},
    {"lumiquex_third_output_fails",
     LUMIQUEX_EXE,
     {"-se", "train.se", "-cat", "cats.tab", "-out", "blocked"},
     "ERROR: blocked.classifiers.tab cannot be opened. Program aborted\n",
     {{"blocked.roc", left::empty}, {"blocked.predictions.tab", left::empty}, {"blocked.all.tab", left::absent}}},
    {"lumiquex_se_without_records",
     LUMIQUEX_EXE,
     {"-se", "header.se", "-cat", "cats.tab", "-out", "run"},
     "Reading proteins and their associated elements...\n0 elements are expected.\n"
     "ERROR: The file is empty or of incorrect format.\n",
     lumiquex_outputs},
    {"lumiquex_term_file_missing",
     LUMIQUEX_EXE,
     {"-se", "train.se", "-cat", "cats.tab", "-sql", "graph_only", "-out", "run"},
     lumiquex_se_read +
         "Reading the graph path file graph_only/graph_path.txt...\n5 graph nodes were read.\n"
         "ERROR: graph_only/term.txt.txt was not found.\nCannot open the term file. Program aborted.\n",
     lumiquex_outputs},
    {"lumiquex_categories_missing",
     LUMIQUEX_EXE,
     {"-se", "train.se", "-cat", "none", "-out", "run"},
     lumiquex_se_read + "ERROR: none.tab was not found.\n",
     lumiquex_outputs},
    {"lumiquex_categories_empty",
     LUMIQUEX_EXE,
     {"-se", "train.se", "-cat", "empty.tab", "-out", "run"},
     lumiquex_se_read + "Reading protein categories...\nERROR: The file is empty or of incorrect format.\n",
     lumiquex_outputs},
    {"lumiquex_se_is_a_folder",
     LUMIQUEX_EXE,
     {"-se", "adir", "-cat", "cats.tab", "-out", "run"},
     "ERROR: adir cannot be read.\n",
     lumiquex_outputs},
    // An apply run creates the prediction table only.
    {"lumiquex_classifier_file_is_a_folder",
     LUMIQUEX_EXE,
     {"-se", "train.se", "-class", "adir", "-out", "run"},
     lumiquex_se_read + "ERROR: adir cannot be read.\n",
     {{"run.predictions.tab", left::empty}, {"run.roc", left::absent}, {"run.classifiers.tab", left::absent},
      {"run.all.tab", left::absent}}},
    {"brastowel_fasta_is_a_folder",
     BRASTOWEL_EXE,
     {"-protein", "adir", "-noa", "m.noa", "-out", "run"},
     "ERROR: adir cannot be read. Program aborted.\nCannot open the file adir. Program aborted.\n",
     {{"run.se", left::empty}}},
    {"brastowel_noa_is_a_folder",
     BRASTOWEL_EXE,
     {"-protein", "p.fasta", "-noa", "adir", "-out", "run"},
     brastowel_fasta_read + "ERROR: adir cannot be read. Program aborted.\nCannot open the file adir. Program aborted.\n",
     {{"run.se", left::empty}}},
    {"calvendo_fasta_is_a_folder",
     CALVENDO_EXE,
     {"-fasta", "adir", "-noa", "m.noa", "-out", "run"},
     "ERROR: adir cannot be read. Program aborted.\nCannot open the file adir. Program aborted.\n",
     {{"run.txt", left::empty}}},
    {"tessorwind_categories_name_too_long",
     TESSORWIND_EXE,
     {"-fasta", "small.fasta", "-cat", too_long, "-out", "run"},
     tessorwind_fasta_read + "ERROR: " + too_long + " cannot be read.\n",
     tessorwind_outputs},
    {"tessorwind_obo_name_too_long",
     TESSORWIND_EXE,
     {"-fasta", "small.fasta", "-cat", "small.tab", "-obo", too_long, "-out", "run"},
     tessorwind_fasta_read + "ERROR: " + too_long + " cannot be read.\nCannot open the file " + too_long +
         ". Program aborted.\n",
     tessorwind_outputs},
    {"lumiquex_classifier_file_name_too_long",
     LUMIQUEX_EXE,
     {"-se", "train.se", "-class", too_long, "-out", "run"},
     lumiquex_se_read + "ERROR: " + too_long + " cannot be read.\n",
     {{"run.predictions.tab", left::empty}}},
    {"brastowel_noa_name_too_long",
     BRASTOWEL_EXE,
     {"-protein", "p.fasta", "-noa", too_long, "-out", "run"},
     brastowel_fasta_read + "ERROR: " + too_long + " cannot be read. Program aborted.\nCannot open the file " +
         too_long + ". Program aborted.\n",
     {{"run.se", left::empty}}},
    {"calvendo_prosite_name_too_long",
     CALVENDO_EXE,
     {"-fasta", "p.fasta", "-noa", "m.noa", "-prosite", too_long, "-out", "run"},
     calvendo_inputs_read + "ERROR: " + too_long + " cannot be read. Program aborted.\nCannot open the file " +
         too_long + ". Program aborted.\n",
     {{"run.txt", left::empty}}},
    {"calvendo_prosite_is_a_folder",
     CALVENDO_EXE,
     {"-fasta", "p.fasta", "-noa", "m.noa", "-prosite", "adir", "-out", "run"},
     calvendo_inputs_read + "ERROR: adir cannot be read. Program aborted.\nCannot open the file adir. Program aborted.\n",
     {{"run.txt", left::empty}}},
};
// clang-format on

void PrintTo(const failure_case& c, std::ostream* os) { *os << c.name; }

// Files not named in outputs are not checked. An empty file must both exist and read back as "",
// which separates it from a missing one.
void check_outputs(const temp_dir& dir, const std::vector<std::pair<std::string, left>>& outputs,
                   const std::string& name) {
  for (const auto& output : outputs) {
    const std::string path = dir.file(output.first);
    if (output.second == left::absent) {
      EXPECT_FALSE(file_exists(path)) << name << ": " << output.first;
    } else {
      EXPECT_TRUE(file_exists(path)) << name << ": " << output.first;
      EXPECT_EQ(read_file(path), "") << name << ": " << output.first;
    }
  }
}

class failing_run : public testing::TestWithParam<failure_case> {};

// Each case builds its own folder, so no output left by another case can satisfy or break this
// one.
TEST_P(failing_run, StopsWithItsMessageAndStatusOne) {
  const failure_case& c = GetParam();
  temp_dir dir;
  make_world(dir);
  const run_result r = run_program(c.exe, c.args, dir.path());
  EXPECT_EQ(r.status, 1);
  // after_echo drops the argument echo at the start of the output, leaving only what follows it
  // for comparison.
  EXPECT_EQ(after_echo(r.out), c.tail);
  check_outputs(dir, c.outputs, c.name);
}

// gtest accepts only letters, digits and underscores in these names, so every case name must keep
// to those and be unique.
INSTANTIATE_TEST_SUITE_P(Rows, failing_run, testing::ValuesIn(failure_cases),
                         [](const testing::TestParamInfo<failure_case>& info) { return std::string(info.param.name); });

// A BLAST file that cannot be read only costs the paralog removal.
TEST(FailingRun, BlastFileThatIsAFolderOnlyWarns) {
  // clang-format off
  const std::vector<std::pair<const char*, std::vector<std::string>>> runs = {
      {TESSORWIND_EXE, {"-fasta", "small.fasta", "-cat", "small.tab", "-blast", "adir", "-minsize", "2", "-out", "run"}},
      {LUMIQUEX_EXE, {"-se", "train.se", "-cat", "cats.tab", "-blast", "adir", "-out", "run"}},
  };
  // clang-format on
  for (const auto& run : runs) {
    temp_dir dir;
    make_world(dir);
    const run_result r = run_program(run.first, run.second, dir.path());
    EXPECT_EQ(r.status, 0) << run.first;
    // A substring search rather than after_echo, because the run keeps printing after the warning.
    // The leading blank line is part of the expected text.
    EXPECT_NE(r.out.find("\n\nERROR: adir cannot be read.\nWARNING: Paralogs were not removed from the training set.\n"),
              std::string::npos)
        << run.first;
    // The run must still reach its normal end after the warning.
    EXPECT_NE(r.out.find("\nJob finished successfully.\n"), std::string::npos) << run.first;
  }
}

// Each program's first input, unreadable: the run stops before anything is read from it.
struct unreadable_case {
  // The option that names the program's first input, followed by other_args.
  const char* exe;
  const char* option;
  std::vector<std::string> other_args;
  const char* extension;  // the first input's default extension
  std::vector<std::pair<std::string, left>> outputs;
};

// One row per program; each names its first input and the outputs it leaves when that input fails.
const unreadable_case unreadable_cases[] = {
    {TESSORWIND_EXE, "-fasta", {"-cat", "small.tab", "-out", "run"}, ".fasta", tessorwind_outputs},
    {LUMIQUEX_EXE, "-se", {"-cat", "cats.tab", "-out", "run"}, ".se", lumiquex_outputs},
    {BRASTOWEL_EXE, "-protein", {"-noa", "m.noa", "-out", "run"}, ".fasta", {{"run.se", left::empty}}},
    {CALVENDO_EXE, "-fasta", {"-noa", "m.noa", "-out", "run"}, ".fasta", {{"run.txt", left::empty}}},
};

// message(case) is the opener's error text without "ERROR: " and the final period.
template <class Message>
void check_unreadable(const std::string& name, Message message) {
  // For each program, name becomes the first input in a fresh folder. For lumiquex the tail is
  // just "ERROR: x cannot be read.\n". brastowel and calvendo append " Program aborted." and a
  // "Cannot open the file x. Program aborted." line. tessorwind puts "Opening FASTA file..."
  // first.
  for (const unreadable_case& c : unreadable_cases) {
    temp_dir dir;
    make_world(dir);
    std::vector<std::string> args = {c.option, name};
    args.insert(args.end(), c.other_args.begin(), c.other_args.end());
    const run_result r = run_program(c.exe, args, dir.path());
    EXPECT_EQ(r.status, 1) << c.exe;
    // A std::string, so the comparisons below compare text rather than pointers.
    const std::string exe = c.exe;
    std::string tail = "ERROR: " + message(c) + ".";
    if (exe == BRASTOWEL_EXE || exe == CALVENDO_EXE)
      tail += " Program aborted.\nCannot open the file " + name + ". Program aborted.";
    if (exe == TESSORWIND_EXE) tail = "Opening FASTA file...\n" + tail;
    EXPECT_EQ(after_echo(r.out), tail + "\n") << c.exe;
    check_outputs(dir, c.outputs, c.exe);
  }
}

// Root reads any file whatever its mode, so this case only runs for other users.
TEST(FailingRun, FileWithoutReadPermission) {
  // Only skipped for root; every other user gets the permission failure.
  if (geteuid() == 0) GTEST_SKIP() << "running as root, which reads a file of mode 000";
  temp_dir locked;
  // The locked file lives in a folder of its own, outside each run's folder, and is given to the
  // programs by this path.
  const std::string name = locked.file("locked");
  write_file(name, ">a\nMK\n");
  // Mode 0 clears every permission bit; the result of chmod is not checked.
  chmod(name.c_str(), 0);
  check_unreadable(name, [&name](const unreadable_case&) { return name + " cannot be read"; });
}

// A name longer than the system opens exists for no reader: refused under the name given, not as
// a missing name + extension. It also runs for root.
TEST(FailingRun, NameTooLongToOpen) {
  // No file has this name in any run folder; the expected message is "cannot be read", not a
  // not-found message.
  const std::string name(300, 'p');
  check_unreadable(name, [&name](const unreadable_case&) { return name + " cannot be read"; });
}

// /proc/self/mem opens for every user, root included, and its first bytes cannot be read.
TEST(FailingRun, FileWhoseReadingFails) {
  const std::string name = "/proc/self/mem";
  std::ifstream probe(name);
  // The comma runs peek and then tests badbit. The case needs a file that opens but fails on its
  // first read, so it is skipped if the file does not open or if peek reads.
  if (!probe.is_open() || (probe.peek(), !probe.bad())) GTEST_SKIP() << name << " reads on this system";
  check_unreadable(name, [&name](const unreadable_case&) { return name + " cannot be read"; });
}

}  // namespace
