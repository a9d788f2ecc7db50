// Runs of the four programs that succeed, with what the failure tests need around them: their
// inputs copied into a folder, the run from regular files, the folder a failed run must leave.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

extern const std::string tests_folder;  // the tests' source folder, with a final '/'

// A run that succeeds: its inputs (name in the run's folder, source under tests/), its command line,
// its output files in creation order, and an input read late, with the line its reader prints
// once that input is open: a FIFO there holds the run at a known point after its outputs exist.
struct good_run {
  const char* name;
  const char* exe;
  std::vector<std::pair<std::string, std::string>> inputs;
  std::vector<std::string> args;
  std::vector<std::string> outputs;
  std::string late_input;
  std::string late_line;
};

extern const std::vector<good_run> good_runs;

void PrintTo(const good_run& r, std::ostream* os);
std::string run_name(const testing::TestParamInfo<good_run>& info);

// Brastowel and Calvendo, whose error lines end with " Program aborted.".
bool aborts(const good_run& r);
std::string success_line(const good_run& r);

// Writes every input into the folder, each passed through change (name, text) when given; an
// input named skip is left out.
using input_change = std::function<std::string(const std::string&, const std::string&)>;
void copy_inputs(const good_run& r, const temp_dir& dir, const input_change& change = nullptr,
                 const std::string& skip = "");

// Every input of the run is in the folder, byte for byte as its source; fifo is a FIFO there.
void expect_inputs_unchanged(const good_run& r, const temp_dir& dir, const std::string& fifo = "");

struct finished_run {
  std::string console;
  std::vector<std::string> outputs;
};
// The run from regular files in a folder of its own.
finished_run reference(const good_run& r);

// The folder holds the inputs as they were and the outputs, empty (or not regular files), and
// nothing else: no temporary.
void expect_outputs_empty(const good_run& r, const temp_dir& dir, const std::string& fifo = "");
