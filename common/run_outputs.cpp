#include "common/run_outputs.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>

#include "common/temporary_files.h"

namespace {
// The files the inputs open, under either name: no output may be one, and the cleanup of killed
// runs never removes one.
std::vector<file_identity> input_files(const std::vector<named_input>& inputs) {
  std::vector<file_identity> files;
  for (const named_input& input : inputs) {
    if (input.name.empty()) continue;
    for (const std::string& path : {input.name, input.name + input.extension}) {
      struct stat status;
      if (stat(path.c_str(), &status) == 0) files.push_back({status.st_dev, status.st_ino});
    }
  }
  return files;
}

bool outputs_spare_inputs(const std::vector<std::string>& output_files, const std::vector<file_identity>& inputs) {
  for (const std::string& output : output_files) {
    struct stat status;
    if (stat(output.c_str(), &status) != 0 ||
        std::find(inputs.begin(), inputs.end(), file_identity{status.st_dev, status.st_ino}) == inputs.end())
      continue;
    std::cout << "ERROR: The output file " << output << " is also an input file. Program aborted." << '\n'
              << std::flush;
    return false;
  }
  return true;
}

bool same_folder(int a, int b) {
  struct stat first, second;
  return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// Holds open the folder of the real file behind file (links followed as the system follows them)
// and gives its name there, when it is a regular file with no other link. Else false: a device or a
// FIFO is written directly, and so is a file with other hard links, so that every name of it shows
// the text. Working within the folder reaches files whose paths are too long to name.
bool regular_target(const std::string& file, int& folder, std::string& name) {
  std::string path = file;
  int held = AT_FDCWD;
  bool found = false;
  for (int hops = 0; hops < 40 && !found; ++hops) {
    const std::size_t slash = path.rfind('/');
    const std::string in = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    const int next = openat(held, in.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (held != AT_FDCWD) close(held);
    held = next;
    struct stat status;
    if (held < 0 || name.empty() || fstatat(held, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) break;
    if (!S_ISLNK(status.st_mode)) {
      found = S_ISREG(status.st_mode) && status.st_nlink == 1;
      break;
    }
    // Some links report no size of their text: room for the longest a path can be.
    std::string link(std::max<std::size_t>(static_cast<std::size_t>(status.st_size), 4096) + 1, '\0');
    const ssize_t length = readlinkat(held, name.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) break;
    path = link.substr(0, static_cast<std::size_t>(length));
  }
  if (found) {
    folder = held;
    return true;
  }
  if (held >= 0) close(held);
  return false;
}

// A temporary beside target with its permissions, removed by a signal; none when it cannot be made
// (a folder that takes no new file): the output is then written directly.
locked_temporary temporary_beside(int folder, const std::string& target) {
  locked_temporary temporary = create_temporary(folder, target);
  if (temporary.name.empty()) return temporary;
  struct stat status;
  if (fstatat(folder, target.c_str(), &status, 0) != 0 || fchmod(temporary.fd, status.st_mode & 07777) != 0 ||
      !remove_on_signal(folder, temporary.name)) {
    unlinkat(folder, temporary.name.c_str(), 0);
    release(temporary);
    return {};
  }
  return temporary;
}

bool report_unopened(const std::string& file) {
  std::cout << "ERROR: " << file << " cannot be opened. Program aborted" << '\n' << std::flush;
  return false;
}

bool closed_in_full(std::ostream& stream, descriptor_buffer& buffer) {
  stream.flush();
  const bool written = !stream.fail();
  return buffer.close() && written;
}

void emptied(int folder, const std::string& target) {
  const int fd = openat(folder, target.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) close(fd);
}

// A target that a rename cannot replace: a mount point (a file bound over it, as a container's file
// volume) or, for a user without the right to override it, another user's file in another user's
// sticky folder.
bool takes_no_rename(int folder, const std::string& target) {
  struct statx status;
  if (statx(folder, target.c_str(), AT_SYMLINK_NOFOLLOW, STATX_UID, &status) != 0) return false;
  if (status.stx_attributes_mask & status.stx_attributes & STATX_ATTR_MOUNT_ROOT) return true;
  const uid_t self = geteuid();
  struct stat folder_status;
  return self != 0 && fstat(folder, &folder_status) == 0 && (folder_status.st_mode & S_ISVTX) != 0 &&
         folder_status.st_uid != self && status.stx_uid != self;
}

// The temporary's text copied into the target itself, which stays the same file. A copy that fails
// leaves the target empty.
bool written_in_place(int from, int folder, const std::string& target) {
  const int fd = openat(folder, target.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  descriptor_buffer to;
  to.open(fd);
  char chunk[65536];
  off_t at = 0;
  ssize_t got = 0;
  while ((got = pread(from, chunk, sizeof chunk, at)) > 0 || (got < 0 && errno == EINTR)) {
    if (got < 0) continue;
    if (to.sputn(chunk, got) != got) break;
    at += got;
  }
  const bool written = to.close() && got == 0;
  if (!written) emptied(folder, target);
  return written;
}
}  // namespace

std::string output_file_name(const std::string& name, const std::string& suffix) {
  if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return name + suffix;
  return name;
}

run_outputs::run_outputs(const std::string& out, error_form form) : out_(out), form_(form) {}

run_outputs::~run_outputs() {
  discard();
  for (output& o : outputs_)
    if (o.folder >= 0) close(o.folder);
}

bool run_outputs::create(const std::vector<named_input>& inputs) {
  const std::vector<file_identity> input_ids = input_files(inputs);
  std::vector<std::string> files;
  for (const output& o : outputs_) files.push_back(o.file);
  if (!outputs_spare_inputs(files, input_ids)) return false;
  for (output& o : outputs_) {
    const int fd = open(o.file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return report_unopened(o.file);
    o.buffer.open(fd);
    regular_target(o.file, o.folder, o.target);
  }
  // Before this run makes its own temporaries, so that it can only find those of other runs; one
  // listing for the outputs that share a folder.
  std::vector<bool> swept(outputs_.size(), false);
  for (std::size_t i = 0; i < outputs_.size(); ++i) {
    if (outputs_[i].folder < 0 || swept[i]) continue;
    std::vector<std::string> targets;
    for (std::size_t j = i; j < outputs_.size(); ++j) {
      if (outputs_[j].folder < 0 || swept[j] || !same_folder(outputs_[i].folder, outputs_[j].folder)) continue;
      targets.push_back(outputs_[j].target);
      swept[j] = true;
    }
    remove_stale_temporaries(outputs_[i].folder, targets, input_ids);
  }
  for (output& o : outputs_) {
    if (o.folder < 0) continue;
    const signals_held held;
    o.temporary = temporary_beside(o.folder, o.target);
    if (o.temporary.name.empty()) continue;
    // The stream's own descriptor: closing it leaves the lock, held by the temporary's.
    const int fd = fcntl(o.temporary.fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return report_unopened(o.file);
    o.buffer.open(fd);
  }
  return true;
}

std::ostream& run_outputs::add(const std::string& suffix) {
  outputs_.emplace_back();
  outputs_.back().file = output_file_name(out_, suffix);
  return outputs_.back().stream;
}

bool run_outputs::commit() {
  bool written = true;
  for (output& o : outputs_) {
    const bool closed = closed_in_full(o.stream, o.buffer);
    o.complete = closed && o.temporary.name.empty();  // a temporary once it is in place
    written = written && closed;
  }
  {
    // Held until no temporary is left, so that a signal cannot end the run between.
    const signals_held held;
    if (written && place_all())
      for (output& o : outputs_) o.complete = o.complete || o.placed;
    discard();
  }
  bool complete = true;
  for (const output& o : outputs_) {
    if (o.complete) continue;
    std::cout << "ERROR: " << o.file << " could not be written completely." << error_end(form_) << '\n' << std::flush;
    complete = false;
  }
  return complete;
}

bool run_outputs::place_all() {
  bool whole = true;
  // Copies first: a copy that fails then leaves the others as empty as they are.
  for (output& o : outputs_)
    if (whole && !o.temporary.name.empty() && takes_no_rename(o.folder, o.target))
      whole = o.placed = written_in_place(o.temporary.fd, o.folder, o.target);
  for (output& o : outputs_) {
    if (!whole || o.temporary.name.empty() || o.placed) continue;
    if (renameat(o.folder, o.temporary.name.c_str(), o.folder, o.target.c_str()) == 0) {
      o.placed = true;
      release(o.temporary);
      o.temporary.name.clear();
    } else {
      whole = o.placed = written_in_place(o.temporary.fd, o.folder, o.target);
    }
  }
  if (whole) return true;
  for (output& o : outputs_) {
    if (o.placed) emptied(o.folder, o.target);
    o.placed = false;
  }
  return false;
}

void run_outputs::discard() {
  const signals_held held;
  for (output& o : outputs_) {
    if (o.temporary.name.empty()) continue;
    o.buffer.close();
    unlinkat(o.folder, o.temporary.name.c_str(), 0);
    release(o.temporary);
    o.temporary.name.clear();
  }
  forget_temporaries();
}
