#include "common/hypergeometric.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Hypergeometric, FactlnBelowTwoIsZeroAndCacheIsStable) {
  for (int n : {0, 1, -1, -1000}) EXPECT_EQ(factln(n), 0.0) << n;
  EXPECT_NEAR(factln(2), std::log(2.0), 1e-10);
  // A value stays what it was computed as when the cache grows past it.
  const double first = factln(50);
  factln(3000000);
  EXPECT_EQ(factln(50), first);
  EXPECT_EQ(first, gammln(51.0));
}

TEST(Hypergeometric, TailValues) {
  EXPECT_NEAR(cumhyper(4, 4, 5, 10), 6.0 / 252.0, 1e-9 * 6.0 / 252.0);
  EXPECT_EQ(cumhyper(5, 4, 5, 10), 0.0);
  EXPECT_EQ(cumhyper(6, 7, 5, 10), 0.0);
  EXPECT_NEAR(cumhyper(0, 6, 6, 10), 1.00587, 1e-5);
  EXPECT_NEAR(cumhyper(0, 0, 5, 10), 1.0, 1e-9);
  EXPECT_EQ(cumhyper(4, 4, 5, 10), hypergeom(4, 4, 5, 10));
}

namespace {

// ln(n!) exactly as the cache of 101 entries gives it, for comparison with the larger cache.
double reference_factln(int n) {
  static double a[101];
  if (n < 2) return 0.0;
  if (n <= 100) {
    if (a[n] != 0.0) return a[n];
    return a[n] = gammln(n + 1);
  }
  return gammln(n + 1);
}

double reference_cumhyper(int k, int K, int n, int N) {
  int upper = K < n ? K : n;
  if (k > upper) return 0.0;
  double sum = 0.0;
  for (int j = k; j <= upper; ++j) {
    double s = reference_factln(K) + reference_factln(N - K) + reference_factln(n) + reference_factln(N - n) -
               reference_factln(j) - reference_factln(N) - reference_factln(K - j) - reference_factln(n - j) -
               reference_factln(N - K - n + j);
    sum += std::exp(s);
  }
  return sum;
}

}  // namespace

TEST(Hypergeometric, GammlnAgainstKnownValues) {
  EXPECT_NEAR(gammln(1.0), 0.0, 1e-10);
  EXPECT_NEAR(gammln(2.0), 0.0, 1e-10);
  EXPECT_NEAR(gammln(0.5), 0.5723649429247001, 1e-9);  // ln sqrt(pi)
  EXPECT_NEAR(gammln(10.0), std::log(362880.0), 1e-9);
  EXPECT_NEAR(gammln(1001.0), 5912.128178488163, 1e-8);  // ln(1000!)
}

TEST(Hypergeometric, FactlnIsBitIdenticalToGammlnAtEveryN) {
  for (int pass = 0; pass < 2; ++pass)
    for (int n = 2; n <= 5000; ++n) {
      const double expected = gammln(n + 1);
      ASSERT_EQ(factln(n), expected) << n << " pass " << pass;
      ASSERT_EQ(factln(n), reference_factln(n)) << n;
    }
  for (int n : {65535, 65536, 1000000, 5000000, 100000000})
    EXPECT_EQ(factln(n), gammln(n + 1.0)) << n;
}

TEST(Hypergeometric, PointProbabilitiesAgainstHandComputedTables) {
  // N = 10, K = 4, n = 5: C(4,k) C(6,5-k) / 252
  const double weights[] = {6, 60, 120, 60, 6};
  for (int k = 0; k <= 4; ++k) {
    const double expected = weights[k] / 252.0;
    EXPECT_NEAR(hypergeom(k, 4, 5, 10), expected, 1e-9 * expected) << k;
    EXPECT_NEAR(hypergeom(k, 5, 4, 10), expected, 1e-9 * expected) << k;
  }
  EXPECT_NEAR(cumhyper(2, 4, 5, 10), 186.0 / 252.0, 1e-9);
  EXPECT_NEAR(cumhyper(2, 5, 4, 10), 186.0 / 252.0, 1e-9);
  EXPECT_NEAR(cumhyper(0, 4, 5, 10), 1.0, 1e-9);
  // N = 20, K = 3, n = 2, k = 2: C(3,2) / C(20,2) = 3 / 190
  EXPECT_NEAR(cumhyper(2, 3, 2, 20), 3.0 / 190.0, 1e-9 * 3.0 / 190.0);
  // Below the support (n - k > N - K) the factorial of a negative number counts as 1:
  // C(4,6) becomes 4! / 6! = 1/30, and over C(10,6) = 210 the term is 1/6300, not 0.
  EXPECT_NEAR(hypergeom(0, 6, 6, 10), 1.0 / 6300.0, 1e-9 / 6300.0);
}

TEST(Hypergeometric, TailIsTheSumOfPointTermsFromKUpward) {
  const int N = 1000, K = 40, n = 30;
  double sum = 0.0;
  for (int j = 5; j <= 30; ++j) sum += hypergeom(j, K, n, N);
  EXPECT_EQ(cumhyper(5, K, n, N), sum);
  EXPECT_EQ(cumhyper(30, K, n, N), hypergeom(30, K, n, N));
  EXPECT_EQ(cumhyper(31, K, n, N), 0.0);
  EXPECT_GT(cumhyper(30, K, n, N), 0.0);
}

TEST(Hypergeometric, FarTailIsANumberNotNaNOrZero) {
  // One term of about 2.7e-118, from log-factorials near 1e6 that nearly cancel: it must come out
  // as that number, not as NaN, 0 or infinity.
  const double far = cumhyper(30, 30, 30, 100000);
  EXPECT_FALSE(std::isnan(far));
  const double expected = std::exp(std::lgamma(31.0) + std::lgamma(99971.0) - std::lgamma(100001.0));
  EXPECT_NEAR(far, expected, 1e-6 * expected);
  EXPECT_EQ(far, hypergeom(30, 30, 30, 100000));
}

TEST(Hypergeometric, TailMatchesTheSmallCacheBitForBit) {
  unsigned state = 12345;
  auto next = [&state](int limit) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % static_cast<unsigned>(limit));
  };
  for (int i = 0; i < 2000; ++i) {
    const int N = 1 + next(i % 3 == 0 ? 150 : 5000);
    const int K = next(N + 1), n = next(N + 1);
    const int upper = K < n ? K : n;
    const int k = next(upper + 2);
    ASSERT_EQ(cumhyper(k, K, n, N), reference_cumhyper(k, K, n, N)) << k << " " << K << " " << n << " " << N;
  }
}
