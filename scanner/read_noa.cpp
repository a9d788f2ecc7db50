/*
 * Builds Brastowel's elements from NOA lines: the type word sets each element's type, and an
 * element of a motif type gets a motif converted with that type's alphabet. A failed conversion
 * drops the motif and turns the element into OTHER.
 */
#include "scanner/read_noa.h"

#include <iostream>
#include <string>

#include "sequence/misc.h"
#include "sequence/read_noa.h"

namespace brastowel {

namespace {
s_element* make_element(const std::string& name, const std::string& type_word) {
  s_element* element = new s_element;
  element->name = name;
  element->type = get_element_type(type_word);
  if (element->type != element_other) {
    element->motif.reset(new s_motif);
    if (!convert_to_motif(*element->motif, element->name, element->type)) {
      std::cout << "WARNING: Element " << element->name
                << " could not be converted to motif. Type will be changed to OTHER." << '\n';
      element->motif.reset();
      // Setting OTHER keeps the type consistent with the missing motif for code that tests only
      // the type.
      element->type = element_other;
    }
  }
  return element;
}
}  // namespace

int read_elements(std::istream& in, std::vector<s_element*>& elements) {
  // The seen callback always returns false, so elements with repeated names are all kept.
  return read_noa_records(in, elements, [](const std::string&) { return false; }, make_element);
}

}  // namespace brastowel
