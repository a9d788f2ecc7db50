#include "common/open_read.h"

#include <iostream>
#include <new>

namespace {
bool lcl_errors_abort = false;

void refuse_compressed(const std::string& path, const char* decompressor) {
  throw run_stopped("ERROR: " + path + " is compressed; give it uncompressed, for example as <(" + decompressor + " " +
                    path + ")." + error_end());
}
}  // namespace

void set_errors_abort(bool aborts) { lcl_errors_abort = aborts; }

const char* error_end() { return lcl_errors_abort ? " Program aborted." : ""; }

bool open_input(input_file& stream, const std::string& name, const std::string& extension, line_ends ends) {
  const opening first = stream.open(name, ends);
  if (first == opening::opened) return true;
  if (first == opening::compressed) refuse_compressed(name, stream.decompressor());
  const std::string second = name + extension;
  const opening retry = stream.open(second, ends);
  if (retry == opening::opened) return true;
  if (retry == opening::compressed) refuse_compressed(second, stream.decompressor());
  if (first == opening::unreadable || retry == opening::unreadable)
    std::cout << "ERROR: " << (first == opening::unreadable ? name : second) << " cannot be read." << error_end() << '\n';
  else
    std::cout << "ERROR: " << second << " was not found." << error_end() << '\n';
  std::cout << std::flush;
  return false;
}

std::istream& rewindable_input(input_file& file, std::stringstream& copy) {
  if (file.rewindable()) return file;
  char chunk[65536];
  while (file.read(chunk, sizeof chunk), file.gcount() > 0) {
    // The string stream swallows its own allocation failure; a short copy must not pass for the input.
    if (!copy.write(chunk, file.gcount())) throw std::bad_alloc();
  }
  return copy;
}
