#include "sequence/read_noa.h"

#include <iostream>
#include <limits>

int read_noa_records(std::istream& in, std::vector<s_element*>& elements,
                     const std::function<bool(const std::string& name)>& passed_over,
                     const std::function<s_element*(const std::string& name, const std::string& type_word)>& make_element) {
  std::string name, equals, type_word;
  while (true) {
    // A lone token at the very end of the file carries no record.
    if (!(in >> name) || in.eof()) break;
    if (name[0] == '$' || passed_over(name)) {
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
    in >> type_word;  // missing at the end of the file: an empty type word
    elements.push_back(make_element(name, type_word));
  }
  return static_cast<int>(elements.size());
}
