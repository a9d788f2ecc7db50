// Calvendo's NOA reading rule: a repeated name is skipped, only PMOTIF elements get a motif.
#include <iostream>
#include <limits>

#include "common/misc.h"
#include "sequence/open_read.h"

namespace {
void discard_line(std::istream& in) { in.ignore(std::numeric_limits<std::streamsize>::max(), '\n'); }
}  // namespace

int read_elements(std::istream& in, std::vector<s_element*>& elements) {
  name_index names;
  for (std::size_t i = 0; i < elements.size(); ++i) names.add(elements[i]->name, static_cast<int>(i));
  std::string name, equals, type;
  while (true) {
    // A token that reaches the end of the file is no record.
    if (!(in >> name) || in.eof()) break;
    const int count = static_cast<int>(elements.size());
    if (name[0] == '$' || names.find(name, count) != count) {
      discard_line(in);
      continue;
    }
    equals.clear();
    in >> equals;
    if (equals != "=") {
      std::cout << "WARNING: Incorrect file format. Reading terminated." << '\n';
      break;
    }
    type.clear();
    in >> type;
    s_element* element = new s_element;
    element->name = name;
    if (type == "PMOTIF") {
      element->motif.reset(new s_motif);
      if (!convert_to_motif(*element->motif, name)) {
        std::cout << "WARNING: Element " << name << " could not be converted to motif." << '\n';
        element->motif.reset();
      }
    }
    elements.push_back(element);
    names.add(name, count);
  }
  return static_cast<int>(elements.size());
}
