// Brastowel's NOA reading rule: every element line is kept, motif types are converted.
#include <iostream>
#include <limits>
#include <string>

#include "sequence/open_read.h"

int read_elements(std::istream& in, std::vector<s_element*>& elements) {
  std::string name, equals, type_word;
  while (true) {
    // A lone token at the very end of the file carries no record.
    if (!(in >> name) || in.eof()) break;
    if (name[0] == '$') {
      in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      continue;
    }
    equals.clear();
    in >> equals;
    if (equals != "=") {
      std::cout << "WARNING: Incorrect file format. Reading terminated." << '\n';
      break;
    }
    type_word.clear();
    in >> type_word;  // missing at the end of the file: the element is OTHER
    s_element* element = new s_element;
    element->name = name;
    element->type = get_element_type(type_word);
    if (element->type != element_other) {
      element->motif.reset(new s_motif);
      if (!convert_to_motif(*element->motif, element->name, element->type)) {
        std::cout << "WARNING: Element " << element->name
                  << " could not be converted to motif. Type will be changed to OTHER." << '\n';
        element->motif.reset();
        element->type = element_other;
      }
    }
    elements.push_back(element);
  }
  return static_cast<int>(elements.size());
}
