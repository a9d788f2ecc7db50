/*
 * Opens the protein FASTA file, reads it with read_FASTA and reports the count. It fails when no
 * protein is kept.
 */
#include "discovery/open_FASTA.h"

#include <iostream>

#include "common/open_read.h"
#include "discovery/read_fasta.h"

namespace tessorwind {

bool open_FASTA(const std::string& name, std::vector<s_protein*>& proteins, error_form form) {
  input_file in;
  if (!open_input(in, name, ".fasta", line_ends::kept, form)) return false;
  std::cout << "Reading FASTA sequences...\n" << std::flush;
  int count = read_FASTA(in, proteins);
  // A count of zero also covers a file in which every record was a pseudogene.
  if (count < 1) {
    std::cout << "ERROR: The file is empty or of incorrect format.\n" << std::flush;
    return false;
  }
  std::cout << count << " sequences were read.\n\n" << std::flush;
  return true;
}

}  // namespace tessorwind
