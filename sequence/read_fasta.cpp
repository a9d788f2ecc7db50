/*
 * Fills a fasta_rule for one sequence kind and runs the shared FASTA loop: open appends a new
 * record, and close stores the residues into the last one appended.
 */
#include "sequence/read_fasta.h"

#include "common/records.h"
#include "sequence/fasta_records.h"
#include "sequence/misc.h"

int read_FASTA(std::istream& in, std::vector<s_sequence*>& sequences, int kind, int residue_limit) {
  const bool amino_acids = kind == sequence_protein;
  fasta_rule rule;
  rule.residue_limit = residue_limit;
  // These print their own warning for an unknown character, so an illegal residue also gets the
  // loop's "treated as X" line.
  rule.code = amino_acids ? get_aa_id : get_base_id;
  rule.illegal_mask = amino_acids ? aa_mask_any : base_mask_any;
  rule.open = [&](const std::string& name) {
    if (sequences.size() >= static_cast<std::size_t>(max_records)) return false;
    s_sequence* sequence = new s_sequence;
    sequence->name = name;
    sequence->kind = kind;
    sequences.push_back(sequence);
    return true;
  };
  rule.close = [&](const std::vector<residue_mask>& residues) {
    sequences.back()->residues = residues;
    sequences.back()->length = static_cast<int>(residues.size());
  };
  read_fasta_records(in, rule);
  return static_cast<int>(sequences.size());
}
