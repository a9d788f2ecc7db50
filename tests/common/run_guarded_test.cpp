#include "common/run_guarded.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <set>
#include <stdexcept>
#include <string>

#include "common/open_read.h"
#include "common/run_outputs.h"
#include "support/test_support.h"

namespace {

std::string lcl_out;            // the -out of the body's run
void (*lcl_fault)() = nullptr;  // what the body throws once its outputs hold text

int body(int, char**) {
  run_outputs outputs(lcl_out, error_form::plain);
  std::ostream& se = outputs.add(".se");
  std::ostream& noa = outputs.add(".noa");
  if (!outputs.create({})) return 2;
  se << "text\n";
  noa << "text\n";
  lcl_fault();
  return outputs.commit() ? 0 : 2;
}

}  // namespace

// Whatever ends the body, the run gets one error line and status 1, and its outputs are left empty
// without a temporary.
TEST(RunGuarded, EveryExceptionEndsTheRunWithItsLine) {
  struct row {
    const char* name;
    void (*fault)();
    std::string line;
  };
  const row rows[] = {
      {"allocation", [] { throw std::bad_alloc(); }, "ERROR: Not enough memory for this input. Program aborted.\n"},
      {"refused input", [] { throw run_stopped("ERROR: in.gz is compressed."); }, "ERROR: in.gz is compressed.\n"},
      {"standard exception", [] { throw std::logic_error("no such output"); },
       "ERROR: Internal error (no such output). Program aborted.\n"},
      {"anything else", [] { throw 7; }, "ERROR: Internal error. Program aborted.\n"},
  };
  for (const row& r : rows) {
    temp_dir dir;
    lcl_out = dir.file("run");
    lcl_fault = r.fault;
    cout_capture console;
    EXPECT_EQ(run_guarded(body, 0, nullptr), 1) << r.name;
    EXPECT_EQ(console.text(), r.line) << r.name;
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"run.se", "run.noa"})) << r.name;
    EXPECT_EQ(read_file(dir.file("run.se")), "") << r.name;
    EXPECT_EQ(read_file(dir.file("run.noa")), "") << r.name;
  }
}
