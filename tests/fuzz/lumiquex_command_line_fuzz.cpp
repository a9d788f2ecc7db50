// Lumiquex's command-line scanner, on arguments as the shell would pass them.
#include "classifier/command_line.h"
#include "tests/fuzz/command_line_args.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  silence_console();
  lumiquex::lumiquex_parameters p;
  if (lumiquex::get_command_line_parameters(joined_line(data, size), p)) lumiquex::print_inferred_cmdline(p);
  return 0;
}
