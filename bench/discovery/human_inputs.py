#!/usr/bin/env python3
"""Writes a Tessorwind input of human annotation density: the real human gene -> GO table, and
protein sequences generated with human lengths, a motif planted in a few dozen categories.

  human_inputs.py SQLITE OUT_DIR [GENES]

SQLITE is org.Hs.eg.sqlite (tables go and gene_info joined on _id). GENES picks a random subset
of that many genes (all when absent or 0). Writes OUT_DIR/proteins.fasta and OUT_DIR/categories.tab.
The sequences, the planted categories and the subsets depend only on the seed below, so every
subset is drawn from the same whole set."""
import math
import os
import random
import sqlite3
import sys

SEED = 2018
PLANTED = 40          # categories that carry a motif
PLANT_SHARE = 0.6     # of their genes
AMINO = "ARNDCQEGHILKMFPSTWYV"
# Background amino-acid frequencies (percent) in the order above.
FREQ = [8.25, 5.53, 4.06, 5.45, 1.37, 3.93, 6.75, 7.07, 2.27, 5.96,
        9.66, 5.84, 2.42, 3.86, 4.70, 6.56, 5.34, 1.08, 2.92, 6.87]


def main():
    sqlite, out = sys.argv[1], sys.argv[2]
    wanted = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    db = sqlite3.connect(sqlite)
    pairs = db.execute("SELECT DISTINCT gene_info.symbol, go.go_id FROM go JOIN gene_info "
                       "ON go._id = gene_info._id ORDER BY gene_info.symbol, go.go_id").fetchall()
    genes = sorted({g for g, _ in pairs})
    rng = random.Random(SEED)
    members = {}
    for g, t in pairs:
        members.setdefault(t, []).append(g)

    # Human protein lengths: median about 415 residues.
    length = {g: max(30, min(30000, int(rng.lognormvariate(math.log(415), 0.65)))) for g in genes}
    sequence = {g: rng.choices(AMINO, FREQ, k=length[g]) for g in genes}

    # Motifs of four to six fixed residues, some with one wildcard, planted in mid-sized terms.
    terms = sorted(t for t, m in members.items() if 20 <= len(m) <= 200)
    for t in rng.sample(terms, PLANTED):
        motif = rng.choices(AMINO, k=rng.randint(4, 6))
        if rng.random() < 0.5:
            motif.insert(rng.randint(1, len(motif) - 1), None)
        for g in members[t]:
            if rng.random() >= PLANT_SHARE or len(motif) > length[g]:
                continue
            at = rng.randrange(length[g] - len(motif) + 1)
            for k, r in enumerate(motif):
                if r is not None:
                    sequence[g][at + k] = r

    chosen = set(rng.sample(genes, wanted)) if 0 < wanted < len(genes) else set(genes)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "proteins.fasta"), "w") as f:
        for g in genes:
            if g in chosen:
                s = "".join(sequence[g])
                f.write(">%s\n%s\n" % (g, "\n".join(s[i:i + 60] for i in range(0, len(s), 60))))
    with open(os.path.join(out, "categories.tab"), "w") as f:
        for g, t in pairs:
            if g in chosen:
                f.write("%s\t%s\n" % (g, t))
    print("%d genes, %d gene-term pairs" % (len(chosen), sum(1 for g, _ in pairs if g in chosen)))


if __name__ == "__main__":
    main()
