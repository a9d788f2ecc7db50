// cumhyper's sum stopped once no later term can change it, with the log-factorials taken from lf.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace lumiquex {

// The point probability falls from j to j + 1 (integer form of the ratio of successive terms).
inline bool falling_after(int j, int row, int column, int total) {
  const std::int64_t left = std::int64_t(row - j) * (column - j);
  const std::int64_t right = std::int64_t(j + 1) * (total - row - column + j + 1);
  return left < right;
}

// cumhyper(both, row, column, total) to the bit when lf is factln: the four log-factorials that do
// not depend on the term are added once, in hypergeom's order, so every term is the same double
// (Enrichment.UpperTailEqualsCumhyperBitForBit, tests/classifier/enrichment_test.cpp).
template <class L>
double upper_tail(const L& lf, int both, int row, int column, int total) {
  const int most = row < column ? row : column;
  if (both > most) return 0.0;
  // With every log-factorial argument non-negative a term is the true point probability, which
  // falls steadily past the mode. The computed terms stray from it by far less than a factor 2,
  // so once a falling term is below a quarter of the sum's last place (or exp has underflowed)
  // every later term rounds away and the sum is final.
  const bool margins = row >= 0 && column >= 0 && total - row >= 0 && total - column >= 0;
  const double no_sum = 1e-290;
  double head = lf(row);
  head += lf(total - row);
  head += lf(column);
  head += lf(total - column);
  const double all = lf(total);
  double sum = 0.0;
  for (int j = both; j <= most; ++j) {
    double s = head;
    s -= lf(j);
    s -= all;
    s -= lf(row - j);
    s -= lf(column - j);
    s -= lf(total - row - column + j);
    const double term = std::exp(s);
    sum += term;
    if (margins && j >= 0 && total - row - column + j >= 0 && falling_after(j, row, column, total)) {
      if (s < -746.0) break;
      // ulp(sum) <= sum * 2^-52, so the exact test is needed only for terms this small.
      if (sum >= no_sum && 4.0 * term < sum * 2.3e-16 &&
          4.0 * term < std::nextafter(sum, std::numeric_limits<double>::infinity()) - sum)
        break;
    }
  }
  return sum;
}

}  // namespace lumiquex
