/*
 * Reads Calvendo's NOA elements through read_noa_records with two callbacks: one reports whether a
 * name is already known, the other builds an element and indexes its name. The index is seeded
 * from the elements already in the array, so a name counts as seen whether it came from there or
 * from an earlier line of the same stream.
 */
#include "prosite_compare/read_noa.h"

#include <iostream>
#include <string>

#include "common/misc.h"
#include "sequence/read_noa.h"

namespace calvendo {

int read_elements(std::istream& in, std::vector<s_element*>& elements) {
  name_index names;
  for (std::size_t i = 0; i < elements.size(); ++i) names.add(elements[i]->name, static_cast<int>(i));
  const auto seen = [&](const std::string& name) {
    const int count = static_cast<int>(elements.size());
    // names.find returns its second argument when the name is absent, so any other result means
    // the name has been seen.
    return names.find(name, count) != count;
  };
  const auto make_element = [&](const std::string& name, const std::string& type_word) {
    s_element* element = new s_element;
    element->name = name;
    if (type_word == "PMOTIF") {
      element->motif.reset(new s_motif);
      if (!convert_to_motif(*element->motif, name)) {
        std::cout << "WARNING: Element " << name << " could not be converted to motif." << '\n';
        // The element is still returned and kept, only without a motif.
        element->motif.reset();
      }
    }
    names.add(name, static_cast<int>(elements.size()));  // the slot the loop appends it to
    return element;
  };
  return read_noa_records(in, elements, seen, make_element);
}

}  // namespace calvendo
