// What every program prints the same way: banner, usage frame, echo frame and numbers.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// "* " + text padded to 76 characters + "*".
std::string boxed_line(const std::string& text);
void print_banner(const std::string& program, const std::vector<std::string>& description);
// Each block is printed after a blank line: description lines, TYPE line, notes.
void print_usage(const std::vector<std::vector<std::string>>& blocks);
void print_inferred(const std::vector<std::string>& lines);

// The stream's default format, except that every NaN prints as "nan".
std::ostream& put_double(std::ostream& out, double value);
std::string format_double(double value);
