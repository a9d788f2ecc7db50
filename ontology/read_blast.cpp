#include "ontology/read_blast.h"

#include <cstdlib>

blast_line read_blast_line(std::istream& in, std::string& query, std::string& subject) {
  int next = in.peek();
  if (next == std::char_traits<char>::eof() || in.fail()) return blast_line::end;
  std::string rest;
  if (next == '#') {
    std::getline(in, rest);
    return in.eof() || in.fail() ? blast_line::unexpected_end : blast_line::comment;
  }
  in >> query;
  if (in.eof() || in.fail()) return blast_line::unexpected_end;
  in >> subject;
  if (in.eof() || in.fail()) return blast_line::unexpected_end;
  double identity;
  int length;
  in >> identity >> length;
  if (in.eof() || in.fail()) return blast_line::unexpected_end;
  std::getline(in, rest);
  if (in.eof() || in.fail()) return blast_line::unexpected_end;
  return blast_line::hit;
}

void remove_paralog(membership_codes& query, membership_codes& subject, int num_categories) {
  // The categories that need a draw are gathered first, without branches (which of the codes
  // are positives or negatives is unpredictable), then drawn for in category order. A category
  // needs at most one draw: after a positive is taken out the two are no longer both negatives.
  constexpr int block = 256;
  int needed[block];
  for (int start = 0; start < num_categories; start += block) {
    const int end = start + block < num_categories ? start + block : num_categories;
    int count = 0;
    for (int j = start; j < end; ++j) {
      const signed char q = query.get(j), s = subject.get(j);
      needed[count] = j;
      count += (q > 0 && s > 0) | ((q | s) == 0);
    }
    for (int k = 0; k < count; ++k) {
      const int j = needed[k];
      const signed char removed = query.get(j) > 0 ? membership_removed_positive : membership_removed_negative;
      (std::rand() % 2 != 0 ? query : subject).set(j, removed);
    }
  }
}

void report_paralogs(bool unexpected_end, int count) {
  if (unexpected_end) std::cout << "WARNING: Unexpected end of file.\n\n";
  std::cout << count << " paralogs were recognized.\n\n" << std::flush;
}
