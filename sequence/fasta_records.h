// The FASTA line loop that every program's reader shares; each passes its own rule.
#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "common/misc.h"

struct fasta_rule {
  int residue_limit = 0;  // residues kept per record; the rest of a longer one are dropped
  // Mask of one residue character, 0 for an illegal one, which reads as illegal_mask.
  std::function<residue_mask(char c)> code;
  residue_mask illegal_mask = 0;
  // Appends a record of that name; false when the array is full, which ends the reading.
  std::function<bool(const std::string& name)> open;
  // Hands the open record its residues when the next header or the end of the file closes it.
  std::function<void(const std::vector<residue_mask>& residues)> close;
};

// Reads the stream line by line: a line starting with '>' opens a record named by header_name;
// every character of the other lines is a residue of the open record (lines before the first
// header are ignored). Prints "WARNING: <name> is too long. Sequence will be shortened to
// <limit> characters." for each line that loses residues, "WARNING: <name> contains illegal
// characters. Illegal characters will be treated as X." for each illegal character, and
// "WARNING: More than <max_records> sequences were found. The rest of the file will be ignored."
// when a record cannot be opened.
void read_fasta_records(std::istream& in, const fasta_rule& rule);
