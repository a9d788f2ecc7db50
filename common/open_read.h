// Openers through which every input and output file of the suite is opened.
#pragma once

#include <fstream>
#include <string>

// Brastowel and Calvendo end the not-found message with " Program aborted."; Tessorwind and
// Lumiquex do not. Each program's main sets its form before opening anything.
void set_not_found_aborts(bool aborts);

// Opens name, failing that name + extension (appended even when name already ends with it).
bool open_input(std::ifstream& stream, const std::string& name, const std::string& extension);
// Creates name + suffix (suffix not doubled), truncating an existing file.
bool open_output(std::ofstream& stream, const std::string& name, const std::string& suffix);
