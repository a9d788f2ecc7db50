// Calvendo: motifs whose windows overlap PROSITE pattern hits more than chance allows.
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
#include "prosite_compare/command_line.h"
#include "prosite_compare/fake_prosite.h"
#include "prosite_compare/match_maker.h"
#include "prosite_compare/read_noa.h"
#include "prosite_compare/read_prosite.h"
#include "sequence/open_read.h"
#include "sequence/read_fasta.h"

namespace calvendo {

void welcome_message() {
  print_banner("Calvendo", {"Calvendo is a tool to compare a set of motifs with PROSITE patterns. This",
                            "program identifies motifs whose instances significantly overlap those of",
                            "PROSITE patterns. The method is described in the suite's publication by",
                            "its authors (2010)."});
}

namespace {
// The steps run in a fixed order: options, outputs, sequences, elements, patterns, then the
// overlap search. A failed open or create prints a message and returns 1.
int run(int argc, char** argv) {
  const error_form form = error_form::aborting;
  calvendo_parameters p;
  if (!start_program(argc, argv, welcome_message, get_command_line_parameters, command_line_error_message, p))
    return 1;
  print_inferred({"FASTA input file for protein sequences: " + p.fasta, "NOA input file containing motifs: " + p.noa,
                  "PROSITE input file: " + (p.prosite.empty() ? std::string("NONE") : p.prosite),
                  "Output files general name: " + p.out});

  // Output names derive from p.out; the matches stream is registered with extension .txt before
  // the outputs are created.
  run_outputs outputs(p.out, form);
  std::ostream& matches = outputs.add(".txt");
  if (!outputs.create({{p.fasta, ".fasta"}, {p.noa, ".noa"}, {p.prosite, ".tab"}})) {
    std::cout << "Cannot create the output file " << p.out << ". Program aborted." << '\n' << std::flush;
    return 1;
  }

  records<s_sequence> sequences;
  if (!open_FASTA_file(p.fasta, sequences, sequence_protein, calvendo_residue_limit, form)) {
    std::cout << "Cannot open the file " << p.fasta << ". Program aborted." << '\n' << std::flush;
    return 1;
  }
  std::cout << sequences.size() << " sequences were read." << '\n' << std::flush;

  records<s_element> elements;
  if (!open_element_file(p.noa, elements, read_elements, form)) {
    std::cout << "Cannot open the file " << p.noa << ". Program aborted." << '\n' << std::flush;
    return 1;
  }
  std::cout << elements.size() << " elements were read." << '\n' << std::flush;

  records<s_prosite> patterns;
  // One instance list per sequence, sized before either branch so both the file reader and
  // prosite_from_motifs can index it by sequence position.
  prosite_instances instances(sequences.size());
  // Without -prosite, patterns are made from the elements' own motifs, one per element in element
  // order.
  if (!p.prosite.empty()) {
    if (!open_prosite_file(p.prosite, patterns, sequences, instances, form)) {
      std::cout << "Cannot open the file " << p.prosite << ". Program aborted." << '\n' << std::flush;
      return 1;
    }
    std::cout << patterns.size() << " PROSITE patterns were read." << '\n' << std::flush;
  } else {
    prosite_from_motifs(sequences, instances, patterns, elements);
    std::cout << patterns.size() << " PROSITE patterns were created from input motifs." << '\n' << std::flush;
  }

  std::cout << "Searching for motif-pattern overlaps and writing the output..." << '\n' << std::flush;
  // Matches go into the registered stream. A failed commit then gives exit code 1 with no message
  // from this function.
  write_matches(matches, elements, sequences, instances, patterns);
  if (!outputs.commit()) return 1;
  std::cout << "Job finished successfully." << '\n' << std::flush;
  return 0;
}
}  // namespace

}  // namespace calvendo

int main(int argc, char** argv) { return run_guarded(calvendo::run, argc, argv); }
