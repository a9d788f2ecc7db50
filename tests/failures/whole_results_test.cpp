// Results whole or not at all, and inputs read as what they are: runs ended by a signal, outputs
// that take no rename or have long names, two runs writing the same outputs, inputs with a
// byte-order mark, CRLF line ends or compressed data.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "failures/good_runs.h"
#include "failures/run_helpers.h"
#include "support/test_support.h"

namespace {

class whole_results : public testing::TestWithParam<good_run> {};

std::string source_of(const good_run& r, const std::string& input) {
  for (const auto& i : r.inputs)
    if (i.first == input) return read_file(tests_folder + i.second);
  return "no input " + input;
}

// The console up to the line the late input's reader prints once it is open.
std::string console_before_late_input(const good_run& r, const std::string& console) {
  const std::size_t at = console.find(r.late_line);
  return at == std::string::npos ? "reference run never prints " + r.late_line : console.substr(0, at);
}

// Feeds the run the first half of its late input, after which it waits; false when it never opens it.
bool half_fed(const good_run& r, fifo_writer& late, started_program& run) {
  const std::string text = source_of(r, r.late_input);
  return late.open_when_read(run) && late.write(text.substr(0, text.size() / 2));
}

// Each signal reaches the run while it waits on its late input, after its outputs and their
// temporaries were created: the run ends by that signal, the temporaries are gone and the outputs
// are left empty.
TEST_P(whole_results, SignalLeavesTheOutputsEmpty) {
  const good_run& r = GetParam();
  const finished_run expected = reference(r);
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    temp_dir dir, console;
    copy_inputs(r, dir, nullptr, r.late_input);
    fifo_writer late(dir.file(r.late_input));
    started_program run(r.exe, r.args, dir.path(), console.file("out"));
    ASSERT_TRUE(half_fed(r, late, run)) << signal_number;
    EXPECT_EQ(folder_snapshot(dir.path()).size(), r.inputs.size() + 2 * r.outputs.size())
        << "an output and its temporary each";
    ASSERT_EQ(kill(run.pid(), signal_number), 0);
    const int status = run.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << signal_number << ": " << status;
    EXPECT_EQ(read_file(console.file("out")), console_before_late_input(r, expected.console)) << signal_number;
    expect_outputs_empty(r, dir, r.late_input);
  }
}

// In a folder whose path is longer than the system's limit, reached by a short relative -out: the
// run writes its outputs into temporaries as anywhere else, SIGINT while it waits on its late input
// leaves every output empty, and a run fed in full gives the plain run's files. No temporary stays.
TEST_P(whole_results, DeepFolderKeepsTheRunWhole) {
  const good_run& r = GetParam();
  const finished_run expected = reference(r);
  for (bool interrupted : {true, false}) {
    temp_dir dir, console;
    const std::string deep = deep_folder(dir);
    for (const auto& input : r.inputs)
      if (input.first != r.late_input) write_file(deep + "/" + input.first, read_file(tests_folder + input.second));
    fifo_writer late(deep + "/" + r.late_input);
    started_program run(r.exe, r.args, deep, console.file("out"));
    ASSERT_TRUE(half_fed(r, late, run)) << interrupted;
    EXPECT_EQ(folder_snapshot(deep).size(), r.inputs.size() + 2 * r.outputs.size())
        << "an output and its temporary each";
    if (interrupted) {
      ASSERT_EQ(kill(run.pid(), SIGINT), 0);
    } else {
      const std::string text = source_of(r, r.late_input);
      ASSERT_TRUE(late.write(text.substr(text.size() / 2)));
      late.close();
    }
    const int status = run.wait();
    if (interrupted) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      EXPECT_EQ(read_file(console.file("out")), expected.console);
    }
    for (std::size_t i = 0; i < r.outputs.size(); ++i)
      EXPECT_EQ(read_file(deep + "/" + r.outputs[i]), interrupted ? "" : expected.outputs[i]) << r.outputs[i];
    EXPECT_EQ(folder_snapshot(deep).size(), r.inputs.size() + r.outputs.size()) << "temporaries left behind";
  }
}

