// The NOA line loop that Brastowel's and Calvendo's readers share; each passes its own rule.
#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "sequence/element.h"

// Reads "<name> = <type word>" records until a read fails or reaches the end of the file, or
// until a record's second token is not "=" ("WARNING: Incorrect file format. Reading terminated.").
// A line whose first token begins with '$', or whose name passed_over accepts, is discarded whole.
// make_element turns every other record into an element, printing the program's own warnings,
// and the loop appends it. Returns the new count.
int read_noa_records(std::istream& in, std::vector<s_element*>& elements,
                     const std::function<bool(const std::string& name)>& passed_over,
                     const std::function<s_element*(const std::string& name, const std::string& type_word)>& make_element);
