// Tessorwind: motifs over-represented in functional categories of proteins.
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/frame.h"
#include "common/program_start.h"
#include "common/misc.h"
#include "common/open_read.h"
#include "common/records.h"
#include "common/run_guarded.h"
#include "common/run_outputs.h"
#include "discovery/calculations.h"
#include "discovery/command_line.h"
#include "discovery/open_FASTA.h"
#include "discovery/protein.h"
#include "discovery/write.h"
#include "ontology/filter_categories.h"
#include "ontology/open_hierarchy.h"
#include "ontology/process_associations.h"
#include "ontology/read_blast.h"
#include "ontology/read_categories.h"
#include "ontology/records.h"
#include "ontology/trim_neg_gstd.h"

namespace tessorwind {

// Passed to start_program as the welcome callback.
void welcome_message() {
  print_banner("Tessorwind", {"Tessorwind implements the hypergeometric-based algorithm described by",
                              "its authors in their paper on the discovery of over-represented sequence",
                              "motifs (2010)."});
}

namespace {
// Runs the pipeline in a fixed order: parse and echo the options, create the outputs, read
// proteins, hierarchy and categories, expand and trim categories, drop paralogs and small
// categories, search, then write. Every failing step returns 1, and only a run that reaches the
// end returns 0.
int run(int argc, char** argv) {
  // The plain error form is passed to every reader and to the outputs.
  const error_form form = error_form::plain;
  tessorwind_parameters p;
  if (!start_program(argc, argv, welcome_message, get_command_line_parameters, command_line_error_message, p))
    return 1;
  print_inferred_cmdline(p);

  // Each input name is paired with its fallback extension. Together with the hierarchy inputs,
  // these are handed to outputs.create before any file is read.
  std::vector<named_input> inputs = {{p.fasta, ".fasta"}, {p.cat, ".tab"}, {p.blast, ".blast"}};
  for (const named_input& input : hierarchy_inputs(p.sql, p.obo)) inputs.push_back(input);
  // The three streams are registered under p.out with their suffixes before create. They are
  // written after the search, and commit comes last.
  run_outputs outputs(p.out, form);
  std::ostream& motif_table = outputs.add(".motifs.tab");
  std::ostream& se = outputs.add(".se");
  std::ostream& noa = outputs.add(".motifs.noa");
  if (!outputs.create(inputs)) return 1;

  records<s_protein> proteins;
  std::cout << "Opening FASTA file...\n" << std::flush;
  if (!open_FASTA(p.fasta, proteins, form)) return 1;

  records<s_term> terms;
  if (!open_hierarchy(p.sql, p.obo, terms, form)) return 1;

  records<s_category> categories;
  if (!open_categories(p.cat, proteins, categories, form)) return 1;

  std::cout << "Expanding categories based on term graph...\n" << std::flush;
  expand_categories(proteins, categories, terms);
  std::cout << "New number of categories: " << categories.size() << '\n' << std::flush;

  // A value of -1 means every category. The check below treats any index at or past the end of
  // categories as not found.
  int only_index = -1;
  if (!p.only.empty()) {
    only_index = find_by_name(p.only, categories);
    if (only_index >= static_cast<int>(categories.size())) {
      std::cout << "ERROR: The requested category was not found. Program terminated.\n" << std::flush;
      return 1;
    }
  }

  std::cout << "\nTrimming the negative gold standard sets...\n\n" << std::flush;
  trim_negative_gstd(proteins, categories);

  // The category count is taken after expansion. The BLAST reader, the filter and the search all
  // receive this same count.
  const int num_categories = static_cast<int>(categories.size());
  // BLAST is optional. With no -blast file this step is skipped silently, and a failed read only
  // prints a warning while the run goes on.
  if (!p.blast.empty() && !open_blast(p.blast, proteins, num_categories, form))
    std::cout << "WARNING: Paralogs were not removed from the training set.\n" << std::flush;

  std::cout << "Filtering small categories...\n" << std::flush;
  filter_categories(proteins, num_categories, p.minsize);

  std::cout << "Finding over-represented motifs...\n" << std::flush;
  records<tessorwind::s_motif> motifs;
  // The settings carry the capped window and mininf, the q cutoff, and either the -only index or
  // -1.
  tessorwind::search_settings settings;
  settings.window = p.window;
  settings.mininf = p.mininf;
  settings.q_cutoff = p.q;
  settings.only = only_index;
  // reported is passed, together with the same motif list, to all three writers.
  const int reported = tessorwind::find_enriched_motifs(proteins, num_categories, settings, motifs);

  std::cout << "Writing the outputs...\n" << std::flush;
  tessorwind::write_motifs(motif_table, motifs, reported, categories);
  tessorwind::write_se(se, motifs, reported, proteins);
  tessorwind::write_noa(noa, motifs, reported);
  if (!outputs.commit()) return 1;
  std::cout << "\nJob finished successfully.\n" << std::flush;
  return 0;
}
}  // namespace

}  // namespace tessorwind

// main hands run and its arguments to run_guarded and returns what it returns.
int main(int argc, char** argv) { return run_guarded(tessorwind::run, argc, argv); }
