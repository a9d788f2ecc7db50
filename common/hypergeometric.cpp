#include "common/hypergeometric.h"

#include <cmath>
#include <vector>

// Lanczos' approximation of ln(Gamma(x)) for x > 0 with the six coefficients, series constant and
// sqrt(2 pi) of gammln in Numerical Recipes in C, 2nd edition, section 6.1 (error below 2e-10).
double gammln(double x) {
  // clang-format off
  static const double cof[6] = {76.18009172947146,     -86.50532032941678,    24.01409824083091,
                                -1.231739572450155,    0.1208650973866179e-2, -0.5395239384953e-5};
  // clang-format on
  double tmp = (x + 5.5) - (x + 0.5) * std::log(x + 5.5);
  double ser = 1.000000000190015;
  for (int j = 0; j < 6; ++j) ser += cof[j] / (x + 1 + j);
  return std::log(2.5066282746310005 * ser / x) - tmp;
}

// gammln is deterministic, so caching values far past 100 returns the same doubles, only sooner
// (Hypergeometric.FactlnIsBitIdenticalToGammlnAtEveryN, tests/common/hypergeometric_test.cpp).
double factln(int n) {
  static const std::size_t cache_limit = std::size_t(1) << 22;
  static std::vector<double> a;
  if (n < 2) return 0.0;
  std::size_t i = static_cast<std::size_t>(n);
  if (i >= cache_limit) return gammln(n + 1.0);
  if (i >= a.size()) a.resize(i < 1024 ? 1024 : (2 * i < cache_limit ? 2 * i : cache_limit), 0.0);
  if (a[i] == 0.0) a[i] = gammln(n + 1.0);
  return a[i];
}

double hypergeom(int both, int row, int column, int total) {
  // The other three cells.
  const int row_only = row - both, column_only = column - both, neither = total - row - column + both;
  double s = factln(row);
  s += factln(total - row);
  s += factln(column);
  s += factln(total - column);
  s -= factln(both);
  s -= factln(total);
  s -= factln(row_only);
  s -= factln(column_only);
  s -= factln(neither);
  return std::exp(s);
}

double cumhyper(int both, int row, int column, int total) {
  const int most = row < column ? row : column;
  if (both > most) return 0.0;
  double sum = 0.0;
  for (int j = both; j <= most; ++j) sum += hypergeom(j, row, column, total);
  return sum;
}