// A run started with SIGHUP ignored (nohup) keeps ignoring it and finishes its outputs.
TEST_P(whole_results, IgnoredHangupIsStillIgnored) {
  const good_run& r = GetParam();
  const finished_run expected = reference(r);
  temp_dir dir, console;
  copy_inputs(r, dir, nullptr, r.late_input);
  fifo_writer late(dir.file(r.late_input));
  started_program run(r.exe, r.args, dir.path(), console.file("out"), true);
  ASSERT_TRUE(half_fed(r, late, run));
  ASSERT_EQ(kill(run.pid(), SIGHUP), 0);
  const std::string text = source_of(r, r.late_input);
  ASSERT_TRUE(late.write(text.substr(text.size() / 2)));
  late.close();
  const int status = run.wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(read_file(console.file("out")), expected.console);
  for (std::size_t i = 0; i < r.outputs.size(); ++i)
    EXPECT_EQ(read_file(dir.file(r.outputs[i])), expected.outputs[i]) << r.outputs[i];
}

// A byte-order mark in front of any one input: the run reads as without it.
TEST_P(whole_results, ByteOrderMarkIsSkipped) {
  const good_run& r = GetParam();
  const finished_run expected = reference(r);
  for (const auto& input : r.inputs) {
    temp_dir dir;
    copy_inputs(r, dir, [&input](const std::string& name, const std::string& text) {
      return name == input.first ? "\xef\xbb\xbf" + text : text;
    });
    const run_result result = run_program(r.exe, r.args, dir.path());
    EXPECT_EQ(result.status, 0) << input.first;
    EXPECT_EQ(result.out, expected.console) << input.first;
    for (std::size_t i = 0; i < r.outputs.size(); ++i)
      EXPECT_EQ(read_file(dir.file(r.outputs[i])), expected.outputs[i]) << input.first << ": " << r.outputs[i];
  }
}

// Any one input compressed, the formats taken in turn: one error line after what the run printed
// before it opened that input, status 1, the outputs left empty and the input unchanged.
TEST_P(whole_results, CompressedInputStopsTheRun) {
  const good_run& r = GetParam();
  const finished_run expected = reference(r);
  // clang-format off
  const std::pair<std::string, const char*> formats[] = {{std::string("\x1f\x8b\x08\x00", 4), "zcat"},
                                                         {"BZh91AY&SY", "bzcat"},
                                                         {std::string("\xfd" "7zXZ\0", 6), "xzcat"},
                                                         {"\x28\xb5\x2f\xfd", "zstdcat"}};
  // clang-format on
  std::size_t turn = 0;
  for (const auto& input : r.inputs) {
    const auto& format = formats[turn++ % 4];
    const std::string packed = format.first + "\x01\x02 packed data\n";
    temp_dir dir;
    copy_inputs(r, dir, [&](const std::string& name, const std::string& text) {
      return name == input.first ? packed : text;
    });
    const run_result result = run_program(r.exe, r.args, dir.path());
    EXPECT_EQ(result.status, 1) << input.first;
    const std::string line = "ERROR: " + input.first + " is compressed; give it uncompressed, for example as <(" +
                             format.second + " " + input.first + ")." + (aborts(r) ? " Program aborted." : "") +
                             "\n";
    const bool ends_so = result.out.size() >= line.size() &&
                         result.out.compare(result.out.size() - line.size(), line.size(), line) == 0;
    EXPECT_TRUE(ends_so) << input.first << ":\n" << result.out;
    if (ends_so) {
      const std::string before = result.out.substr(0, result.out.size() - line.size());
      EXPECT_EQ(expected.console.compare(0, before.size(), before), 0) << input.first << ": a line more or less";
    }
    EXPECT_EQ(read_file(dir.file(input.first)), packed);
    for (const std::string& output : r.outputs) EXPECT_EQ(read_file(dir.file(output)), "") << output;
    EXPECT_EQ(folder_snapshot(dir.path()).size(), r.inputs.size() + r.outputs.size()) << "temporaries left behind";
  }
}

// A run killed with SIGKILL while it holds its outputs leaves its temporaries; the next run with
// the same -out succeeds as the run from regular files does, and removes them.
TEST_P(whole_results, KilledRunsTemporariesGoWithTheNextRun) {
  const good_run& r = GetParam();
  const finished_run expected = reference(r);
  temp_dir dir, console;
  copy_inputs(r, dir, nullptr, r.late_input);
  {
    fifo_writer late(dir.file(r.late_input));
    started_program run(r.exe, r.args, dir.path(), console.file("out"));
    ASSERT_TRUE(half_fed(r, late, run));
    ASSERT_EQ(kill(run.pid(), SIGKILL), 0);
    run.wait();
  }
  ASSERT_EQ(folder_snapshot(dir.path()).size(), r.inputs.size() + 2 * r.outputs.size()) << "no temporary left";
  std::filesystem::remove(dir.file(r.late_input));
  copy_inputs(r, dir);
  const run_result result = run_program(r.exe, r.args, dir.path());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, expected.console);
  for (std::size_t i = 0; i < r.outputs.size(); ++i)
    EXPECT_EQ(read_file(dir.file(r.outputs[i])), expected.outputs[i]) << r.outputs[i];
  EXPECT_EQ(folder_snapshot(dir.path()).size(), r.inputs.size() + r.outputs.size()) << "temporaries left behind";
}

