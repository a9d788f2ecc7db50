// A sequence element read from a NOA file.
#pragma once

#include <memory>
#include <string>

#include "sequence/convert_motif.h"
#include "sequence/misc.h"

struct s_element {
  std::string name;                      // a motif expression; the element's identity in the output
  unsigned char type = element_other;    // element type code (Brastowel; Calvendo leaves it OTHER)
  std::unique_ptr<s_motif> motif;        // the converted motif, or none
};
