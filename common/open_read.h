// Openers through which every input and output file of the suite is opened.
#pragma once

#include <fstream>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

// Brastowel and Calvendo end the openers' and the write check's error lines with " Program aborted.";
// Tessorwind and Lumiquex do not. Each program's main sets its form before opening anything.
void set_errors_abort(bool aborts);

// Opens name, failing that name + extension (appended even when name already ends with it).
bool open_input(std::ifstream& stream, const std::string& name, const std::string& extension);

// A reader that reads its stream twice gets the file itself when it can be rewound, else (a pipe)
// a copy of all of it in memory.
std::istream& rewindable_input(std::ifstream& file, std::stringstream& copy);

// name + suffix, the suffix not doubled when name already ends with it.
std::string output_file_name(const std::string& name, const std::string& suffix);
// Creates output_file_name(name, suffix), truncating an existing file.
bool open_output(std::ofstream& stream, const std::string& name, const std::string& suffix);
// Closes a written output; false, after the error line, when any of it did not reach the file.
bool close_output(std::ofstream& stream, const std::string& file_name);

// An input as the command line names it, opened as name or else name + extension.
struct named_input {
  std::string name;
  std::string extension;
};
// False, after the error line, when an output file that already exists is one of the inputs under
// either name (the same file, whatever path or link leads to it). Empty input names are skipped.
bool outputs_spare_inputs(const std::vector<std::string>& output_files, const std::vector<named_input>& inputs);
