#!/usr/bin/env python3
"""Writes a Tessorwind input of human annotation density: the real human gene -> GO table, and
protein sequences generated with human lengths, a motif planted in a few dozen categories.

  human_inputs.py [--redundant] SQLITE OUT_DIR [GENES]

SQLITE is org.Hs.eg.sqlite (tables go and gene_info joined on _id). GENES picks a random subset
of that many genes (all when absent or 0). Writes OUT_DIR/proteins.fasta and OUT_DIR/categories.tab,
and prints the share of (protein, 6-residue window) pairs whose window recurs in another protein.
By default every residue is drawn on its own. With --redundant the sequences share segments as
real proteomes do: genes next to each other by symbol (ZNF..., OR...) form families, whose members
are mutated copies of one founder, and founders carry domains from a pool shared by all families,
a few of them common; some members carry a low-complexity stretch.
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
# The redundant mode.
FAMILY_MEAN = 6       # genes a family, geometric
MUTATION = 0.04       # of a member's residues, substituted
DOMAINS = 1500        # in the shared pool; drawn with weight 1/rank, so a few are common
DOMAIN_SPAN = (30, 250)
LOW_COMPLEXITY = 0.1  # of the members: a stretch of one or two residues
WINDOW = 6            # of the recurrence share


def human_length(rng):
    # Human protein lengths: median about 415 residues.
    return max(30, min(30000, int(rng.lognormvariate(math.log(415), 0.65))))


def redundant_sequences(genes, rng):
    pool = [rng.choices(AMINO, FREQ, k=rng.randint(*DOMAIN_SPAN)) for _ in range(DOMAINS)]
    weights = [1.0 / (k + 1) for k in range(DOMAINS)]
    sequence = {}
    founder = None
    for g in genes:
        if founder is None or rng.random() < 1.0 / FAMILY_MEAN:
            founder = rng.choices(AMINO, FREQ, k=human_length(rng))
            for domain in rng.choices(pool, weights, k=rng.randint(1, 3)):
                if len(domain) < len(founder):
                    at = rng.randrange(len(founder) - len(domain) + 1)
                    founder[at:at + len(domain)] = domain
        member = [rng.choices(AMINO, FREQ)[0] if rng.random() < MUTATION else r for r in founder]
        if rng.random() < LOW_COMPLEXITY:
            stretch = rng.choices(AMINO, FREQ, k=rng.randint(1, 2)) * rng.randint(5, 20)
            at = rng.randrange(len(member) + 1)
            member[at:at] = stretch
        sequence[g] = member
    return sequence


def recurrence_share(sequences):
    """The share of (protein, window) pairs whose window is also in another protein."""
    proteins_with = {}
    windows = []
    for s in sequences:
        own = {s[i:i + WINDOW] for i in range(len(s) - WINDOW + 1)}
        windows.append(own)
        for w in own:
            proteins_with[w] = proteins_with.get(w, 0) + 1
    pairs = sum(len(own) for own in windows)
    recurring = sum(1 for own in windows for w in own if proteins_with[w] > 1)
    return recurring / pairs if pairs else 0.0


def main():
    args = sys.argv[1:]
    redundant = bool(args) and args[0] == "--redundant"
    if redundant:
        args = args[1:]
    sqlite, out = args[0], args[1]
    wanted = int(args[2]) if len(args) > 2 else 0
    db = sqlite3.connect(sqlite)
    pairs = db.execute("SELECT DISTINCT gene_info.symbol, go.go_id FROM go JOIN gene_info "
                       "ON go._id = gene_info._id ORDER BY gene_info.symbol, go.go_id").fetchall()
    genes = sorted({g for g, _ in pairs})
    rng = random.Random(SEED)
    members = {}
    for g, t in pairs:
        members.setdefault(t, []).append(g)

    if redundant:
        sequence = redundant_sequences(genes, rng)
        length = {g: len(s) for g, s in sequence.items()}
    else:
        length = {g: human_length(rng) for g in genes}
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
    written = []
    with open(os.path.join(out, "proteins.fasta"), "w") as f:
        for g in genes:
            if g in chosen:
                s = "".join(sequence[g])
                written.append(s)
                f.write(">%s\n%s\n" % (g, "\n".join(s[i:i + 60] for i in range(0, len(s), 60))))
    with open(os.path.join(out, "categories.tab"), "w") as f:
        for g, t in pairs:
            if g in chosen:
                f.write("%s\t%s\n" % (g, t))
    print("%d genes, %d gene-term pairs, %.0f%% of (protein, %d-residue window) pairs recur in another protein"
          % (len(chosen), sum(1 for g, _ in pairs if g in chosen), 100 * recurrence_share(written), WINDOW))


if __name__ == "__main__":
    main()
