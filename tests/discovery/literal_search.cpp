/*
 * Reference search by brute force. Each candidate cut from a seed protein is matched at every
 * start of every gold-standard protein, and a 2×2 table and hypergeometric p are computed per
 * category. Results go into a fixed array kept sorted by p, then are cut by q.
 * find_enriched_motifs profiles each candidate with profile_motif, so motif_present holds that
 * candidate before calculate_enrichment reads it.
 */
#include "literal_search.h"

#include <iostream>

#include "common/frame.h"
#include "common/hypergeometric.h"
#include "discovery/calculations.h"
#include "discovery/write.h"
#include "sequence/misc.h"

namespace literal {

using tessorwind::s_motif;

// Tries only starts k with k + length ≤ bound, so a match must end before index bound. A negative
// bound means the whole protein.
bool is_motif_present(const residue_mask* masks, int length, const tessorwind::s_protein& protein, int bound) {
  if (bound < 0) bound = protein.length;
  for (int k = 0; k <= bound - length; ++k)
    if (compare_sequence(masks, protein.residues.data() + k, length)) return true;
  return false;
}

void profile_motif(const residue_mask* masks, int length, std::vector<tessorwind::s_protein*>& proteins) {
  for (tessorwind::s_protein* p : proteins)
    if (p->in_gstd) p->motif_present = is_motif_present(masks, length, *p, -1) ? 1 : 0;
}

// Rows are indexed by motif present and columns by positive (code > 0). Proteins with a negative
// code in the category are left out. K is the number of carriers, n the number of positives, and N
// the proteins counted. For 1/0/0/1, cumhyper(1, 1, 1, 2) gives the 0.5 the tests expect. With no
// positive carrier, p is 1.0 without calling cumhyper.
double calculate_enrichment(const std::vector<tessorwind::s_protein*>& proteins, int category, int table[2][2]) {
  table[0][0] = table[0][1] = table[1][0] = table[1][1] = 0;
  int N = 0;
  for (const tessorwind::s_protein* p : proteins) {
    const signed char status = p->membership[category];
    if (status >= 0) {
      ++table[p->motif_present][status > 0 ? 1 : 0];
      ++N;
    }
  }
  const int K = table[1][0] + table[1][1];
  const int n = table[0][1] + table[1][1];
  return table[1][1] > 0 ? cumhyper(table[1][1], K, n, N) : 1.0;
}

namespace {

// The new motif goes after every entry with p ≤ its own, so equal p values keep their test order.
// A full list drops its last entry first. The array holds max_motifs + 1 slots, so the shift never
// writes past the end.
void add_motif_to_list(std::vector<s_motif*>& motifs, int& count, int max_motifs, const residue_mask* masks,
                       int length, int category, double p, const int table[2][2]) {
  int position = 0;
  while (position < count && !(motifs[position]->p > p)) ++position;
  if (count >= max_motifs) {
    delete motifs[count - 1];
    --count;
  }
  for (int k = count; k > position; --k) motifs[k] = motifs[k - 1];
  s_motif* m = new s_motif;
  m->category = category;
  m->p = p;
  // cut_by_q_value later overwrites q from the rank.
  m->q = 1.0e6;
  m->length = length;
  m->masks.assign(masks, masks + length);
  for (int a = 0; a < 2; ++a)
    for (int b = 0; b < 2; ++b) m->table[a][b] = table[a][b];
  motifs[position] = m;
  ++count;
  tessorwind::write_motif(std::cout, masks, length);
  std::cout << " (category #" << category << ") was added to the list (p=";
  put_double(std::cout, p);
  std::cout << "). " << table[0][0] << "/" << table[0][1] << "/" << table[1][0] << "/" << table[1][1] << '\n';
}

}  // namespace

int find_enriched_motifs(std::vector<tessorwind::s_protein*>& proteins, int num_categories,
                         const tessorwind::search_settings& settings, std::vector<s_motif*>& motifs) {
  const int window = settings.window, mininf = settings.mininf, max_motifs = settings.max_motifs, only = settings.only;
  const int num_proteins = static_cast<int>(proteins.size());
  std::vector<s_motif*> list(max_motifs + 1, nullptr);
  int count = 0;
  std::int64_t tests = 0;
  int last_pct = 0;
  residue_mask candidate[8];
  for (int i = 0; i < num_proteins; ++i) {
    tessorwind::s_protein& seed = *proteins[i];
    // Seeds only proteins with a positive category and, under only, those positive in that
    // category.
    if (seed.num_direct == 0 || (only >= 0 && seed.membership[only] <= 0)) continue;
    // The loop order is length, mask, start, which is the order of the console lines. There are
    // 2^L masks per length.
    for (int L = mininf; L <= window; ++L)
      for (int mask = 0; mask <= pow2(L) - 1; ++mask)
        for (int s = 0; s <= seed.length - L; ++s) {
          tessorwind::extract_motif(seed.residues.data() + s, L, candidate, mask);
          if (tessorwind::count_bits(candidate, L) < mininf) continue;
          // Both ends must be fixed residues. An X at either end rejects the candidate.
          if (candidate[0] == aa_mask_any || candidate[L - 1] == aa_mask_any) continue;
          // Tests each candidate only at its first start in the seed, by searching the seed just
          // up to before s.
          if (is_motif_present(candidate, L, seed, s + L - 1)) continue;
          profile_motif(candidate, L, proteins);
          for (int c = 0; c < num_categories; ++c) {
            if (only >= 0 && c != only) continue;
            if (seed.membership[c] <= 0) continue;
            bool tested = false;
            // An earlier protein positive in c that carries the candidate would have seeded the
            // same test already.
            for (int j = 0; j < i && !tested; ++j)
              tested = proteins[j]->membership[c] > 0 && proteins[j]->motif_present;
            if (tested) continue;
            int table[2][2];
            const double p = calculate_enrichment(proteins, c, table);
            // Every computed table counts as a test, whether or not it enters the list. The 64-bit
            // count feeds the q values.
            ++tests;
            // count < max_motifs short-circuits, so list[count - 1] is read only when the list is
            // full and non-empty.
            if (count < max_motifs || p < list[count - 1]->p)
              add_motif_to_list(list, count, max_motifs, candidate, L, c, p, table);
          }
        }
    // Printed only when the percent rises, and skipped seeds never reach this line.
    const int pct = (100 * (i + 1)) / num_proteins;
    if (pct > last_pct) {
      std::cout << pct << "%..." << '\n';
      last_pct = pct;
    }
  }
  for (int k = 0; k < count; ++k) motifs.push_back(list[k]);
  // Returns the number of leading motifs kept by the q cutoff. All listed motifs stay in motifs.
  return tessorwind::cut_by_q_value(motifs, tests, settings.q_cutoff);
}

// Writes a header, a NULL-motif row for every protein, then one row for each of the first count
// motifs with each protein that contains it anywhere.
void write_se(std::ostream& stream, const std::vector<s_motif*>& motifs, int count,
              const std::vector<tessorwind::s_protein*>& proteins) {
  stream << "$Protein\tMethod\tMotif\tStatus\n";
  for (const tessorwind::s_protein* p : proteins) stream << p->name << "\tTessorwind\tNULL\tT\n";
  for (int i = 0; i < count; ++i)
    for (const tessorwind::s_protein* p : proteins)
      if (is_motif_present(motifs[i]->masks.data(), motifs[i]->length, *p, -1)) {
        stream << p->name << "\tTessorwind\t";
        tessorwind::write_motif(stream, motifs[i]->masks.data(), motifs[i]->length);
        stream << "\tT\n";
      }
}

}  // namespace literal