bool protected_regular_off() {
  std::ifstream in("/proc/sys/fs/protected_regular");
  int value = -1;
  return in >> value && value == 0;
}

// Outputs that take no rename: each output in turn a file bound over it (a container's file
// volume), and every output another user's world-writable file in a sticky folder. The run
// succeeds with the files of the plain run, written into the files themselves, and leaves no
// temporary.
TEST_P(whole_results, OutputsThatTakeNoRenameAreWrittenInPlace) {
  const good_run& r = GetParam();
  const finished_run expected = reference(r);
  for (std::size_t bound = 0; bound < r.outputs.size(); ++bound) {
    temp_dir dir, hosts;
    copy_inputs(r, dir);
    write_file(hosts.file("host"), "host file\n");
    write_file(dir.file(r.outputs[bound]), "");
    const scoped_mount mount(hosts.file("host"), dir.file(r.outputs[bound]));
    if (!mount.mounted()) GTEST_SKIP() << mount.why();
    const run_result result = run_program(r.exe, r.args, dir.path());
    EXPECT_EQ(result.status, 0) << r.outputs[bound];
    EXPECT_EQ(result.out, expected.console) << r.outputs[bound];
    for (std::size_t i = 0; i < r.outputs.size(); ++i)
      EXPECT_EQ(read_file(dir.file(r.outputs[i])), expected.outputs[i]) << r.outputs[bound] << ": " << r.outputs[i];
    EXPECT_EQ(read_file(hosts.file("host")), expected.outputs[bound]) << r.outputs[bound];
    EXPECT_EQ(folder_snapshot(dir.path()).size(), r.inputs.size() + r.outputs.size()) << "temporaries left behind";
  }
  if (geteuid() != 0) GTEST_SKIP() << "another user's file needs root to make";
  if (!protected_regular_off()) GTEST_SKIP() << "fs.protected_regular refuses another user's file in a sticky folder";
  temp_dir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 01777), 0);
  copy_inputs(r, dir);
  for (const std::string& output : r.outputs) {
    write_file(dir.file(output), "another user's\n");
    ASSERT_EQ(chown(dir.file(output).c_str(), 65533, 65533), 0);
    ASSERT_EQ(chmod(dir.file(output).c_str(), 0666), 0);
  }
  spawn_options third_user;
  third_user.user = 65534;  // root could replace the file
  const run_result result = spawn(r.exe, r.args, dir.path(), third_user);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, expected.console);
  for (std::size_t i = 0; i < r.outputs.size(); ++i) {
    EXPECT_EQ(read_file(dir.file(r.outputs[i])), expected.outputs[i]) << r.outputs[i];
    struct stat status;
    ASSERT_EQ(stat(dir.file(r.outputs[i]).c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65533u) << r.outputs[i] << " was replaced";
  }
  EXPECT_EQ(folder_snapshot(dir.path()).size(), r.inputs.size() + r.outputs.size()) << "temporaries left behind";
}

// The run with -out out: its outputs named after it.
good_run with_out(const good_run& r, const std::string& out) {
  good_run named = r;
  for (std::size_t i = 0; i + 1 < named.args.size(); ++i) {
    if (named.args[i] != "-out") continue;
    const std::string old = named.args[i + 1];
    named.args[i + 1] = out;
    for (std::string& output : named.outputs) output = out + output.substr(old.size());
  }
  return named;
}

