// One timed motif search whose console goes to a hashing sink, so that two searches are compared
// by their consoles, their cuts and their q-values; and the peak memory of the process so far.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <vector>

#include "bench/support/hashing_buffer.h"
#include "common/records.h"
#include "discovery/calculations.h"
#include "discovery/motif.h"
#include "discovery/protein.h"

struct search_timing {
  double seconds = 0;
  int reported = 0;
  std::size_t kept = 0;
  double tests = 0;  // recovered from the list: the entry of rank j has q = tests * p / j
  std::uint64_t console_hash = 0, console_bytes = 0;
  std::vector<double> q;

  bool same_outputs(const search_timing& other) const {
    return console_hash == other.console_hash && console_bytes == other.console_bytes &&
           reported == other.reported && q == other.q;
  }
};

template <class Search>
search_timing measure_search(Search search, std::vector<tessorwind::s_protein*>& proteins, int num_categories,
                             const tessorwind::search_settings& settings) {
  hashing_buffer sink;
  std::streambuf* old = std::cout.rdbuf(&sink);
  records<tessorwind::s_motif> motifs;
  const auto start = std::chrono::steady_clock::now();
  search_timing t;
  t.reported = search(proteins, num_categories, settings, motifs);
  t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout.rdbuf(old);
  t.kept = motifs.size();
  t.console_hash = sink.hash;
  t.console_bytes = sink.bytes;
  for (const tessorwind::s_motif* m : motifs) t.q.push_back(m->q);
  for (std::size_t j = 0; j < motifs.size() && t.tests == 0; ++j)
    if (motifs[j]->p > 0) t.tests = std::round(motifs[j]->q * static_cast<double>(j + 1) / motifs[j]->p);
  return t;
}

inline double peak_mb() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}
