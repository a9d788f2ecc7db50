#include "common/hypergeometric.h"

#include <cmath>
#include <vector>

// Lanczos' approximation of ln(Gamma(x)) for x > 0 with the six coefficients, series constant and
// sqrt(2 pi) of gammln in Numerical Recipes in C, 2nd edition, section 6.1 (error below 2e-10).
double gammln(double x) {
  static const double cof[6] = {76.18009172947146,     -86.50532032941678,    24.01409824083091,
                                -1.231739572450155,    0.1208650973866179e-2, -0.5395239384953e-5};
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

double hypergeom(int k, int K, int n, int N) {
  double s = factln(K);
  s += factln(N - K);
  s += factln(n);
  s += factln(N - n);
  s -= factln(k);
  s -= factln(N);
  s -= factln(K - k);
  s -= factln(n - k);
  s -= factln(N - K - n + k);
  return std::exp(s);
}

double cumhyper(int k, int K, int n, int N) {
  int upper = K < n ? K : n;
  if (k > upper) return 0.0;
  double sum = 0.0;
  for (int j = k; j <= upper; ++j) sum += hypergeom(j, K, n, N);
  return sum;
}