// The longest output name 250 bytes, too long for "<name>.part-XXXXXX": on a small file system that
// fills, every output is left empty and nothing else is left; in a roomy folder the run gives the
// plain run's files.
TEST_P(whole_results, LongOutputNamesKeepTheRunWhole) {
  const good_run& r = GetParam();
  const finished_run expected = reference(r);
  std::size_t longest_suffix = 0;
  for (const std::string& suffix : with_out(r, "").outputs) longest_suffix = std::max(longest_suffix, suffix.size());
  const std::string out(250 - longest_suffix, 'o');
  {
    temp_dir dir;
    copy_inputs(r, dir);
    const good_run named = with_out(r, out);
    const run_result result = run_program(named.exe, named.args, dir.path());
    EXPECT_EQ(result.status, 0) << result.out;
    for (std::size_t i = 0; i < named.outputs.size(); ++i)
      EXPECT_EQ(read_file(dir.file(named.outputs[i])), expected.outputs[i]) << r.outputs[i];
    EXPECT_EQ(folder_snapshot(dir.path()).size(), r.inputs.size() + r.outputs.size()) << "temporaries left behind";
  }
  temp_dir dir;
  copy_inputs(r, dir);
  ASSERT_EQ(mkdir(dir.file("small").c_str(), 0755), 0);
  const scoped_mount small("tmpfs", dir.file("small"), "tmpfs", "size=64k");
  if (!small.mounted()) GTEST_SKIP() << small.why();
  // Room for every output but one: a run that wrote its outputs in place would leave the others whole.
  struct statvfs room;
  ASSERT_EQ(statvfs(dir.file("small").c_str(), &room), 0);
  const std::size_t spared = r.outputs.size() - 1;
  write_file(dir.file("small/filler"), std::string((room.f_bavail - spared) * room.f_bsize, 'f'));
  ASSERT_EQ(statvfs(dir.file("small").c_str(), &room), 0);
  ASSERT_EQ(room.f_bavail, spared);
  const good_run named = with_out(r, "small/" + out);
  const run_result result = run_program(named.exe, named.args, dir.path());
  EXPECT_EQ(result.status, 1) << result.out;
  expect_inputs_unchanged(r, dir);
  const std::map<std::string, std::string> now = folder_snapshot(dir.file("small"));
  EXPECT_EQ(now.size(), r.outputs.size() + 1) << "temporaries left behind";
  for (const std::string& output : named.outputs) EXPECT_EQ(read_file(dir.file(output)), "") << output;
}

INSTANTIATE_TEST_SUITE_P(Runs, whole_results, testing::ValuesIn(good_runs), run_name);

const good_run& run_named(const std::string& name) {
  for (const good_run& r : good_runs)
    if (r.name == name) return r;
  throw std::runtime_error("no run " + name);
}

// The same Tessorwind run with another cutoff, so that the two runs' files differ in length.
good_run with_cutoff(const std::string& cutoff, const std::string& categories) {
  good_run r = run_named("tessorwind");
  r.inputs[1].first = categories;
  r.late_input = categories;
  for (std::size_t i = 0; i + 1 < r.args.size(); ++i) {
    if (r.args[i] == "-q") r.args[i + 1] = cutoff;
    if (r.args[i] == "-cat") r.args[i + 1] = categories;
  }
  return r;
}

// Two runs with the same -out, both holding their outputs open at once, end one after the other:
// each file is the whole file of the run that ended last, whichever that is.
TEST(ConcurrentRuns, EachFileIsOneRunsWholeFile) {
  const good_run many = with_cutoff("0.5", "many.tab");
  const good_run few = with_cutoff("0.01", "few.tab");
  const finished_run many_done = reference(many);
  const finished_run few_done = reference(few);
  ASSERT_NE(many_done.outputs[0].size(), few_done.outputs[0].size());
  for (bool many_first : {true, false}) {
    temp_dir dir, console;
    copy_inputs(many, dir, nullptr, many.late_input);
    fifo_writer many_input(dir.file(many.late_input)), few_input(dir.file(few.late_input));
    started_program many_run(many.exe, many.args, dir.path(), console.file("many"));
    ASSERT_TRUE(many_input.open_when_read(many_run));
    started_program few_run(few.exe, few.args, dir.path(), console.file("few"));
    ASSERT_TRUE(few_input.open_when_read(few_run));
    const auto finish = [](const good_run& r, fifo_writer& input, started_program& run) {
      EXPECT_TRUE(input.write(source_of(r, r.late_input)));
      input.close();
      const int status = run.wait();
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << r.args.back() << ": " << status;
    };
    if (many_first) {
      finish(many, many_input, many_run);
      finish(few, few_input, few_run);
    } else {
      finish(few, few_input, few_run);
      finish(many, many_input, many_run);
    }
    EXPECT_EQ(read_file(console.file("many")), many_done.console);
    EXPECT_EQ(read_file(console.file("few")), few_done.console);
    const finished_run& last = many_first ? few_done : many_done;
    for (std::size_t i = 0; i < many.outputs.size(); ++i)
      EXPECT_EQ(read_file(dir.file(many.outputs[i])), last.outputs[i]) << many_first << ": " << many.outputs[i];
    EXPECT_EQ(folder_snapshot(dir.path()).size(), many.inputs.size() + 1 + many.outputs.size())
        << "temporaries left behind";
  }
}

