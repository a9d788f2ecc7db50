/*
 * Prints the console frames every program shares, all 79 columns wide: a star-bordered banner, a
 * usage frame of blocks separated by blank lines, and a list of inferred parameters. Each print
 * flushes std::cout so the text shows before any later output. Doubles go through put_double so a
 * NaN has one spelling.
 */
#include "common/frame.h"

#include <cmath>
#include <iostream>
#include <sstream>

namespace {
const char* const lcl_attribution = "Motif analysis suite for functional categories of proteins and genes.";
const std::string lcl_stars(79, '*');
}

std::string boxed_line(const std::string& text) {
  std::string line = "* " + text;
  // Pads to 78 so the closing star lands in column 79: "ab" becomes "* ab", 74 spaces and "*".
  // Longer text is not cut, so its star moves further right.
  if (line.size() < 78) line.append(78 - line.size(), ' ');
  return line + "*";
}

void print_banner(const std::string& program, const std::vector<std::string>& description) {
  const std::string title = " " + program + " version 1.0 ";
  // Centres the title in stars, with an odd leftover star on the right: program "x" gives a
  // 15-character title, 32 stars on the left and 32 on the right.
  const std::size_t left = title.size() < 79 ? (79 - title.size()) / 2 : 0;
  const std::size_t right = title.size() + left < 79 ? 79 - title.size() - left : 0;
  const std::string empty = "*" + std::string(77, ' ') + "*";
  std::cout << '\n'
            << std::string(left, '*') << title << std::string(right, '*') << '\n'
            << empty << '\n'
            << boxed_line(lcl_attribution) << '\n'
            << empty << '\n';
  for (const std::string& text : description) std::cout << boxed_line(text) << '\n';
  std::cout << empty << '\n' << lcl_stars << '\n' << '\n' << std::flush;
}

void print_usage(const std::vector<std::vector<std::string>>& blocks) {
  std::cout << '\n'
            << lcl_stars << '\n'
            << "Command line parameters are not provided properly. Please see below.\n"
            << "NOTE: Command line paramters cannot contain white spaces.\n";
  for (const auto& block : blocks) {
    std::cout << '\n';
    for (const std::string& line : block) std::cout << line << '\n';
  }
  std::cout << '\n' << std::flush;
}

void print_inferred(const std::vector<std::string>& lines) {
  std::cout << '\n' << "Inferred paramters:\n";
  for (const std::string& line : lines) std::cout << line << '\n';
  std::cout << '\n' << std::flush;
}

std::ostream& put_double(std::ostream& out, double value) {
  // Any NaN is written as "nan", bypassing the stream's own formatting; other values keep the
  // stream's flags and precision.
  if (std::isnan(value)) return out << "nan";
  return out << value;
}

std::string format_double(double value) {
  // A fresh stream has default precision 6, so 1.0/3 becomes "0.333333".
  std::ostringstream s;
  put_double(s, value);
  return s.str();
}
