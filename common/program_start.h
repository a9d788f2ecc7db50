// The start every program makes: its banner, the command line it received, and its parameters
// read by its own reader.
#pragma once

#include <iostream>
#include <string>

#include "common/command_line.h"

// False, after the program's usage text, when the parameters cannot be read.
template <class Read, class Parameters>
bool start_program(int argc, char** argv, void (*welcome)(), Read read, void (*usage)(), Parameters& parameters) {
  std::ios::sync_with_stdio(false);
  const std::string line = join_arguments(argc, argv);
  welcome();
  std::cout << '\n' << "Received command line: " << line << '\n' << std::flush;
  if (read(line, parameters)) return true;
  usage();
  return false;
}
