/*
 * Opens every input, first under the name as given and then with the extension added. A compressed
 * file stops the run with a run_stopped exception. A name that cannot be read and one that is
 * missing get different error lines. rewindable_input lets a reader read a pipe twice by copying
 * it into memory.
 */
#include "common/open_read.h"

#include <iostream>
#include <new>

namespace {
void refuse_compressed(const std::string& path, const char* decompressor, error_form form) {
  throw run_stopped("ERROR: " + path + " is compressed; give it uncompressed, for example as <(" + decompressor + " " +
                    path + ")." + error_end(form));
}
}  // namespace

const char* error_end(error_form form) { return form == error_form::aborting ? " Program aborted." : ""; }

bool open_input(input_file& stream, const std::string& name, const std::string& extension, line_ends ends,
                error_form form) {
  const opening first = stream.open(name, ends);
  if (first == opening::opened) return true;
  // A compressed file found under the bare name ends the run before the extended name is tried.
  if (first == opening::compressed) refuse_compressed(name, stream.decompressor(), form);
  const std::string second = name + extension;
  const opening retry = stream.open(second, ends);
  if (retry == opening::opened) return true;
  if (retry == opening::compressed) refuse_compressed(second, stream.decompressor(), form);
  // Unreadable outranks missing: if "data" cannot be read and "data.fa" is missing, the line names
  // "data".
  if (first == opening::unreadable || retry == opening::unreadable)
    std::cout << "ERROR: " << (first == opening::unreadable ? name : second) << " cannot be read." << error_end(form)
              << '\n';
  else
    std::cout << "ERROR: " << second << " was not found." << error_end(form) << '\n';
  std::cout << std::flush;
  return false;
}

std::istream& rewindable_input(input_file& file, std::stringstream& copy) {
  // A seekable file is returned as it is; only pipes and FIFOs are copied.
  if (file.rewindable()) return file;
  char chunk[65536];
  // A short final read sets fail but still has gcount above 0, so its bytes are copied; the next
  // read returns 0 and ends the loop.
  while (file.read(chunk, sizeof chunk), file.gcount() > 0) {
    // The string stream swallows its own allocation failure; a short copy must not pass for the input.
    if (!copy.write(chunk, file.gcount())) throw std::bad_alloc();
  }
  return copy;
}
