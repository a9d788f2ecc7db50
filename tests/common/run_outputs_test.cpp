#include "common/run_outputs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/test_support.h"

namespace {

std::set<std::string> entries(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

unsigned mode_of(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

}  // namespace

TEST(RunOutputs, SuffixIsAppendedUnlessTheNameEndsWithIt) {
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
    cout_capture console;
    run_outputs outputs(dir.file(r.name), {r.suffix});
    ASSERT_TRUE(outputs.create({})) << r.name;
    outputs[r.suffix] << "x\n";
    EXPECT_TRUE(outputs.commit()) << r.name;
    EXPECT_EQ(read_file(dir.file(r.file)), "x\n") << r.name;
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{r.file}) << r.name;
    EXPECT_EQ(console.text(), "") << r.name;
  }
}

// Until the commit the outputs on disk are the empty files made at the start; the text is in
// temporaries beside them, which the commit puts in their place with the target's permissions.
TEST(RunOutputs, OutputsAreEmptyUntilTheCommit) {
  temp_dir dir;
  write_file(dir.file("run.se"), "old content\n");
  chmod(dir.file("run.se").c_str(), 0640);
  {
    run_outputs outputs(dir.file("run"), {".se", ".noa"});
    ASSERT_TRUE(outputs.create({}));
    EXPECT_EQ(read_file(dir.file("run.se")), "");
    EXPECT_EQ(read_file(dir.file("run.noa")), "");
    EXPECT_EQ(entries(dir.path()).size(), 4u) << "a temporary beside each output";
    outputs[".se"] << std::string(100000, 's');
    outputs[".noa"] << "n\n";
    outputs[".se"].flush();
    EXPECT_EQ(read_file(dir.file("run.se")), "");
    EXPECT_TRUE(outputs.commit());
  }
  EXPECT_EQ(read_file(dir.file("run.se")), std::string(100000, 's'));
  EXPECT_EQ(read_file(dir.file("run.noa")), "n\n");
  EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"run.se", "run.noa"}));
  EXPECT_EQ(mode_of(dir.file("run.se")), 0640u);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(mode_of(dir.file("run.noa")), 0666u & ~mask);
}

// A run that ends without its commit (an input that fails, an exception) leaves every output empty
// and no temporary.
TEST(RunOutputs, RunWithoutCommitLeavesTheOutputsEmpty) {
  temp_dir dir;
  {
    run_outputs outputs(dir.file("run"), {".a", ".b"});
    ASSERT_TRUE(outputs.create({}));
    outputs[".a"] << "a\n";
    outputs[".b"] << "b\n";
  }
  EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"run.a", "run.b"}));
  EXPECT_EQ(read_file(dir.file("run.a")), "");
  EXPECT_EQ(read_file(dir.file("run.b")), "");
}

// A linked output stays a link: the temporary goes beside the link's target, which gets the text.
TEST(RunOutputs, LinkedOutputWritesItsTarget) {
  temp_dir dir;
  ASSERT_EQ(mkdir(dir.file("real").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(dir.file("work").c_str(), 0755), 0);
  ASSERT_EQ(symlink("../real/kept.se", dir.file("work/run.se").c_str()), 0);
  {
    run_outputs outputs(dir.file("work/run"), {".se"});
    ASSERT_TRUE(outputs.create({}));
    EXPECT_EQ(entries(dir.file("work")), std::set<std::string>{"run.se"});
    EXPECT_EQ(entries(dir.file("real")).size(), 2u);
    outputs[".se"] << "x\n";
    EXPECT_TRUE(outputs.commit());
  }
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("work/run.se")));
  EXPECT_EQ(read_file(dir.file("real/kept.se")), "x\n");
  EXPECT_EQ(entries(dir.file("real")), std::set<std::string>{"kept.se"});
}

// Every name of an output with other hard links shows the text: it is written in place.
TEST(RunOutputs, HardLinkedOutputIsWrittenInPlace) {
  temp_dir dir;
  write_file(dir.file("run.se"), "old\n");
  ASSERT_EQ(link(dir.file("run.se").c_str(), dir.file("other").c_str()), 0);
  {
    run_outputs outputs(dir.file("run"), {".se"});
    ASSERT_TRUE(outputs.create({}));
    EXPECT_EQ(read_file(dir.file("other")), "");
    outputs[".se"] << "x\n";
    EXPECT_TRUE(outputs.commit());
  }
  EXPECT_EQ(read_file(dir.file("run.se")), "x\n");
  EXPECT_EQ(read_file(dir.file("other")), "x\n");
}

// One output that cannot be written: no output gets its text, and each is named in the program's
// form. An output that is a device is written directly.
TEST(RunOutputs, WriteFailureLeavesEveryOutputEmpty) {
  for (bool aborts : {false, true}) {
    set_errors_abort(aborts);
    temp_dir dir;
    ASSERT_EQ(symlink("/dev/full", dir.file("run.b").c_str()), 0);
    cout_capture console;
    {
      run_outputs outputs(dir.file("run"), {".a", ".b", ".c"});
      ASSERT_TRUE(outputs.create({}));
      for (const char* suffix : {".a", ".b", ".c"}) outputs[suffix] << "text\n";
      EXPECT_FALSE(outputs.commit());
    }
    const std::string end = aborts ? " Program aborted.\n" : "\n";
    EXPECT_EQ(console.text(), "ERROR: " + dir.file("run.a") + " could not be written completely." + end + "ERROR: " +
                                  dir.file("run.b") + " could not be written completely." + end + "ERROR: " +
                                  dir.file("run.c") + " could not be written completely." + end);
    EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"run.a", "run.b", "run.c"}));
    EXPECT_EQ(read_file(dir.file("run.a")), "");
    EXPECT_EQ(read_file(dir.file("run.c")), "");
  }
  set_errors_abort(false);
}

TEST(RunOutputs, OutputThatCannotBeCreatedStopsBeforeTheOthers) {
  temp_dir dir;
  ASSERT_EQ(mkdir(dir.file("run.b").c_str(), 0755), 0);
  for (bool aborts : {false, true}) {
    set_errors_abort(aborts);
    cout_capture console;
    {
      run_outputs outputs(dir.file("run"), {".a", ".b", ".c"});
      EXPECT_FALSE(outputs.create({}));
    }
    EXPECT_EQ(console.text(), "ERROR: " + dir.file("run.b") + " cannot be opened. Program aborted\n");
    EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"run.a", "run.b"}));
  }
  set_errors_abort(false);
}
