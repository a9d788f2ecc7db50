// End-to-end runs of the lumiquex program on the small data set in data/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace lumiquex {

namespace {

// Inputs are read from data/ and expected outputs from golden/<case name>/, both under
// TEST_DATA_DIR.
const std::string data = std::string(TEST_DATA_DIR) + "/classifier/data/";
const std::string golden = std::string(TEST_DATA_DIR) + "/classifier/golden/";
// These are the reports written for the output prefix model; each case checks all four.
const char* const reports[] = {"model.roc", "model.predictions.tab", "model.classifiers.tab", "model.all.tab"};

// Every case gets a fresh copy of the four inputs in its own temporary directory, so outputs never
// land among the source data.
void copy_data(const temp_dir& dir) {
  for (const char* name : {"train.se", "cats.tab", "go.obo", "hits.blast"})
    write_file(dir.file(name), read_file(data + name));
}

}  // namespace

// Each row runs the program from scratch and compares the console and all four reports with
// golden/<name>; golden_diff yields an empty string when they agree.
TEST(LumiquexRun, TrainingReportsMatchGoldenFiles) {
  struct row {
    std::string name;
    std::vector<std::string> args;
  };
  const row rows[] = {
      {"train", {"-se", "train.se", "-cat", "cats.tab", "-obo", "go.obo", "-blast", "hits.blast", "-out", "model"}},
      // Default extensions, one category, a stricter precision and a q-value cutoff past 1.
      {"train_only",
       {"-se", "train", "-cat", "cats", "-only", "GO:0000011", "-q", "2", "-ppv", "0.8", "-out", "model"}},
  };
  for (const row& r : rows) {
    temp_dir dir;
    copy_data(dir);
    // The working directory is the temporary one, so relative file names in args resolve to the
    // copies.
    const run_result run = run_program(LUMIQUEX_EXE, r.args, dir.path());
    EXPECT_EQ(run.status, 0) << r.name;
    EXPECT_EQ(golden_diff(golden + r.name + "/console.txt", run.out), "");
    for (const char* report : reports)
      EXPECT_EQ(golden_diff(golden + r.name + "/" + report, read_file(dir.file(report))), "") << r.name;
  }
}

// Rows with an empty last_line are rejected at argument checking: the usage message is printed and
// no report is created. The others fail after the reports are opened, end with the given message
// and leave all four reports present but empty.
TEST(LumiquexRun, FailuresEndWithStatusOne) {
  struct row {
    std::vector<std::string> args;
    std::string last_line;
    bool reports_created;
  };
  // clang-format off
  const row rows[] = {
      {{}, "", false},
      {{"-se", "train.se", "-out", "model"}, "", false},
      {{"-se", "train.se", "-cat", "cats.tab", "-sql", "db", "-obo", "go.obo", "-out", "model"}, "", false},
      {{"-se", "train.se", "-cat", "cats.tab", "-q", "nan", "-out", "model"}, "", false},
      {{"-se", "train.se", "-cat", "cats.tab", "-ppv", "NaN", "-out", "model"}, "", false},
      {{"-se", "missing", "-cat", "cats.tab", "-out", "model"}, "ERROR: missing.se was not found.", true},
      {{"-se", "cats.tab", "-cat", "cats.tab", "-out", "model"}, "ERROR: The file is empty or of incorrect format.",
       true},
      {{"-se", "train.se", "-cat", "train.se", "-out", "model"}, "ERROR: The file is empty or of incorrect format.",
       true},
      {{"-se", "train.se", "-cat", "cats.tab", "-obo", "none", "-out", "model"},
       "Cannot open the file none. Program aborted.", true},
      {{"-se", "train.se", "-cat", "cats.tab", "-sql", "db", "-out", "model"},
       "Cannot open the graph path file. Program aborted.", true},
      {{"-se", "train.se", "-cat", "cats.tab", "-only", "GO:9999999", "-out", "model"},
       "ERROR: The requested category was not found. Program terminated.", true},
  };
  // clang-format on
  for (const row& r : rows) {
    temp_dir dir;
    copy_data(dir);
    const run_result run = run_program(LUMIQUEX_EXE, r.args, dir.path());
    EXPECT_EQ(run.status, 1) << run.out;
    if (r.last_line.empty()) {
      EXPECT_NE(run.out.find("Command line parameters are not provided properly."), std::string::npos);
    } else {
      // The expected message must be the very last line of output.
      EXPECT_EQ(run.out.substr(run.out.size() - r.last_line.size() - 1), r.last_line + "\n");
    }
    for (const char* report : reports) {
      EXPECT_EQ(file_exists(dir.file(report)), r.reports_created) << report;
      if (r.reports_created) {
        EXPECT_EQ(read_file(dir.file(report)), "");
      }
    }
  }
}

