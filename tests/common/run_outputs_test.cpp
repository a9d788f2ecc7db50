#include "common/run_outputs.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

// The run's folder entries that are temporaries.
std::set<std::string> temporaries(const std::string& dir) {
  std::set<std::string> found;
  for (const std::string& name : entries(dir))
    if (name.find(".part-") != std::string::npos) found.insert(name);
  return found;
}

// A run of two outputs that writes them and commits; the result of the commit.
bool write_two(const std::string& out, const std::string& se_text) {
  run_outputs outputs(out, error_form::plain);
  std::ofstream& se = outputs.add(".se");
  std::ofstream& noa = outputs.add(".noa");
  if (!outputs.create({})) return false;
  se << se_text;
  noa << "n\n";
  return outputs.commit();
}

bool protected_regular_off() {
  std::ifstream in("/proc/sys/fs/protected_regular");
  int value = -1;
  return in >> value && value == 0;
}

// Users that are neither root nor each other.
constexpr unsigned lcl_owner = 65533;
constexpr unsigned lcl_runner = 65534;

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
    run_outputs outputs(dir.file(r.name), error_form::plain);
    std::ofstream& only = outputs.add(r.suffix);
    ASSERT_TRUE(outputs.create({})) << r.name;
    only << "x\n";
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
    run_outputs outputs(dir.file("run"), error_form::plain);
    std::ofstream& se = outputs.add(".se");
    std::ofstream& noa = outputs.add(".noa");
    ASSERT_TRUE(outputs.create({}));
    EXPECT_EQ(read_file(dir.file("run.se")), "");
    EXPECT_EQ(read_file(dir.file("run.noa")), "");
    EXPECT_EQ(entries(dir.path()).size(), 4u) << "a temporary beside each output";
    se << std::string(100000, 's');
    noa << "n\n";
    se.flush();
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
    run_outputs outputs(dir.file("run"), error_form::plain);
    std::ofstream& a = outputs.add(".a");
    std::ofstream& b = outputs.add(".b");
    ASSERT_TRUE(outputs.create({}));
    a << "a\n";
    b << "b\n";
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
    run_outputs outputs(dir.file("work/run"), error_form::plain);
    std::ofstream& se = outputs.add(".se");
    ASSERT_TRUE(outputs.create({}));
    EXPECT_EQ(entries(dir.file("work")), std::set<std::string>{"run.se"});
    EXPECT_EQ(entries(dir.file("real")).size(), 2u);
    se << "x\n";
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
    run_outputs outputs(dir.file("run"), error_form::plain);
    std::ofstream& se = outputs.add(".se");
    ASSERT_TRUE(outputs.create({}));
    EXPECT_EQ(read_file(dir.file("other")), "");
    se << "x\n";
    EXPECT_TRUE(outputs.commit());
  }
  EXPECT_EQ(read_file(dir.file("run.se")), "x\n");
  EXPECT_EQ(read_file(dir.file("other")), "x\n");
}

// One output that cannot be written: no output gets its text, and each is named in the program's
// form. An output that is a device is written directly.
TEST(RunOutputs, WriteFailureLeavesEveryOutputEmpty) {
  for (bool aborts : {false, true}) {
    const error_form form = aborts ? error_form::aborting : error_form::plain;
    temp_dir dir;
    ASSERT_EQ(symlink("/dev/full", dir.file("run.b").c_str()), 0);
    cout_capture console;
    {
      run_outputs outputs(dir.file("run"), form);
      std::vector<std::ofstream*> streams;
      for (const char* suffix : {".a", ".b", ".c"}) streams.push_back(&outputs.add(suffix));
      ASSERT_TRUE(outputs.create({}));
      for (std::ofstream* stream : streams) *stream << "text\n";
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
}

TEST(RunOutputs, OutputThatCannotBeCreatedStopsBeforeTheOthers) {
  temp_dir dir;
  ASSERT_EQ(mkdir(dir.file("run.b").c_str(), 0755), 0);
  for (bool aborts : {false, true}) {
    const error_form form = aborts ? error_form::aborting : error_form::plain;
    cout_capture console;
    {
      run_outputs outputs(dir.file("run"), form);
      for (const char* suffix : {".a", ".b", ".c"}) outputs.add(suffix);
      EXPECT_FALSE(outputs.create({}));
    }
    EXPECT_EQ(console.text(), "ERROR: " + dir.file("run.b") + " cannot be opened. Program aborted\n");
    EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"run.a", "run.b"}));
  }
}

