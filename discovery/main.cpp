// Tessorwind: motifs over-represented in functional categories of proteins.
#include <fstream>
#include <iostream>
#include <string>

#include "common/command_line.h"
#include "common/frame.h"
#include "common/open_read.h"
#include "discovery/command_line.h"

void welcome_message() {
  print_banner("Tessorwind", {"Tessorwind implements the hypergeometric-based algorithm described by",
                              "its authors in their paper on the discovery of over-represented sequence",
                              "motifs (2010)."});
}

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::string line = join_arguments(argc, argv);
  welcome_message();
  std::cout << '\n' << "Received command line: " << line << '\n' << std::flush;

  tessorwind_parameters p;
  if (!get_command_line_parameters(line, p)) {
    command_line_error_message();
    return 1;
  }
  print_inferred_cmdline(p);

  std::ofstream motif_table, se_file, noa_file;
  if (!open_output(motif_table, p.out, ".motifs.tab") || !open_output(se_file, p.out, ".se") ||
      !open_output(noa_file, p.out, ".motifs.noa"))
    return 1;
  std::cout << std::flush;
  return 0;
}
