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

ino_t inode_of(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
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
bool write_two(const std::string& out, const std::string& se_text, const std::string& noa_text) {
  run_outputs outputs(out, error_form::plain);
  std::ostream& se = outputs.add(".se");
  std::ostream& noa = outputs.add(".noa");
  if (!outputs.create({})) return false;
  se << se_text;
  noa << noa_text;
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
    std::ostream& only = outputs.add(r.suffix);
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
    std::ostream& se = outputs.add(".se");
    std::ostream& noa = outputs.add(".noa");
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
    std::ostream& a = outputs.add(".a");
    std::ostream& b = outputs.add(".b");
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
    std::ostream& se = outputs.add(".se");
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
    std::ostream& se = outputs.add(".se");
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
      std::vector<std::ostream*> streams;
      for (const char* suffix : {".a", ".b", ".c"}) streams.push_back(&outputs.add(suffix));
      ASSERT_TRUE(outputs.create({}));
      for (std::ostream* stream : streams) *stream << "text\n";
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

// An output that takes no rename is written over in place from its temporary, the file itself kept,
// before any other output is renamed; when that copy fails every output is left empty and named, and
// the others were never renamed (each is still the file the run created).
TEST(RunOutputs, RefusedRenameWritesInPlace) {
  enum class refusal { bind_mount, bind_mount_on_full_disk, sticky_folder };
  struct row {
    const char* name;
    refusal how;
    const char* refusing;  // the output that takes no rename
    bool complete;
  };
  const row rows[] = {
      {"a file bound over the output (EBUSY)", refusal::bind_mount, "run.se", true},
      {"the same on a file system that is full", refusal::bind_mount_on_full_disk, "run.se", false},
      {"the second output so, on a full file system", refusal::bind_mount_on_full_disk, "run.noa", false},
      {"another user's file in a sticky folder (EPERM)", refusal::sticky_folder, "run.se", true},
  };
  const std::string text(100000, 's');
  for (const row& r : rows) {
    temp_dir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string folder = r.how == refusal::sticky_folder ? dir.file("sticky") : dir.path();
    const std::string refusing = r.refusing;
    const std::string other = refusing == "run.se" ? "run.noa" : "run.se";
    // The refusing output's text does not fit a full file system.
    const std::string refusing_text = text, other_text = "n\n";
    const std::string& se_text = refusing == "run.se" ? refusing_text : other_text;
    const std::string& noa_text = refusing == "run.se" ? other_text : refusing_text;
    std::string host = dir.file("host");  // the file whose content the refusing output shows
    std::unique_ptr<scoped_mount> small, bound;
    if (r.how == refusal::sticky_folder) {
      if (geteuid() != 0) GTEST_SKIP() << r.name << ": making another user's file needs root";
      if (!protected_regular_off()) GTEST_SKIP() << r.name << ": fs.protected_regular refuses such a file to the run";
      ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
      ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
      host = folder + "/" + refusing;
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
      write_file(dir.file(refusing), "");
      bound = std::make_unique<scoped_mount>(host, dir.file(refusing));
      if (!bound->mounted()) GTEST_SKIP() << r.name << ": " << bound->why();
    }
    write_file(folder + "/" + other, "");
    const ino_t other_before = inode_of(folder + "/" + other);
    cout_capture console;
    bool committed = false;
    if (r.how == refusal::sticky_folder) {
      // As root the rename would be allowed: the run is a child process as a third user.
      ASSERT_EQ(chown((folder + "/" + other).c_str(), lcl_runner, lcl_runner), 0);
      const pid_t child = fork();
      if (child == 0) {
        if (setgid(lcl_runner) != 0 || setuid(lcl_runner) != 0) _exit(2);
        _exit(write_two(folder + "/run", se_text, noa_text) ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << r.name;
      committed = WEXITSTATUS(status) == 0;
    } else {
      committed = write_two(dir.file("run"), se_text, noa_text);
    }
    EXPECT_EQ(committed, r.complete) << r.name;
    EXPECT_EQ(console.text(), r.complete ? ""
                                         : "ERROR: " + dir.file("run.se") + " could not be written completely.\n" +
                                               "ERROR: " + dir.file("run.noa") + " could not be written completely.\n")
        << r.name;
    EXPECT_TRUE(read_file(host) == (r.complete ? refusing_text : "")) << r.name;
    EXPECT_EQ(read_file(folder + "/" + other), r.complete ? other_text : "") << r.name;
    if (!r.complete)
      EXPECT_EQ(inode_of(folder + "/" + other), other_before) << r.name << ": " << other << " was renamed";
    EXPECT_EQ(temporaries(folder), std::set<std::string>{}) << r.name;
    if (r.how == refusal::sticky_folder) {
      struct stat status;
      ASSERT_EQ(stat(host.c_str(), &status), 0);
      EXPECT_EQ(status.st_uid, lcl_owner) << "the other user's file was replaced";
    }
  }
}

// Output names up to the folder's limit of 255 bytes: each output still gets a temporary of its
// own (the name's start cut, never inside a character of a UTF-8 name), so the outputs stay empty
// until the commit; a temporary that a killed run left under the cut name goes.
TEST(RunOutputs, LongNamesGetTemporariesThatFit) {
  struct row {
    std::string stem;  // -out
    std::vector<std::string> suffixes;
    std::size_t kept;  // bytes of the first output's name before ".part-"
  };
  std::string e_acute;
  for (int i = 0; i < 122; ++i) e_acute += "\xc3\xa9";
  // clang-format off
  const row rows[] = {
      {std::string(239, 'n'), {".se"}, 242},
      {std::string(240, 'n'), {".se"}, 243},
      {std::string(247, 'n'), {".se"}, 243},
      {std::string(252, 'n'), {".se"}, 243},
      {std::string(253, 'n'), {".a", ".b"}, 243},
      {e_acute, {".se"}, 242},                   // 247 bytes, cut before the 122nd character
      {std::string(244, '\xe9'), {".se"}, 243},  // Latin-1, no UTF-8: cut at the byte
  };
  // clang-format on
  for (const row& r : rows) {
    temp_dir dir;
    const std::string out = dir.file(r.stem);
    const std::string first = r.stem + r.suffixes[0];
    const std::string stale = first.substr(0, r.kept) + ".part-Stale1";
    write_file(dir.file(stale), "left by a killed run");
    run_outputs outputs(out, error_form::plain);
    std::vector<std::ostream*> streams;
    for (const std::string& suffix : r.suffixes) streams.push_back(&outputs.add(suffix));
    ASSERT_TRUE(outputs.create({})) << r.kept;
    EXPECT_EQ(entries(dir.path()).size(), 2 * r.suffixes.size())
        << first.size() << ": an output and its temporary each";
    EXPECT_EQ(entries(dir.path()).count(stale), 0u) << first.size();
    for (const std::string& temporary : temporaries(dir.path()))
      EXPECT_EQ(temporary.size() - std::string(".part-XXXXXX").size(), r.kept) << first.size() << ": " << temporary;
    for (std::size_t i = 0; i < r.suffixes.size(); ++i) {
      *streams[i] << r.suffixes[i] << std::string(10000, 'x');
      streams[i]->flush();
      EXPECT_EQ(read_file(out + r.suffixes[i]), "") << first.size() << r.suffixes[i];
    }
    EXPECT_TRUE(outputs.commit()) << first.size();
    for (const std::string& suffix : r.suffixes)
      EXPECT_EQ(read_file(out + suffix), suffix + std::string(10000, 'x')) << first.size() << suffix;
    EXPECT_EQ(entries(dir.path()).size(), r.suffixes.size()) << first.size();
  }
}

// The cleanup of killed runs' temporaries removes only what a run of these programs can have left:
// an unlocked regular file of this user with no other link, named after an output, ".part-" and six
// letters or digits, that is no input of the run under any name. As root the cleanup runs as another
// user, so that a mode without read access counts.
TEST(RunOutputs, CleanupTakesOnlyWhatARunMade) {
  enum class kind { file, write_only, locked, hard_link, input, linked_input, symlink, fifo, folder, other_users };
  struct row {
    const char* name;
    kind what;
    bool removed;
  };
  // clang-format off
  const row rows[] = {
      {"run.se.part-AbC123", kind::file, true},
      {"run.noa.part-xyz789", kind::file, true},
      {"run.se.part-Wr0nly", kind::write_only, true},  // the temporary of an output of mode 0200
      {"run.se.part-Live12", kind::locked, false},
      {"run.se.part-01.bak", kind::file, false},
      {"run.se.part-a-b_cd", kind::file, false},
      {"run.se.part-HRDLNK", kind::hard_link, false},
      {"run.se.part-INPUTF", kind::input, false},
      {"run.se.part-INLINK", kind::linked_input, false},  // the input opens it through a link
      {"run.se.part-Sym123", kind::symlink, false},
      {"run.se.part-Fifo12", kind::fifo, false},
      {"run.se.part-Dir123", kind::folder, false},
      {"run.se.part-Other1", kind::other_users, false},
      {"run.se.part-1234567", kind::file, false},
      {"run.se.part-12345", kind::file, false},
      {"other.se.part-abc123", kind::file, false},
      {"run.se.part-", kind::file, false},
      {"run.motifs.se.part-abc123", kind::file, false},
  };
  // clang-format on
  const bool root = geteuid() == 0;
  const unsigned runner = root ? lcl_runner : geteuid();
  temp_dir dir;
  const auto owned = [&](const std::string& path) { return !root || lchown(path.c_str(), runner, runner) == 0; };
  ASSERT_TRUE(owned(dir.path()));
  write_file(dir.file("precious"), "a user's file");
  ASSERT_TRUE(owned(dir.file("precious")));
  std::vector<named_input> inputs;
  std::vector<int> locks;
  for (const row& r : rows) {
    const std::string path = dir.file(r.name);
    switch (r.what) {
      case kind::hard_link: ASSERT_EQ(link(dir.file("precious").c_str(), path.c_str()), 0); break;
      case kind::symlink: ASSERT_EQ(symlink("precious", path.c_str()), 0); break;
      case kind::fifo: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); break;
      case kind::folder: ASSERT_EQ(mkdir(path.c_str(), 0755), 0); break;
      case kind::other_users:
        if (!root) continue;
        write_file(path, "another user's");
        ASSERT_EQ(chown(path.c_str(), lcl_owner, lcl_owner), 0);
        continue;
      default: write_file(path, "text");
    }
    ASSERT_TRUE(owned(path)) << r.name;
    if (r.what == kind::write_only) ASSERT_EQ(chmod(path.c_str(), 0200), 0);
    if (r.what == kind::input) inputs.push_back({path, ".fasta"});
    if (r.what == kind::linked_input) {
      ASSERT_EQ(symlink(r.name, dir.file("data.fasta").c_str()), 0);
      inputs.push_back({dir.file("data"), ".fasta"});
    }
    if (r.what == kind::locked) {
      const int fd = open(path.c_str(), O_RDONLY);
      ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
      locks.push_back(fd);
    }
  }
  const pid_t child = fork();
  if (child == 0) {
    if (root && (setgid(runner) != 0 || setuid(runner) != 0)) _exit(2);
    bool created = false;
    {
      run_outputs outputs(dir.file("run"), error_form::plain);
      outputs.add(".se");
      outputs.add(".noa");
      created = outputs.create(inputs);
    }
    _exit(created ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::set<std::string> now = entries(dir.path());
  for (const row& r : rows) {
    if (r.what == kind::other_users && !root) continue;
    EXPECT_EQ(now.count(r.name), r.removed ? 0u : 1u) << r.name;
  }
  EXPECT_EQ(read_file(dir.file("precious")), "a user's file");
  for (int fd : locks) close(fd);
}

// A signal at each moment of a run: while it writes, in a plain folder and in one whose path is
// longer than the system's limit, or while an output that takes no rename is copied in place. One
// that comes before the commit leaves every output empty; one that comes during the copy waits for
// the commit, which leaves every output whole. No temporary stays, and a run without a signal in
// the deep folder gives whole outputs.
TEST(RunOutputs, SignalsLeaveNoTemporary) {
  enum class moment { writing, none, copying_in_place };
  struct row {
    const char* name;
    moment when;
    bool deep;
    int signal_number;
  };
  const row rows[] = {
      {"SIGTERM while writing", moment::writing, false, SIGTERM},
      {"SIGINT while writing in a deep folder", moment::writing, true, SIGINT},
      {"no signal, in a deep folder", moment::none, true, 0},
      {"SIGINT during the in-place copy", moment::copying_in_place, false, SIGINT},
      {"SIGHUP during the in-place copy", moment::copying_in_place, false, SIGHUP},
  };
  const std::string text(64 << 20, 's');
  for (const row& r : rows) {
    temp_dir dir;
    const std::string folder = r.deep ? deep_folder(dir) : dir.path();
    temp_dir hosts;
    std::unique_ptr<scoped_mount> bound;
    const std::string host = hosts.file("host");
    if (r.when == moment::copying_in_place) {
      write_file(host, "");
      write_file(folder + "/run.se", "");
      bound = std::make_unique<scoped_mount>(host, folder + "/run.se");
      if (!bound->mounted()) GTEST_SKIP() << r.name << ": " << bound->why();
    }
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    if (child == 0) {
      run_outputs outputs(folder + "/run", error_form::plain);
      std::ostream& se = outputs.add(".se");
      std::ostream& noa = outputs.add(".noa");
      if (!outputs.create({})) _exit(2);
      se << text;
      noa << "n\n";
      char byte = 'r';
      if (write(ready[1], &byte, 1) != 1) _exit(2);
      if (r.when == moment::writing && read(go[0], &byte, 1) != 1) _exit(2);
      _exit(outputs.commit() ? 0 : 1);
    }
    close(ready[1]);
    close(go[0]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << r.name;
    if (r.when == moment::writing) {
      EXPECT_EQ(entries(folder).size(), 4u) << r.name << ": an output and its temporary each";
      EXPECT_TRUE(read_file(folder + "/run.se").empty()) << r.name;
    }
    bool during_copy = false;
    if (r.when == moment::copying_in_place) {
      // Once the copy has begun and before it is through.
      struct stat status;
      for (int tries = 0; tries < 200000 && !during_copy; ++tries) {
        during_copy =
            stat(host.c_str(), &status) == 0 && status.st_size > 0 && status.st_size < static_cast<off_t>(text.size());
        if (!during_copy) usleep(50);
      }
    }
    if (r.signal_number != 0) kill(child, r.signal_number);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(ready[0]);
    close(go[1]);
    const bool whole = r.when != moment::writing;
    if (r.when == moment::none) EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << r.name;
    if (r.when == moment::writing || during_copy)
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == r.signal_number) << r.name << ": " << status;
    EXPECT_EQ(entries(folder), (std::set<std::string>{"run.se", "run.noa"})) << r.name;
    EXPECT_EQ(read_file(folder + "/run.se") == text, whole) << r.name;
    EXPECT_EQ(read_file(folder + "/run.noa"), whole ? "n\n" : "") << r.name;
    if (r.when == moment::copying_in_place) EXPECT_TRUE(read_file(host) == text) << r.name;
  }
}