// An output that takes no rename is written over in place from its temporary, the file itself kept;
// only when that fails too is it named, and left empty.
TEST(RunOutputs, RefusedRenameWritesInPlace) {
  enum class refusal { bind_mount, bind_mount_on_full_disk, sticky_folder };
  struct row {
    const char* name;
    refusal how;
    bool complete;
  };
  const row rows[] = {
      {"a file bound over the output (EBUSY)", refusal::bind_mount, true},
      {"the same on a file system that is full", refusal::bind_mount_on_full_disk, false},
      {"another user's file in a sticky folder (EPERM)", refusal::sticky_folder, true},
  };
  const std::string text(100000, 's');
  for (const row& r : rows) {
    temp_dir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string folder = r.how == refusal::sticky_folder ? dir.file("sticky") : dir.path();
    std::string host = dir.file("host");  // the file whose content the output shows
    std::unique_ptr<scoped_mount> small, bound;
    if (r.how == refusal::sticky_folder) {
      if (geteuid() != 0) GTEST_SKIP() << r.name << ": making another user's file needs root";
      if (!protected_regular_off()) GTEST_SKIP() << r.name << ": fs.protected_regular refuses such a file to the run";
      ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
      ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
      host = folder + "/run.se";
      write_file(host, "old\n");
      ASSERT_EQ(chown(host.c_str(), lcl_owner, lcl_owner), 0);
      ASSERT_EQ(chmod(host.c_str(), 0666), 0);
    } else {
      if (r.how == refusal::bind_mount_on_full_disk) {
        ASSERT_EQ(mkdir(dir.file("small").c_str(), 0755), 0);
        small = std::make_unique<scoped_mount>("tmpfs", dir.file("small"), "tmpfs", "size=64k");
        if (!small->mounted()) GTEST_SKIP() << r.name << ": " << small->why();
        host = dir.file("small/host");
        write_file(host, "old\n");
        write_file(dir.file("small/filler"), std::string(65536, 'f'));
      } else {
        write_file(host, "old\n");
      }
      write_file(dir.file("run.se"), "");
      bound = std::make_unique<scoped_mount>(host, dir.file("run.se"));
      if (!bound->mounted()) GTEST_SKIP() << r.name << ": " << bound->why();
    }
    cout_capture console;
    bool committed = false;
    if (r.how == refusal::sticky_folder) {
      // As root the rename would be allowed: the run is a child process as a third user.
      const pid_t child = fork();
      if (child == 0) {
        if (setgid(lcl_runner) != 0 || setuid(lcl_runner) != 0) _exit(2);
        _exit(write_two(folder + "/run", text) ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << r.name;
      committed = WEXITSTATUS(status) == 0;
    } else {
      committed = write_two(dir.file("run"), text);
    }
    EXPECT_EQ(committed, r.complete) << r.name;
    EXPECT_EQ(console.text(),
              r.complete ? "" : "ERROR: " + dir.file("run.se") + " could not be written completely.\n")
        << r.name;
    EXPECT_EQ(read_file(host), r.complete ? text : "") << r.name;
    EXPECT_EQ(read_file(folder + "/run.noa"), "n\n") << r.name;
    EXPECT_EQ(temporaries(folder), std::set<std::string>{}) << r.name;
    if (r.how == refusal::sticky_folder) {
      struct stat status;
      ASSERT_EQ(stat(host.c_str(), &status), 0);
      EXPECT_EQ(status.st_uid, lcl_owner) << "the other user's file was replaced";
    }
  }
}

// Output names up to the folder's limit of 255 bytes: each output still gets a temporary of its
// own (the name's start cut), so the outputs stay empty until the commit; a temporary that a killed
// run left under the cut name goes.
TEST(RunOutputs, LongNamesGetTemporariesThatFit) {
  struct row {
    std::size_t length;  // of each output's name
    std::vector<std::string> suffixes;
  };
  const row rows[] = {{242, {".se"}}, {243, {".se"}}, {250, {".se"}}, {255, {".se"}}, {255, {".a", ".b"}}};
  for (const row& r : rows) {
    temp_dir dir;
    const std::string out = dir.file(std::string(r.length - r.suffixes[0].size(), 'n'));
    const std::string first = std::string(r.length - r.suffixes[0].size(), 'n') + r.suffixes[0];
    const std::string stale = first.substr(0, 243) + ".part-Stale1";
    write_file(dir.file(stale), "left by a killed run");
    run_outputs outputs(out, error_form::plain);
    std::vector<std::ofstream*> streams;
    for (const std::string& suffix : r.suffixes) streams.push_back(&outputs.add(suffix));
    ASSERT_TRUE(outputs.create({})) << r.length;
    EXPECT_EQ(entries(dir.path()).size(), 2 * r.suffixes.size()) << r.length << ": an output and its temporary each";
    EXPECT_EQ(entries(dir.path()).count(stale), 0u) << r.length;
    for (std::size_t i = 0; i < r.suffixes.size(); ++i) {
      *streams[i] << r.suffixes[i] << std::string(10000, 'x');
      streams[i]->flush();
      EXPECT_EQ(read_file(out + r.suffixes[i]), "") << r.length << r.suffixes[i];
    }
    EXPECT_TRUE(outputs.commit()) << r.length;
    for (const std::string& suffix : r.suffixes)
      EXPECT_EQ(read_file(out + suffix), suffix + std::string(10000, 'x')) << r.length << suffix;
    EXPECT_EQ(entries(dir.path()).size(), r.suffixes.size()) << r.length;
  }
}

// The temporaries of these outputs that no process holds locked are a killed run's and go; one that
// a live run holds, and every other name, stays.
TEST(RunOutputs, StaleTemporariesGoLiveOnesStay) {
  struct row {
    const char* name;
    bool locked;
    bool kept;
  };
  // clang-format off
  const row rows[] = {
      {"run.se.part-AbC123", false, false},  {"run.noa.part-xyz789", false, false},
      {"run.se.part-Live12", true, true},    {"run.se.part-1234567", false, true},
      {"run.se.part-12345", false, true},    {"other.se.part-abc123", false, true},
      {"run.se.part-", false, true},         {"run.motifs.se.part-abc123", false, true},
  };
  // clang-format on
  temp_dir dir;
  std::vector<int> locks;
  for (const row& r : rows) {
    write_file(dir.file(r.name), "text");
    if (!r.locked) continue;
    const int fd = open(dir.file(r.name).c_str(), O_RDONLY);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    locks.push_back(fd);
  }
  {
    run_outputs outputs(dir.file("run"), error_form::plain);
    outputs.add(".se");
    outputs.add(".noa");
    ASSERT_TRUE(outputs.create({}));
    const std::set<std::string> now = entries(dir.path());
    for (const row& r : rows) EXPECT_EQ(now.count(r.name), r.kept ? 1u : 0u) << r.name;
    EXPECT_TRUE(outputs.commit());
  }
  for (int fd : locks) close(fd);
}
