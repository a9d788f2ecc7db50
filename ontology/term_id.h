// Numeric term ids of the GO MySQL tables.
#pragma once

#include <string>

// The leading decimal number of the field, 0 without one; out-of-range values are clamped.
int term_id(const std::string& field);
