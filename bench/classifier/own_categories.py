#!/usr/bin/env python3
"""Writes a Lumiquex training input in which every protein is its own category.

Usage: own_categories.py OUT_PREFIX [PROTEINS] [ELEMENTS] [SEED]
Writes OUT_PREFIX.se and OUT_PREFIX.tab. Every protein carries the element NULL, as the SE
writers give it; the other elements have carrier counts log-uniform from 5 to 1000, about as
dense as Brastowel's motifs on H37Rv (some 90 elements a protein on average at 20000 proteins).
"""
import math
import random
import sys


def main():
    prefix = sys.argv[1]
    proteins = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
    elements = int(sys.argv[3]) if len(sys.argv) > 3 else 10000
    gen = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    rows = [[] for _ in range(proteins)]
    for p in range(proteins):
        rows[p].append("NULL")
    low, high = math.log(5), math.log(min(1000, proteins))
    for e in range(1, elements):
        carriers = int(math.exp(low + gen.random() * (high - low)))
        for p in gen.sample(range(proteins), carriers):
            rows[p].append("M%d" % e)
    with open(prefix + ".se", "w") as se:
        se.write("$Gene\tMethod\tMotif\tStatus\n")
        for p, names in enumerate(rows):
            se.writelines("P%d\tBrastowel\t%s\tT\n" % (p, name) for name in names)
    with open(prefix + ".tab", "w") as tab:
        tab.writelines("P%d\tCAT%d\n" % (p, p) for p in range(proteins))


if __name__ == "__main__":
    main()