std::string with_crlf(const std::string& text) {
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// The Lumiquex training run with the GO MySQL tables of its OBO file (written by write_tables).
good_run lumiquex_from_tables() {
  good_run r = run_named("lumiquex_training");
  r.inputs = {{"train.se", "classifier/data/train.se"}, {"cats.tab", "classifier/data/cats.tab"}};
  r.args = {"-se", "train.se", "-cat", "cats.tab", "-sql", "db", "-out", "model"};
  return r;
}

// Each line of the tables ends in a field that is read.
void write_tables(const temp_dir& dir, bool crlf) {
  const std::string graph_path = "1\t10\t11\t1\t1\n2\t10\t12\t1\t1\n";
  const std::string term = "10\tparent\tbiological_process\tGO:0000010\n11\tchild one\tbiological_process\tGO:0000011\n"
                           "12\tchild two\tbiological_process\tGO:0000012\n13\tother\tbiological_process\tGO:0000013\n";
  std::filesystem::create_directory(dir.file("db"));
  write_file(dir.file("db/graph_path.txt"), crlf ? with_crlf(graph_path) : graph_path);
  write_file(dir.file("db/term.txt"), crlf ? with_crlf(term) : term);
}

// A CRLF copy of the category file, the OBO file or the GO MySQL tables gives exactly the result of
// the LF file; so do the NOA and PROSITE files, whose readers take CR for white space.
TEST(LineEnds, CrlfCopyReadsAsTheLfFile) {
  struct row {
    const char* run;
    const char* input;  // "db" for both GO MySQL tables
  };
  // clang-format off
  const row rows[] = {{"tessorwind", "small.tab"},         {"tessorwind", "small.obo"}, {"lumiquex_training", "cats.tab"},
                      {"lumiquex_training", "go.obo"},     {"lumiquex_tables", "db"},   {"brastowel", "motifs.noa"},
                      {"calvendo", "small.noa"},           {"calvendo", "small.tab"}};
  // clang-format on
  for (const row& w : rows) {
    const std::string run = w.run, input = w.input;
    const good_run r = run == "lumiquex_tables" ? lumiquex_from_tables() : run_named(run);
    finished_run lf, crlf;
    for (bool converted : {false, true}) {
      temp_dir dir;
      if (input == "db") {
        copy_inputs(r, dir);
        write_tables(dir, converted);
      } else {
        copy_inputs(r, dir, [&](const std::string& name, const std::string& text) {
          return converted && name == input ? with_crlf(text) : text;
        });
      }
      const run_result result = run_program(r.exe, r.args, dir.path());
      EXPECT_EQ(result.status, 0) << run << " " << input << " " << converted;
      finished_run& done = converted ? crlf : lf;
      done.console = result.out;
      for (const std::string& output : r.outputs) done.outputs.push_back(read_file(dir.file(output)));
    }
    EXPECT_EQ(crlf.console, lf.console) << run << " " << input;
    EXPECT_EQ(crlf.outputs, lf.outputs) << run << " " << input;
  }
}

// The FASTA and SE readers keep their CRLF rule: a CR is an illegal residue, or a format error.
TEST(LineEnds, FastaAndSeReadersKeepTheCarriageReturn) {
  struct row {
    const char* run;
    const char* input;
    std::string line;  // a line of the console of the CRLF run
    int status;
  };
  const row rows[] = {
      {"calvendo", "small.fasta", "Illegal characters will be treated as X.\n", 0},
      {"lumiquex_training", "train.se", "Expected EOL not found\n", 1},
  };
  for (const row& w : rows) {
    const good_run& r = run_named(w.run);
    temp_dir dir;
    const std::string input = w.input;
    copy_inputs(r, dir, [&](const std::string& name, const std::string& text) {
      return name == input ? with_crlf(text) : text;
    });
    const run_result result = run_program(r.exe, r.args, dir.path());
    EXPECT_EQ(result.status, w.status) << input;
    EXPECT_NE(result.out.find(w.line), std::string::npos) << input << ":\n" << result.out;
  }
}

}  // namespace
