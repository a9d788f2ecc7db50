// Brastowel: finds the sequences that carry the motifs of a NOA file and writes an SE file.
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/frame.h"
#include "common/program_start.h"
#include "common/open_read.h"
#include "common/records.h"
#include "common/run_guarded.h"
#include "common/run_outputs.h"
#include "scanner/command_line.h"
#include "scanner/read_noa.h"
#include "scanner/write.h"
#include "sequence/open_read.h"
#include "sequence/read_fasta.h"
#include "sequence/revcomplement.h"

namespace brastowel {

// Handed to start_program as the banner callback.
void welcome_message() {
  print_banner("Brastowel", {"Brastowel is a simple tool for searching DNA, RNA and protein sequences",
                             "using regular expressions. It is also capable of automatically searching",
                             "reverse complements of DNA sequences for the specified regular expressions",
                             "(sequence motifs)."});
}

namespace {
int run(int argc, char** argv) {
  // Every input-opening call below receives this error form.
  const error_form form = error_form::aborting;
  brastowel_parameters p;
  // Exits with 1 when start_program reports failure.
  if (!start_program(argc, argv, welcome_message, get_command_line_parameters, command_line_error_message, p))
    return 1;
  // Options that were not given are printed with an empty value.
  print_inferred({"FASTA input file for protein sequences: " + p.protein,
                  "FASTA input file for 5' UTR sequences: " + p.utr5,
                  "FASTA input file for 3' UTR sequences: " + p.utr3, "NOA input file containing elements: " + p.noa,
                  "Output files general name: " + p.out});

  run_outputs outputs(p.out, form);
  std::ostream& se = outputs.add(".se");
  // The input paths with their extensions are handed to create together with the output name; the
  // SE stream is written only after all inputs have been read.
  if (!outputs.create({{p.protein, ".fasta"}, {p.utr5, ".fasta"}, {p.utr3, ".fasta"}, {p.noa, ".noa"}})) {
    std::cout << "Cannot create the output file " << p.out << ". Program aborted." << '\n' << std::flush;
    return 1;
  }

  records<s_sequence> sequences;
  // Files are read in this order, so protein sequences come before 5' and then 3' UTR sequences in
  // the array, each tagged with its kind.
  const std::pair<const std::string*, int> files[] = {
      {&p.protein, sequence_protein}, {&p.utr5, sequence_5utr}, {&p.utr3, sequence_3utr}};
  for (const auto& file : files) {
    // An option left empty is skipped; the command line check guarantees that at least one is
    // given.
    if (file.first->empty()) continue;
    if (!open_FASTA_file(*file.first, sequences, file.second, brastowel_residue_limit, form)) {
      std::cout << "Cannot open the file " << *file.first << ". Program aborted." << '\n' << std::flush;
      return 1;
    }
  }
  std::cout << sequences.size() << " sequences were read." << '\n';
  std::cout << "Creating reverse complements..." << '\n' << std::flush;
  // The returned count is the total including the reverse complements appended to the array.
  const int count = create_revcomplements(sequences);
  std::cout << "There are " << count << " in the dataset, including the reverse complements." << '\n' << std::flush;

  records<s_element> elements;
  // read_elements here is Brastowel's NOA rule, which keeps every element line.
  if (!open_element_file(p.noa, elements, read_elements, form)) {
    std::cout << "Cannot open the file " << p.noa << ". Program aborted." << '\n' << std::flush;
    return 1;
  }
  std::cout << elements.size() << " elements were read." << '\n';
  std::cout << "Searching for motif instances and writing the output..." << '\n' << std::flush;
  write_output(se, sequences, elements);
  // A failed commit ends with exit code 1 and no message of its own.
  if (!outputs.commit()) return 1;
  std::cout << "Job finished successfully." << '\n' << std::flush;
  return 0;
}
}  // namespace

}  // namespace brastowel

// run_guarded wraps run and supplies the exit code.
int main(int argc, char** argv) { return run_guarded(brastowel::run, argc, argv); }
