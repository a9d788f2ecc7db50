// Calvendo's records built directly in tests: proteins from letters, motifs from expressions.
#pragma once

#include <string>

#include "common/records.h"
#include "prosite_compare/prosite.h"
#include "sequence/element.h"
#include "sequence/misc.h"
#include "sequence/sequence.h"

namespace calvendo {

struct calvendo_data {
  records<s_sequence> sequences;
  records<s_element> elements;
  records<s_prosite> patterns;
  prosite_instances instances;

  // Letters by the amino-acid table; anything else becomes X, as the FASTA reader stores it.
  int add_protein(const std::string& name, const std::string& letters) {
    s_sequence* s = new s_sequence;
    s->name = name;
    for (char c : letters) s->residues.push_back(code_aa(c) ? code_aa(c) : aa_mask_any);
    s->length = static_cast<int>(letters.size());
    s->kind = sequence_protein;
    sequences.push_back(s);
    instances.emplace_back();
    return static_cast<int>(sequences.size()) - 1;
  }
  // An element with the converted motif, or without one when motif is false.
  s_element* add_element(const std::string& name, bool motif = true) {
    s_element* e = new s_element;
    e->name = name;
    if (motif) {
      e->motif.reset(new s_motif);
      convert_to_motif(*e->motif, name);
    }
    elements.push_back(e);
    return e;
  }
  s_prosite* add_pattern(const std::string& name) {
    s_prosite* p = new s_prosite;
    p->name = name;
    patterns.push_back(p);
    return p;
  }
  // A hit counted from 0, end inclusive.
  void add_hit(int protein, s_prosite* pattern, int start, int end) {
    instances[static_cast<std::size_t>(protein)].push_back({pattern, start, end});
  }
};

}  // namespace calvendo