// A BLAST file that cannot be found prints an error and a warning, then training goes on to the
// enrichment step and exits with status 0.
TEST(LumiquexRun, MissingBlastFileOnlyWarns) {
  temp_dir dir;
  copy_data(dir);
  const run_result run =
      run_program(LUMIQUEX_EXE, {"-se", "train.se", "-cat", "cats.tab", "-blast", "none", "-out", "model"}, dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("ERROR: none.blast was not found.\nWARNING: Paralogs were not removed from the training set.\n"
                         "Finding over-represented elements...\n"),
            std::string::npos);
}

// Trains once, then applies model.classifiers.tab in two runs. The other pred reports are
// pre-filled with a marker so each apply run can be shown to write only pred.predictions.tab.
TEST(LumiquexRun, ClassifierFileReadBackAndApplied) {
  temp_dir dir;
  copy_data(dir);
  const run_result train = run_program(
      LUMIQUEX_EXE, {"-se", "train.se", "-cat", "cats.tab", "-obo", "go.obo", "-out", "model"}, dir.path());
  ASSERT_EQ(train.status, 0);
  const char* const others[] = {"pred.roc", "pred.classifiers.tab", "pred.all.tab"};
  for (const char* other : others) write_file(dir.file(other), "left alone\n");

  struct row {
    std::string name;
    std::vector<std::string> args;
  };
  // clang-format off
  const row rows[] = {
      {"apply", {"-se", "train.se", "-cat", "cats.tab", "-obo", "go.obo", "-class", "model.classifiers.tab", "-out",
                 "pred"}},
      // Without categories every word is UNKNOWN; -blast is ignored and -only filters blocks.
      {"apply_only", {"-se", "train", "-class", "model.classifiers", "-blast", "none", "-only", "GO:0000013", "-out",
                      "pred"}},
  };
  // clang-format on
  std::vector<std::string> applied;
  for (const row& r : rows) {
    const run_result run = run_program(LUMIQUEX_EXE, r.args, dir.path());
    EXPECT_EQ(run.status, 0) << r.name;
    // Each run's predictions are kept so the training and applied scores can be compared
    // afterwards.
    applied.push_back(read_file(dir.file("pred.predictions.tab")));
    EXPECT_EQ(golden_diff(golden + r.name + "/console.txt", run.out), "");
    EXPECT_EQ(golden_diff(golden + r.name + "/pred.predictions.tab", applied.back()), "");
    for (const char* other : others) EXPECT_EQ(read_file(dir.file(other)), "left alone\n") << other;
  }

  // The file holds full-table ratios, while training scored each protein with itself left out.
  EXPECT_NE(read_file(dir.file("model.predictions.tab")).find("P02\tGO:0000011\tTP\t23.2176\t"), std::string::npos);
  // The applied P02 score differs from the training score 23.2176, and the applied line ends with
  // NA.
  EXPECT_NE(applied[0].find("P02\tGO:0000011\tTP\t27.7679\tNA\n"), std::string::npos);
}

// The default .tab extension is added to the classifier name; the failure leaves
// pred.predictions.tab created but empty and never creates pred.roc.
TEST(LumiquexRun, MissingClassifierFileFails) {
  temp_dir dir;
  copy_data(dir);
  const run_result run = run_program(LUMIQUEX_EXE, {"-se", "train.se", "-class", "nothing", "-out", "pred"}, dir.path());
  EXPECT_EQ(run.status, 1);
  // 34 is the length of the expected message, line feed included.
  EXPECT_EQ(run.out.substr(run.out.size() - 34), "ERROR: nothing.tab was not found.\n");
  EXPECT_EQ(read_file(dir.file("pred.predictions.tab")), "");
  EXPECT_FALSE(file_exists(dir.file("pred.roc")));
}

}  // namespace lumiquex
