#include "common/run_outputs.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "common/temporary_files.h"

namespace {
namespace fs = std::filesystem;

bool same_file(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

bool outputs_spare_inputs(const std::vector<std::string>& output_files, const std::vector<named_input>& inputs) {
  for (const std::string& output : output_files) {
    std::error_code error;
    if (!fs::exists(output, error)) continue;
    for (const named_input& input : inputs) {
      if (input.name.empty()) continue;
      if (same_file(output, input.name) || same_file(output, input.name + input.extension)) {
        std::cout << "ERROR: The output file " << output << " is also an input file. Program aborted." << '\n'
                  << std::flush;
        return false;
      }
    }
  }
  return true;
}

// The real file behind file when it is a regular one (links followed), else "": a device or a FIFO
// is written directly, and so is a file with other hard links, so that every name of it shows the text.
std::string regular_target(const std::string& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error) || fs::hard_link_count(file, error) != 1) return "";
  const fs::path target = fs::canonical(file, error);
  return error ? "" : target.string();
}

// A temporary beside target with its permissions, removed by a signal; none when it cannot be made
// (a folder that takes no new file): the output is then written directly.
locked_temporary temporary_beside(const std::string& target) {
  locked_temporary temporary = create_temporary(target);
  if (temporary.path.empty()) return temporary;
  std::error_code error;
  fs::permissions(temporary.path, fs::status(target, error).permissions(), error);
  if (error || !remove_on_signal(temporary.path)) {
    fs::remove(temporary.path, error);
    release(temporary);
    return {};
  }
  return temporary;
}

// Opens path for the output named file; false, after the error line, when it cannot be created.
bool opened(std::ofstream& stream, const std::string& path, const std::string& file) {
  stream.open(path, std::ios::out | std::ios::trunc);
  if (!stream.fail() && stream.is_open()) return true;
  std::cout << "ERROR: " << file << " cannot be opened. Program aborted" << '\n' << std::flush;
  return false;
}

bool closed_in_full(std::ofstream& stream) {
  stream.flush();
  const bool written = !stream.fail();
  stream.close();
  return written && !stream.fail();
}

// For a target that takes no rename (a bind mount, another user's file in a sticky folder): its
// text copied from the temporary into the file itself. A copy that fails leaves the target empty.
bool written_in_place(const std::string& temporary, const std::string& target) {
  std::ifstream from(temporary, std::ios::binary);
  std::ofstream to(target, std::ios::binary | std::ios::trunc);
  bool written = from.is_open() && to.is_open();
  // Chunk by chunk: inserting the whole buffer at once can lose a failed write.
  char chunk[65536];
  while (written && (from.read(chunk, sizeof chunk), from.gcount() > 0))
    written = !to.write(chunk, from.gcount()).fail();
  written = closed_in_full(to) && written && !from.bad();
  std::error_code error;
  if (!written) fs::resize_file(target, 0, error);
  return written;
}
}  // namespace

std::string output_file_name(const std::string& name, const std::string& suffix) {
  if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return name + suffix;
  return name;
}

run_outputs::run_outputs(const std::string& out, error_form form) : out_(out), form_(form) {}

run_outputs::~run_outputs() { discard(); }

bool run_outputs::create(const std::vector<named_input>& inputs) {
  std::vector<std::string> files;
  for (const output& o : outputs_) files.push_back(o.file);
  if (!outputs_spare_inputs(files, inputs)) return false;
  for (output& o : outputs_) {
    if (!opened(o.stream, o.file, o.file)) return false;
    o.target = regular_target(o.file);
  }
  // Before this run makes its own temporaries, so that it can only find those of other runs.
  for (const output& o : outputs_)
    if (!o.target.empty()) remove_stale_temporaries(o.target);
  for (output& o : outputs_) {
    if (o.target.empty()) continue;
    const signals_held held;
    o.temporary = temporary_beside(o.target);
    if (o.temporary.path.empty()) continue;
    o.stream.close();
    if (!opened(o.stream, o.temporary.path, o.file)) return false;
  }
  return true;
}

std::ofstream& run_outputs::add(const std::string& suffix) {
  outputs_.emplace_back();
  outputs_.back().file = output_file_name(out_, suffix);
  return outputs_.back().stream;
}

bool run_outputs::commit() {
  bool written = true;
  for (output& o : outputs_) {
    const bool closed = closed_in_full(o.stream);
    o.complete = closed && o.temporary.path.empty();  // a temporary once it is in place
    written = written && closed;
  }
  if (written) {
    const signals_held held;
    for (output& o : outputs_) {
      if (o.temporary.path.empty()) continue;
      std::error_code error;
      fs::rename(o.temporary.path, o.target, error);
      if (error) {
        o.complete = written_in_place(o.temporary.path, o.target);
        continue;
      }
      o.complete = true;
      release(o.temporary);
      o.temporary.path.clear();
    }
    forget_temporaries();
  }
  discard();
  bool complete = true;
  for (const output& o : outputs_) {
    if (o.complete) continue;
    std::cout << "ERROR: " << o.file << " could not be written completely." << error_end(form_) << '\n' << std::flush;
    complete = false;
  }
  return complete;
}

void run_outputs::discard() {
  const signals_held held;
  for (output& o : outputs_) {
    if (o.temporary.path.empty()) continue;
    o.stream.close();
    std::error_code error;
    fs::remove(o.temporary.path, error);
    release(o.temporary);
    o.temporary.path.clear();
  }
  forget_temporaries();
}
