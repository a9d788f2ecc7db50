/*
 * Reads FASTA records into s_protein objects through callbacks for residue coding, record opening
 * and record closing, and drops every protein whose residues include a '*'.
 */
#include "discovery/read_fasta.h"

#include <iostream>
#include <string>

#include "common/records.h"
#include "sequence/fasta_records.h"
#include "sequence/misc.h"

namespace tessorwind {

int read_FASTA(std::istream& in, std::vector<s_protein*>& proteins) {
  bool pseudogene = false;
  int num_pseudogenes = 0;
  fasta_rule rule;
  rule.residue_limit = max_protein_length;
  rule.code = [&](char c) {
    if (c != '*') return code_aa(c);
    pseudogene = true;
    return aa_mask_any;  // never read: the protein is dropped
  };
  rule.illegal_mask = aa_mask_any;
  // New records are refused once max_records proteins are held. The pseudogene flag is reset for
  // each protein that is opened.
  rule.open = [&](const std::string& name) {
    if (proteins.size() >= static_cast<std::size_t>(max_records)) return false;
    s_protein* protein = new s_protein;
    protein->name = name;
    proteins.push_back(protein);
    pseudogene = false;
    return true;
  };
  rule.close = [&](const std::vector<residue_mask>& residues) {
    // The protein was pushed when its record opened, so the last element is the one to drop.
    if (pseudogene) {
      delete proteins.back();
      proteins.pop_back();
      ++num_pseudogenes;
      return;
    }
    proteins.back()->residues = residues;
    proteins.back()->length = static_cast<int>(residues.size());
  };
  read_fasta_records(in, rule);
  std::cout << num_pseudogenes << " sequences belonged to pseudogenes and were ignored.\n";
  // The count also includes any proteins that were already in the vector before the call.
  return static_cast<int>(proteins.size());
}

}  // namespace tessorwind
