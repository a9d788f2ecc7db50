#include "common/hypergeometric.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Hypergeometric, FactlnBelowTwoIsZeroAndCacheIsStable) {
  for (int n : {0, 1, -1, -1000}) EXPECT_EQ(factln(n), 0.0) << n;
  EXPECT_NEAR(factln(2), std::log(2.0), 1e-10);
  const double first = factln(50);
  EXPECT_EQ(factln(50), first);
}

TEST(Hypergeometric, TailValues) {
  EXPECT_NEAR(cumhyper(4, 4, 5, 10), 6.0 / 252.0, 1e-9 * 6.0 / 252.0);
  EXPECT_EQ(cumhyper(5, 4, 5, 10), 0.0);
  EXPECT_EQ(cumhyper(6, 7, 5, 10), 0.0);
  EXPECT_NEAR(cumhyper(0, 6, 6, 10), 1.00587, 1e-5);
  EXPECT_NEAR(cumhyper(0, 0, 5, 10), 1.0, 1e-9);
  EXPECT_EQ(cumhyper(4, 4, 5, 10), hypergeom(4, 4, 5, 10));
}
