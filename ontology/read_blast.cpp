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

namespace {
// Whether some category of the block needs a draw.
bool needs_draw(const signed char* query, const signed char* subject, int length) {
  bool any = false;
  for (int j = 0; j < length; ++j) any |= (query[j] > 0 && subject[j] > 0) | ((query[j] | subject[j]) == 0);
  return any;
}
}  // namespace

void remove_paralog(signed char* query, signed char* subject, int num_categories) {
  // Most categories need no draw; blocks without one are passed over in a single test.
  constexpr int block = 64;
  for (int start = 0; start < num_categories; start += block) {
    const int end = start + block < num_categories ? start + block : num_categories;
    if (!needs_draw(query + start, subject + start, end - start)) continue;
    for (int j = start; j < end; ++j) {
      // The loser is chosen without a branch: the draw's parity is unpredictable.
      if (query[j] > 0 && subject[j] > 0) *(std::rand() % 2 != 0 ? query + j : subject + j) = membership_removed_positive;
      if ((query[j] | subject[j]) == 0) *(std::rand() % 2 != 0 ? query + j : subject + j) = membership_removed_negative;
    }
  }
}

void report_paralogs(bool unexpected_end, int count) {
  if (unexpected_end) std::cout << "WARNING: Unexpected end of file.\n\n";
  std::cout << count << " paralogs were recognized.\n\n" << std::flush;
}
