// Opening functions of the sequence and element files of Brastowel and Calvendo.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "common/open_read.h"
#include "sequence/element.h"
#include "sequence/sequence.h"

// Opens name (or name.fasta), prints "Reading FASTA input file <name>..." and appends its
// sequences with read_FASTA. False when the file cannot be opened.
bool open_FASTA_file(const std::string& name, std::vector<s_sequence*>& sequences, int kind, int residue_limit,
                     error_form form);

// A program's NOA reading rule: appends the elements of the stream and returns the new count.
using element_reader = int (*)(std::istream& in, std::vector<s_element*>& elements);

// Opens name (or name.noa), prints "Reading element input file <name>..." and appends its
// elements with the program's read_elements. False when the file cannot be opened.
bool open_element_file(const std::string& name, std::vector<s_element*>& elements, element_reader read_elements,
                       error_form form);
