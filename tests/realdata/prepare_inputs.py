#!/usr/bin/env python3
"""Turns a genome, its protein table and a gene-to-GO table into the suite's inputs.

Writes into the output folder:
  proteome.fasta   every coding gene translated with the bacterial code, named by locus
  utr5.fasta       the 200 bp before each gene, on the gene's strand
  utr3.fasta       the 200 bp after each gene (after its stop codon), on the gene's strand
  categories.tab   protein <tab> category, one pair per line, each line ended by a line feed
  subset.fasta     the proteins of one category plus a deterministic sample of the others
"""
import argparse
import os
import sys

FLANK = 200
LINE = 60

BASES = "TCAG"
# Bacterial, archaeal and plant plastid code (NCBI table 11), codons in TCAG order.
AMINO = "FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG"
STARTS = {"TTG", "CTG", "ATT", "ATC", "ATA", "ATG", "GTG"}
CODE = {a + b + c: AMINO[16 * i + 4 * j + k]
        for i, a in enumerate(BASES) for j, b in enumerate(BASES) for k, c in enumerate(BASES)}
COMPLEMENT = str.maketrans("ACGTNacgtn", "TGCANtgcan")


def read_genome(path):
    parts = []
    with open(path) as f:
        for line in f:
            if not line.startswith(">"):
                parts.append(line.strip())
    return "".join(parts).upper()


def reverse_complement(s):
    return s.translate(COMPLEMENT)[::-1]


def circular(genome, start, length):
    """length bases from 0-based start, wrapping round the circular chromosome."""
    n = len(genome)
    return "".join(genome[(start + i) % n] for i in range(length))


def translate(cds):
    codons = [cds[i:i + 3] for i in range(0, len(cds) - 2, 3)]
    protein = [CODE.get(c, "X") for c in codons]
    if codons and codons[0] in STARTS:
        protein[0] = "M"  # an alternative start codon still starts with methionine
    if protein and protein[-1] == "*":
        protein.pop()
    return "".join(protein)


def write_fasta(path, records):
    with open(path, "w", newline="\n") as f:
        for name, seq in records:
            f.write(">" + name + "\n")
            for i in range(0, len(seq), LINE):
                f.write(seq[i:i + LINE] + "\n")


def read_genes(path, genome):
    """(locus, protein, 5' flank, 3' flank) for every coding gene of the table."""
    genes, skipped = [], []
    with open(path) as f:
        for line in f:
            fields = line.rstrip("\r\n").split("\t")
            if len(fields) < 9:
                continue
            start, end, strand, locus = int(fields[1]), int(fields[2]), fields[3], fields[8]
            span = end - start + 1
            if span % 3 != 0:  # an RNA gene, not a coding one
                skipped.append(locus)
                continue
            cds = genome[start - 1:end]
            up = circular(genome, start - 1 - FLANK, FLANK)
            down = circular(genome, end, FLANK)
            if strand == "-":
                cds = reverse_complement(cds)
                up, down = reverse_complement(down), reverse_complement(up)
            genes.append((locus, translate(cds), up, down))
    return genes, skipped


def convert_categories(src, dst):
    pairs = 0
    with open(src) as f, open(dst, "w", newline="\n") as out:
        for line in f:
            words = line.split()
            if len(words) == 2:
                out.write(words[0] + "\t" + words[1] + "\n")
                pairs += 1
    return pairs


def subset(genes, categories_path, category, every):
    members = set()
    with open(categories_path) as f:
        for line in f:
            protein, cat = line.rstrip("\n").split("\t")
            if cat == category:
                members.add(protein)
    chosen = [(name, seq) for i, (name, seq, _, _) in enumerate(genes)
              if name in members or i % every == 0]
    return chosen, len(members)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--genome", required=True)
    parser.add_argument("--prot-table", required=True)
    parser.add_argument("--go-terms", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--subset-category", required=True)
    parser.add_argument("--subset-every", type=int, required=True)
    args = parser.parse_args()

    genome = read_genome(args.genome)
    genes, skipped = read_genes(args.prot_table, genome)
    write_fasta(os.path.join(args.out, "proteome.fasta"), [(g[0], g[1]) for g in genes])
    write_fasta(os.path.join(args.out, "utr5.fasta"), [(g[0], g[2]) for g in genes])
    write_fasta(os.path.join(args.out, "utr3.fasta"), [(g[0], g[3]) for g in genes])
    categories = os.path.join(args.out, "categories.tab")
    pairs = convert_categories(args.go_terms, categories)
    chosen, members = subset(genes, categories, args.subset_category, args.subset_every)
    if members == 0:
        sys.exit("no protein is assigned to " + args.subset_category)
    write_fasta(os.path.join(args.out, "subset.fasta"), chosen)

    with_stop = sum(1 for g in genes if "*" in g[1])
    print("genome: %d bp" % len(genome))
    print("proteins: %d (%d with an inner stop codon); non-coding genes skipped: %s"
          % (len(genes), with_stop, " ".join(skipped) or "none"))
    print("category pairs: %d" % pairs)
    print("subset: %d proteins, %d of them in %s" % (len(chosen), members, args.subset_category))


if __name__ == "__main__":
    main()
