// Hypergeometric point probability and upper tail, named by the cells of a 2x2 table of `total`
// items: `row` items in its first row, `column` in its first column, `both` in the two at once.
// With the margins fixed, `both` follows the hypergeometric distribution.
#pragma once

double gammln(double x);
double factln(int n);
// The chance of exactly `both`. The value is symmetric in row and column, the rounding is not:
// callers keep their order of the two.
double hypergeom(int both, int row, int column, int total);
// The chance of `both` or more: the point probabilities from both to min(row, column) summed
// upwards, 0.0 when both exceeds that; the lower end of the support is not looked at.
double cumhyper(int both, int row, int column, int total);
