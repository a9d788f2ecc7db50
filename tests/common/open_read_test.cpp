#include "common/open_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "support/test_support.h"

namespace {

std::string first_line(std::ifstream& in) {
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

TEST(OpenInput, ExtensionIsTriedOnlyWhenTheNameFails) {
  temp_dir dir;
  write_file(dir.file("data"), "plain\n");
  write_file(dir.file("data.fasta"), "with extension\n");
  write_file(dir.file("only.fasta"), "only\n");
  write_file(dir.file("x.fasta.fasta"), "doubled\n");
  struct row {
    const char* name;
    const char* content;
  };
  const row rows[] = {{"data", "plain"}, {"data.fasta", "with extension"}, {"only", "only"}, {"x.fasta", "doubled"}};
  for (const row& r : rows) {
    std::ifstream in;
    cout_capture console;
    ASSERT_TRUE(open_input(in, dir.file(r.name), ".fasta")) << r.name;
    EXPECT_EQ(first_line(in), r.content) << r.name;
    EXPECT_EQ(console.text(), "") << r.name;
  }
}

TEST(OpenInput, NotFoundNamesTheSecondNameInTheProgramsForm) {
  temp_dir dir;
  struct row {
    bool aborts;
    const char* name;
    const char* tried;
    const char* tail;
  };
  const row rows[] = {{false, "data", "data.fasta", " was not found.\n"},
                      {false, "x.fasta", "x.fasta.fasta", " was not found.\n"},
                      {true, "data", "data.fasta", " was not found. Program aborted.\n"}};
  for (const row& r : rows) {
    set_errors_abort(r.aborts);
    std::ifstream in;
    cout_capture console;
    EXPECT_FALSE(open_input(in, dir.file(r.name), ".fasta"));
    EXPECT_FALSE(in.is_open());
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(console.text(), "ERROR: " + dir.file(r.tried) + r.tail);
  }
  set_errors_abort(false);
}

// A folder opens as a stream on Linux but fails at the first read: it is refused, not read as
// an empty file, and the name with the extension is still tried.
TEST(OpenInput, FolderIsRefusedWithItsOwnMessage) {
  temp_dir dir;
  for (const char* folder : {"data", "both", "both.fasta", "only.fasta"})
    ASSERT_EQ(mkdir(dir.file(folder).c_str(), 0755), 0);
  write_file(dir.file("data.fasta"), "with extension\n");
  {
    std::ifstream in;
    cout_capture console;
    ASSERT_TRUE(open_input(in, dir.file("data"), ".fasta"));
    EXPECT_EQ(first_line(in), "with extension");
    EXPECT_EQ(console.text(), "");
  }
  struct row {
    bool aborts;
    const char* name;
    const char* refused;
    const char* tail;
  };
  const row rows[] = {{false, "both", "both", " cannot be read.\n"},
                      {true, "both", "both", " cannot be read. Program aborted.\n"},
                      {false, "only", "only.fasta", " cannot be read.\n"}};
  for (const row& r : rows) {
    set_errors_abort(r.aborts);
    std::ifstream in;
    cout_capture console;
    EXPECT_FALSE(open_input(in, dir.file(r.name), ".fasta")) << r.name;
    EXPECT_FALSE(in.is_open());
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(console.text(), "ERROR: " + dir.file(r.refused) + r.tail);
  }
  set_errors_abort(false);
}

TEST(OpenOutput, SuffixIsAppendedUnlessTheNameEndsWithIt) {
  struct row {
    const char* name;
    const char* suffix;
    const char* file;
  };
  const row rows[] = {
      {"run", ".se", "run.se"},
      {"run.se", ".se", "run.se"},
      {"e", ".se", "e.se"},
      {"se", ".se", "se.se"},
      {"e.e", ".se", "e.e.se"},
      {"e.se.se", ".se", "e.se.se"},
      {"run.SE", ".se", "run.SE.se"},
      {"x.tab", ".motifs.tab", "x.tab.motifs.tab"},
      {"x.motifs.tab", ".motifs.tab", "x.motifs.tab"},
  };
  for (const row& r : rows) {
    temp_dir dir;
    std::ofstream out;
    cout_capture console;
    ASSERT_TRUE(open_output(out, dir.file(r.name), r.suffix)) << r.name;
    out << "x\n";
    out.close();
    EXPECT_EQ(read_file(dir.file(r.file)), "x\n") << r.name;
    EXPECT_EQ(console.text(), "") << r.name;
  }
}

TEST(OpenOutput, TruncatesAnExistingFile) {
  temp_dir dir;
  write_file(dir.file("run.se"), "old content\n");
  std::ofstream out;
  ASSERT_TRUE(open_output(out, dir.file("run"), ".se"));
  out.close();
  EXPECT_EQ(read_file(dir.file("run.se")), "");
}

TEST(OpenOutput, FailureMessageHasNoFinalPeriod) {
  temp_dir dir;
  for (bool aborts : {false, true}) {
    set_errors_abort(aborts);
    std::ofstream out;
    cout_capture console;
    EXPECT_FALSE(open_output(out, dir.file("missing/run"), ".se"));
    EXPECT_EQ(console.text(), "ERROR: " + dir.file("missing/run.se") + " cannot be opened. Program aborted\n");
  }
  set_errors_abort(false);
}
