// Hypergeometric point probability and upper tail: N population, K marked, n drawn, k marked drawn.
#pragma once

double gammln(double x);
double factln(int n);
double hypergeom(int k, int K, int n, int N);
double cumhyper(int k, int K, int n, int N);
