// The opener through which every input file of the suite is opened.
#pragma once

#include <istream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/input_file.h"

// How a program ends the error lines of the openers and of its write check: Brastowel and Calvendo
// with " Program aborted.", Tessorwind and Lumiquex with nothing. Each program's main passes its
// form down to every opener, as it does its reading rules.
enum class error_form { plain, aborting };
// " Program aborted." for the aborting form, else "".
const char* error_end(error_form form);

// An input that no reader can use wherever it is opened; run_guarded prints the line and ends the
// run with status 1.
class run_stopped : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Opens name, failing that name + extension (appended even when name already ends with it), with
// the reader's rule for CRLF line ends. A name that exists but cannot be read is refused with its
// own line; a compressed file throws run_stopped. Error lines end in the program's form.
bool open_input(input_file& stream, const std::string& name, const std::string& extension, line_ends ends,
                error_form form);

// A reader that reads its stream twice gets the file itself when it can be rewound, else (a pipe)
// a copy of all of it in memory.
std::istream& rewindable_input(input_file& file, std::stringstream& copy);

// An input as the command line names it, opened as name or else name + extension.
struct named_input {
  std::string name;
  std::string extension;
};
