/*
 * Opens a FASTA or NOA file with open_input, announces it on the console and hands the stream to
 * the matching reader; both return true once the file opens, even if it holds no records, and drop
 * the reader's count.
 */
#include "sequence/open_read.h"

#include <iostream>

#include "common/open_read.h"
#include "sequence/read_fasta.h"

bool open_FASTA_file(const std::string& name, std::vector<s_sequence*>& sequences, int kind, int residue_limit,
                     error_form form) {
  input_file in;
  if (!open_input(in, name, ".fasta", line_ends::kept, form)) return false;
  std::cout << "Reading FASTA input file " << name << "..." << '\n' << std::flush;
  read_FASTA(in, sequences, kind, residue_limit);
  return true;
}

bool open_element_file(const std::string& name, std::vector<s_element*>& elements, element_reader read_elements,
                       error_form form) {
  input_file in;
  if (!open_input(in, name, ".noa", line_ends::kept, form)) return false;
  std::cout << "Reading element input file " << name << "..." << '\n' << std::flush;
  read_elements(in, elements);
  return true;
}
