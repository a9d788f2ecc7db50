// Brastowel's search: indexed against the plain scan on generated proteins, 5' UTRs and upstream
// regions. Each search runs in a child process of its own, so the peak memory printed is that of
// the inputs plus that one search. Prints times, the speed-up, whether both wrote the same SE file
// and the peak memories.
//
//   bench_scanner            all cases
//   bench_scanner indexed    the indexed search only (profiling)
//   bench_scanner files DIR  writes the upstream case as DIR/upstream.fasta and DIR/upstream.noa
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <streambuf>
#include <string>

#include "bench/support/hashing_buffer.h"
#include "common/bits.h"
#include "common/records.h"
#include "scanner/direct_search.h"
#include "scanner/write.h"
#include "sequence/misc.h"
#include "sequence/revcomplement.h"

namespace {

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
// positions, wildcards inside (or, when pairs is set, now and then a pair of bases), between
// min_fixed and max_fixed fixed positions.
void add_elements(records<s_element>& elements, const records<s_sequence>& sequences, std::mt19937& rng, int count,
                  int kind, int min_length, int max_length, int min_fixed, int max_fixed, const std::string& letters,
                  bool pairs) {
  std::vector<const s_sequence*> pool;
  for (const s_sequence* s : sequences)
    if (s->kind == kind && s->length >= max_length) pool.push_back(s);
  const char* const base_pairs[] = {"[AG]", "[CT]", "[AT]", "[CG]"};
  while (count > 0) {
    const s_sequence& s = *pool[rng() % pool.size()];
    const int m = min_length + static_cast<int>(rng() % static_cast<unsigned>(max_length - min_length + 1));
    const int start = static_cast<int>(rng() % static_cast<unsigned>(s.length - m + 1));
    std::string text;
    int fixed = 0;
    for (int j = 0; j < m; ++j) {
      const bool keep = j == 0 || j == m - 1 || rng() % 2 == 0;
      if (!keep) {
        text += pairs && rng() % 4 == 0 ? base_pairs[rng() % 4] : ".";
        continue;
      }
      const residue_mask r = s.residues[static_cast<std::size_t>(start + j)];
      for (char c : letters)
        if ((kind == sequence_protein ? code_aa(c) : get_base_id(c)) == r) text += c;
      ++fixed;
    }
    if (fixed < min_fixed || fixed > max_fixed) continue;
    s_element* e = new s_element;
    e->name = text;
    e->type = static_cast<unsigned char>(kind);
    e->motif.reset(new s_motif);
    convert_to_motif(*e->motif, text, e->type);
    elements.push_back(e);
    --count;
  }
}

// Upstream regions of a fly genome: AT-rich, 500 to 2000 bases; motifs of 6 to 12 positions with
// 4 to 8 fixed bases, so most motifs are carried by a large share of the sequences.
void make_upstream(records<s_sequence>& sequences, records<s_element>& elements, bool with_reverse) {
  std::mt19937 rng(20261215);
  add_sequences(sequences, rng, 26454, 500, 2000, sequence_5utr, "AAATTTCCGG", "up");
  add_elements(elements, sequences, rng, 2000, element_5motif, 6, 12, 4, 8, "ACGT", true);
  if (with_reverse) create_revcomplements(sequences);
}

void write_files(const std::string& dir) {
  records<s_sequence> sequences;
  records<s_element> elements;
  make_upstream(sequences, elements, false);
  std::ofstream fasta(dir + "/upstream.fasta");
  for (const s_sequence* s : sequences) {
    fasta << '>' << s->name << '\n';
    for (int k = 0; k < s->length; ++k) {
      fasta << "TCGA"[lowest_bit(s->residues[static_cast<std::size_t>(k)])];
      if (k % 60 == 59 || k == s->length - 1) fasta << '\n';
    }
  }
  std::ofstream noa(dir + "/upstream.noa");
  noa << "$SequenceElementType (class=java.lang.String)\n";
  for (const s_element* e : elements) noa << e->name << " = 5'MOTIF\n";
}

struct timed_run {
  double seconds = 0;
  unsigned long long hash = 0, bytes = 0;
  long peak_kib = 0;  // of the child: the inputs and this search
};

// Runs one writer in a child process, which hands back its time and the hash of its output.
template <class F>
timed_run run(F writer, const records<s_sequence>& sequences, const records<s_element>& elements) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    close(channel[0]);
    hashing_buffer buffer;
    std::ostream out(&buffer);
    const auto begin = std::chrono::steady_clock::now();
    writer(out, sequences, elements);
    const auto end = std::chrono::steady_clock::now();
    const timed_run r{std::chrono::duration<double>(end - begin).count(), buffer.hash, buffer.bytes, 0};
    const bool sent = write(channel[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    _exit(sent ? 0 : 1);
  }
  close(channel[1]);
  timed_run r;
  if (pid < 0 || read(channel[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r = {};
  close(channel[0]);
  int status = 0;
  rusage usage{};
  if (pid > 0) wait4(pid, &status, 0, &usage);
  r.peak_kib = usage.ru_maxrss;
  return r;
}

long own_peak_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

bool lcl_indexed_only = false;

void compare(const char* title, const records<s_sequence>& sequences, const records<s_element>& elements) {
  std::printf("%s\n  peak memory with the inputs: %ld KiB\n", title, own_peak_kib());
  const timed_run fast = run(
      [](std::ostream& out, const records<s_sequence>& s, const records<s_element>& e) {
        brastowel::write_output(out, s, e);
      },
      sequences, elements);
  std::printf("  indexed search: %.3f s, peak %ld KiB, SE file: %llu bytes\n", fast.seconds, fast.peak_kib,
              fast.bytes);
  if (lcl_indexed_only) return;
  const timed_run direct = run(brastowel::write_output_direct, sequences, elements);
  std::printf("  plain scan: %.3f s, peak %ld KiB; speed-up %.1fx, peak ratio %.2f, identical: %s\n", direct.seconds,
              direct.peak_kib, direct.seconds / fast.seconds,
              static_cast<double>(fast.peak_kib) / static_cast<double>(direct.peak_kib),
              fast.hash == direct.hash && fast.bytes == direct.bytes ? "yes" : "NO");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "files" && argc > 2) {
    write_files(argv[2]);
    return 0;
  }
  lcl_indexed_only = mode == "indexed";
  const std::string amino_acids = "ARNDCQEGHILKMFPSTWYV";
  const std::string bases = "ACGT";
  std::mt19937 rng(20240501);
  {
    records<s_sequence> sequences;
    records<s_element> elements;
    add_sequences(sequences, rng, 20000, 300, 600, sequence_protein, amino_acids, "prot");
    add_elements(elements, sequences, rng, 5000, element_pmotif, 4, 8, 4, 8, amino_acids, false);
    compare("20000 proteins (300-600 residues), 5000 PMOTIF motifs (4-8 positions, at least 4 fixed)", sequences,
            elements);
  }
  {
    records<s_sequence> sequences;
    records<s_element> elements;
    add_sequences(sequences, rng, 20000, 100, 300, sequence_5utr, bases, "utr");
    create_revcomplements(sequences);
    add_elements(elements, sequences, rng, 500, element_5motif, 6, 10, 6, 10, bases, false);
    compare("20000 5' UTRs (100-300 bases) and their reverse complements, 500 5'MOTIF motifs (6-10 positions, at "
            "least 6 fixed)",
            sequences, elements);
  }
  {
    records<s_sequence> sequences;
    records<s_element> elements;
    make_upstream(sequences, elements, true);
    compare("26454 upstream regions (500-2000 bases, AT-rich) and their reverse complements, 2000 5'MOTIF motifs "
            "(6-12 positions, 4 to 8 fixed bases)",
            sequences, elements);
  }
  return 0;
}
