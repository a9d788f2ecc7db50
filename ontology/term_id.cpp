/*
 * Parses a field's leading decimal number with strtol and clamps values outside int range to
 * INT_MAX or INT_MIN.
 */
#include "ontology/term_id.h"

#include <climits>
#include <cstdlib>

int term_id(const std::string& field) {
  long value = std::strtol(field.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}
