// Brastowel's command-line scanner, on arguments as the shell would pass them.
#include "scanner/command_line.h"
#include "tests/fuzz/command_line_args.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  silence_console();
  brastowel::brastowel_parameters p;
  brastowel::get_command_line_parameters(joined_line(data, size), p);
  return 0;
}
