// Brastowel's search: indexed against the plain scan on generated proteins and 5' UTRs.
// Prints times, the speed-up, whether both wrote the same SE file, and the peak memory.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>
#include <streambuf>
#include <string>

#include "bench/support/hashing_buffer.h"
#include "common/records.h"
#include "direct_search.h"
#include "scanner/write.h"
#include "sequence/misc.h"
#include "sequence/revcomplement.h"

namespace {

long peak_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void add_sequences(records<s_sequence>& sequences, std::mt19937& rng, int count, int min_length, int max_length,
                   int kind, const std::string& letters, const std::string& prefix) {
  for (int i = 0; i < count; ++i) {
    s_sequence* s = new s_sequence;
    s->name = prefix + std::to_string(i);
    s->kind = kind;
    s->length = min_length + static_cast<int>(rng() % static_cast<unsigned>(max_length - min_length + 1));
    for (int k = 0; k < s->length; ++k) {
      const char c = letters[rng() % letters.size()];
      s->residues.push_back(kind == sequence_protein ? code_aa(c) : get_base_id(c));
    }
    sequences.push_back(s);
  }
}

// Motifs cut from windows of the sequences, as discovery finds them: fixed first and last
// positions, wildcards inside, at least min_fixed fixed positions.
void add_elements(records<s_element>& elements, const records<s_sequence>& sequences, std::mt19937& rng, int count,
                  int kind, int min_length, int max_length, int min_fixed, const std::string& letters) {
  std::vector<const s_sequence*> pool;
  for (const s_sequence* s : sequences)
    if (s->kind == kind && s->length >= max_length) pool.push_back(s);
  while (count > 0) {
    const s_sequence& s = *pool[rng() % pool.size()];
    const int m = min_length + static_cast<int>(rng() % static_cast<unsigned>(max_length - min_length + 1));
    const int start = static_cast<int>(rng() % static_cast<unsigned>(s.length - m + 1));
    std::string text;
    int fixed = 0;
    for (int j = 0; j < m; ++j) {
      const bool keep = j == 0 || j == m - 1 || rng() % 2 == 0;
      if (!keep) {
        text += '.';
        continue;
      }
      const residue_mask r = s.residues[static_cast<std::size_t>(start + j)];
      for (char c : letters)
        if ((kind == sequence_protein ? code_aa(c) : get_base_id(c)) == r) text += c;
      ++fixed;
    }
    if (fixed < min_fixed) continue;
    s_element* e = new s_element;
    e->name = text;
    e->type = static_cast<unsigned char>(kind);
    e->motif.reset(new s_motif);
    convert_to_motif(*e->motif, text, e->type);
    elements.push_back(e);
    --count;
  }
}

struct timed_run {
  double seconds;
  unsigned long long hash, bytes;
};

template <class F>
timed_run run(F write, const records<s_sequence>& sequences, const records<s_element>& elements) {
  hashing_buffer buffer;
  std::ostream out(&buffer);
  const auto begin = std::chrono::steady_clock::now();
  write(out, sequences, elements);
  const auto end = std::chrono::steady_clock::now();
  return {std::chrono::duration<double>(end - begin).count(), buffer.hash, buffer.bytes};
}

bool lcl_indexed_only = false;  // "indexed" on the command line skips the plain scan (profiling)

void compare(const char* title, const records<s_sequence>& sequences, const records<s_element>& elements) {
  const long before = peak_kib();
  const timed_run fast = run(write_output, sequences, elements);
  const long after = peak_kib();
  if (lcl_indexed_only) {
    std::printf("%s\n  indexed search: %.3f s, SE file: %llu bytes\n", title, fast.seconds, fast.bytes);
    return;
  }
  const timed_run direct = run(write_output_direct, sequences, elements);
  std::printf("%s\n  indexed search: %.3f s, plain scan: %.3f s, speed-up %.1fx\n", title, fast.seconds,
              direct.seconds, direct.seconds / fast.seconds);
  std::printf("  SE file: %llu bytes, identical: %s\n", fast.bytes,
              fast.hash == direct.hash && fast.bytes == direct.bytes ? "yes" : "NO");
  std::printf("  peak memory: %ld KiB with the inputs, %ld KiB after the indexed search\n", before, after);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  lcl_indexed_only = argc > 1 && std::string(argv[1]) == "indexed";
  const std::string amino_acids = "ARNDCQEGHILKMFPSTWYV";
  const std::string bases = "ACGT";
  std::mt19937 rng(20240501);
  {
    records<s_sequence> sequences;
    records<s_element> elements;
    add_sequences(sequences, rng, 20000, 300, 600, sequence_protein, amino_acids, "prot");
    add_elements(elements, sequences, rng, 5000, element_pmotif, 4, 8, 4, amino_acids);
    compare("20000 proteins (300-600 residues), 5000 PMOTIF motifs (4-8 positions, at least 4 fixed)", sequences,
            elements);
  }
  {
    records<s_sequence> sequences;
    records<s_element> elements;
    add_sequences(sequences, rng, 20000, 100, 300, sequence_5utr, bases, "utr");
    create_revcomplements(sequences);
    add_elements(elements, sequences, rng, 500, element_5motif, 6, 10, 6, bases);
    compare("20000 5' UTRs (100-300 bases) and their reverse complements, 500 5'MOTIF motifs (6-10 positions, at "
            "least 6 fixed)",
            sequences, elements);
  }
  return 0;
}
