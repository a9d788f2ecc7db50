#!/usr/bin/env python3
"""Chains the four programs on real data and checks what must hold on any input.

Every count a program reports is recounted here from the files themselves, every motif is matched
against the sequences by a matcher of this script's own, and the Calvendo table and the Lumiquex
predictions are recomputed from the files.  A program that is not built yet is skipped by name.
Exit status: 0 all checks passed, 1 a check failed, 77 the real data is not there (set-up skipped).
"""
import argparse
import bisect
import math
import os
import re
import subprocess
import sys
import time

ROOTS = {"GO:0008150", "GO:0005575", "GO:0003674"}
AA = "ARNDCQEGHILKMFPSTWYV"
AA_ANY = (1 << 20) - 1
BASE_ANY = 15
BASES = {"T": 1, "U": 1, "C": 2, "G": 4, "A": 8}
MAX_ELEMENTS = 10000  # Lumiquex's element array
MAX_INSTANCES = 1000  # Calvendo's hits per protein
MINSIZE, MININF = 10, 4  # Tessorwind's defaults
# Tested against a few hundred proteins, real motifs keep q-values above the default 0.01.
MOTIF_Q = "0.5"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)
    return condition


def check_equal(actual, expected, what):
    return check(actual == expected, "%s: got %r, expected %r" % (what, actual, expected))


# ---------------------------------------------------------------- readers of the real files

def fasta_name(header):
    return re.split(r"[ |,;]", header[1:], maxsplit=1)[0]


def read_fasta(path):
    records = []
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith(">"):
                records.append([fasta_name(line), []])
            elif records and line:
                records[-1][1].append(line)
    return [(name, "".join(parts)) for name, parts in records]


def read_categories(path):
    with open(path) as f:
        return [tuple(line.rstrip("\n").split("\t")) for line in f if line.strip()]


def read_obo(path):
    """accession -> parent accessions, for every term the reader creates, in creation order."""
    parents = {}
    current = None
    with open(path) as f:
        for line in f:
            fields = line.rstrip("\n").split(" ")
            key = fields[0]
            value = fields[1] if len(fields) > 1 and fields[1] else None
            if key == "id:":
                current = None
                if value is not None:
                    parents.setdefault(value, [])
                    current = value
            elif key in ("is_a:", "part_of:") and current is not None and value is not None:
                parents.setdefault(value, [])
                parents[current].append(value)
    return parents


def read_blast(path):
    with open(path) as f:
        return [line.split()[:2] for line in f if not line.startswith("#")]


def read_noa(path):
    elements = []
    with open(path) as f:
        for line in f:
            tokens = line.split()
            if tokens and not tokens[0].startswith("$"):
                elements.append((tokens[0], tokens[2]))
    return elements


def read_se_rows(path):
    with open(path) as f:
        lines = f.read().split("\n")
    return lines[0], [tuple(line.split("\t")) for line in lines[1:] if line]


def read_pff(path):
    hits = []
    with open(path) as f:
        for line in f:
            fields = line.split()
            if fields:
                hits.append((fields[0], int(fields[1]), int(fields[2]), fields[3]))
    return hits


def read_table(path):
    with open(path) as f:
        return [line.rstrip("\n").split("\t") for line in f if line.strip()]


# ---------------------------------------------------------------- motifs

def parse_motif(text, nucleotide=False):
    """The masks of a motif expression; None when it is not well formed."""
    masks, i = [], 0
    while i < len(text):
        if text[i] == "[":
            end = text.find("]", i)
            if end < 0 or "[" in text[i + 1:end]:
                return None
            mask = 0
            for ch in text[i + 1:end]:
                mask |= letter_mask(ch, nucleotide)
            masks.append(mask)
            i = end + 1
        elif text[i] == "]":
            return None
        else:
            masks.append(letter_mask(text[i], nucleotide))
            i += 1
    return masks


def letter_mask(ch, nucleotide):
    if nucleotide:
        if ch == "." or ch == "N":
            return BASE_ANY
        return BASES.get(ch.upper(), 0)
    if ch in ".X":
        return AA_ANY
    if ch == "B":
        return letter_mask("N", False) | letter_mask("D", False)
    if ch == "Z":
        return letter_mask("Q", False) | letter_mask("E", False)
    return 1 << AA.index(ch) if ch in AA else 0


def render_aa(masks):
    out = []
    for mask in masks:
        if mask == AA_ANY:
            out.append(".")
            continue
        letters = [AA[b] for b in range(20) if mask >> b & 1]
        out.append("?" if not letters else letters[0] if len(letters) == 1 else "[" + "".join(letters) + "]")
    return "".join(out)


def motif_regex(masks, nucleotide=False):
    """A lookahead regex whose match starts are the windows that bear the motif.

    A residue matches a motif position when its mask is a subset of the position's mask; every
    character outside the alphabet reads as the all-bits mask, so only a wildcard matches it."""
    full = BASE_ANY if nucleotide else AA_ANY
    alphabet = "TUCGANtucga" if nucleotide else AA + "BZX"
    parts = []
    for mask in masks:
        if mask == full:
            parts.append(".")
            continue
        members = [ch for ch in alphabet if letter_mask(ch, nucleotide) & ~mask == 0 and ch != "."]
        parts.append("[" + re.escape("".join(members)) + "]" if members else "(?!)")
    return re.compile("(?=" + "".join(parts) + ")")


class Sequences:
    """Sequences joined by line feeds, which no motif position matches, so that one regex scan
    finds the windows of all of them."""

    def __init__(self, sequences):
        self.offsets, parts, at = [], [], 0
        for seq in sequences:
            self.offsets.append(at)
            parts.append(seq)
            at += len(seq) + 1
        self.text = "\n".join(parts)

    def starts(self, regex):
        """{sequence index: [window starts that bear the motif]}"""
        found = {}
        for m in regex.finditer(self.text):
            i = bisect.bisect_right(self.offsets, m.start()) - 1
            found.setdefault(i, []).append(m.start() - self.offsets[i])
        return found


COMPLEMENT = str.maketrans("ACGTUNacgtu", "TGCAANtgcaa")


def reverse_complement(seq):
    return seq.translate(COMPLEMENT)[::-1]


# ---------------------------------------------------------------- categories along the hierarchy

DIRECT, INHERITED, NEGATIVE, TRIMMED, REMOVED_POSITIVE, REMOVED_NEGATIVE = 2, 1, 0, -1, -2, -3
WORDS = {DIRECT: "TP", INHERITED: "TP", REMOVED_POSITIVE: "TP", NEGATIVE: "FP", REMOVED_NEGATIVE: "FP",
         TRIMMED: "UNKNOWN"}


class Ontology:
    """The categories of one protein set carried up the term hierarchy, and every protein's
    membership codes, worked out from the files by the rules the programs follow."""

    def __init__(self, parents, pairs, proteins):
        self.parents = parents
        names, seen = [], set()
        for _, category in pairs:
            if category not in ROOTS and category not in seen:
                seen.add(category)
                names.append(category)
        self.input_categories = names
        self.proteins = list(proteins)
        present = set(proteins)
        self.direct = {}
        for protein, category in pairs:
            if protein in present and category not in ROOTS:
                self.direct.setdefault(protein, set()).add(category)
        self._ancestors = {}
        # A term is disabled when no protein lies below it or a child holds as many proteins.
        counts = {}
        for categories in self.direct.values():
            reach = set()
            for category in categories:
                if category in parents:
                    reach |= self.ancestors_or_self(category)
            for term in reach:
                counts[term] = counts.get(term, 0) + 1
        disabled = {t for t in parents if counts.get(t, 0) <= 0}
        for term, ups in parents.items():
            for parent in ups:
                if counts.get(parent, 0) <= counts.get(term, 0):
                    disabled.add(parent)
        self.disabled = disabled - seen
        self.categories = names + [t for t in parents if t not in self.disabled and t not in seen]
        self.index = {c: i for i, c in enumerate(self.categories)}
        self.new_count = len(self.categories)

    def ancestors_or_self(self, term):
        found = self._ancestors.get(term)
        if found is None:
            found = {term}
            for parent in self.parents[term]:
                found |= self.ancestors_or_self(parent)
            self._ancestors[term] = found
        return found

    def codes(self):
        """{protein: [code per category]} after the reading, the expansion and the trimming."""
        # The terms strictly above each category's term, where a direct assignment trims it.
        above = [self.ancestors_or_self(c) - {c} if c in self.parents else set() for c in self.categories]
        codes = {}
        for protein in self.proteins:
            direct = self.direct.get(protein, set())
            if not direct:
                codes[protein] = [TRIMMED] * len(self.categories)
                continue
            row = [NEGATIVE] * len(self.categories)
            for category in direct:
                row[self.index[category]] = DIRECT
            terms = [d for d in direct if d in self.parents]
            for up in set().union(*(self.ancestors_or_self(t) for t in terms)):
                i = self.index.get(up)
                if i is not None and up not in self.disabled and row[i] == NEGATIVE:
                    row[i] = INHERITED
            trimming = {t for t in terms if t not in self.disabled}
            for i, ups in enumerate(above):
                if row[i] == NEGATIVE and not ups.isdisjoint(trimming):
                    row[i] = TRIMMED
            codes[protein] = row
        return codes


def glibc_rand(seed=1):
    """The C library's rand() of Debian's glibc; unseeded it starts as after srand(1)."""
    r = [seed]
    for i in range(1, 31):
        hi, lo = divmod(r[i - 1], 127773)
        word = 16807 * lo - 2836 * hi
        r.append(word + 2147483647 if word < 0 else word)
    r += r[:3]
    for i in range(34, 344):
        r.append((r[i - 31] + r[i - 3]) & 0xFFFFFFFF)
    r = r[-34:]
    while True:
        r.append((r[-31] + r[-3]) & 0xFFFFFFFF)
        del r[0]
        yield r[-1] >> 1


def remove_paralogs(codes, hits, ontology):
    """Takes one protein of each used hit out of the shared training sets; returns the used hits."""
    draws = glibc_rand()
    used = 0
    for q, s in hits:
        if q == s or q not in codes or s not in codes or q not in ontology.direct or s not in ontology.direct:
            continue
        used += 1
        a, b = codes[q], codes[s]
        for c in range(len(a)):
            if a[c] > 0 and b[c] > 0:
                if next(draws) % 2:
                    a[c] = REMOVED_POSITIVE
                else:
                    b[c] = REMOVED_POSITIVE
            if a[c] == NEGATIVE and b[c] == NEGATIVE:
                if next(draws) % 2:
                    a[c] = REMOVED_NEGATIVE
                else:
                    b[c] = REMOVED_NEGATIVE
    return used


def filter_small_categories(codes, ontology, minimum):
    """Empties the training sets of small categories; returns the two report lines."""
    rows = list(codes.values())
    before = after = 0
    for c in range(len(ontology.categories)):
        positives = sum(1 for row in rows if row[c] > 0)
        if positives:
            before += 1
        if positives < minimum:
            for row in rows:
                if row[c] > 0:
                    row[c] = REMOVED_POSITIVE
                elif row[c] == NEGATIVE:
                    row[c] = REMOVED_NEGATIVE
        else:
            after += 1
    proteins_before = sum(1 for p in codes if p in ontology.direct)
    proteins_after = sum(1 for row in rows if any(x > 0 for x in row))
    return ["Number of categories reduced from %d to %d." % (before, after),
            "Number of proteins in positive GSTD reduced from %d to %d." % (proteins_before, proteins_after)]


# ---------------------------------------------------------------- running the programs

def run(exe, args, work, name):
    start = time.time()
    result = subprocess.run([exe] + args, cwd=work, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    console = result.stdout.decode("utf-8", "replace")
    with open(os.path.join(work, name + ".console"), "w") as f:
        f.write(console)
    print("%s: exit %d after %.1f s" % (name, result.returncode, time.time() - start), flush=True)
    check_equal(result.returncode, 0, name + " exit status")
    lines = console.split("\n")
    check("Job finished successfully." in lines, name + " did not finish (see %s.console)" % name)
    for line in lines:
        if line.startswith("ERROR") or "Unexpected EOL" in line or "Expected EOL not found" in line:
            check(False, "%s printed %r" % (name, line))
    return lines


def number_before(lines, suffix, name, what):
    """The integer that starts the first line ending with suffix."""
    for line in lines:
        if line.endswith(suffix) and line[:-len(suffix)].lstrip("-").isdigit():
            return int(line[:-len(suffix)])
    check(False, "%s printed no line ending with %r (%s)" % (name, suffix, what))
    return None


def number_after(lines, prefix, name):
    for line in lines:
        if line.startswith(prefix):
            return int(line[len(prefix):].split()[0].rstrip("."))
    check(False, "%s printed no line starting with %r" % (name, prefix))
    return None


def report_count(lines, suffix, expected, name, what):
    value = number_before(lines, suffix, name, what)
    if value is not None:
        check_equal(value, expected, "%s: %s" % (name, what))


# ---------------------------------------------------------------- the chain

class Inputs:
    def __init__(self, data):
        self.data = data
        self.path = lambda name: os.path.join(data, name)
        self.category = open(self.path("only_category")).read().strip()
        self.kinases = open(self.path("subset_category")).read().strip()
        self.subset = read_fasta(self.path("subset.fasta"))
        self.proteome = read_fasta(self.path("proteome.fasta"))
        self.utr5 = read_fasta(self.path("utr5.fasta"))
        self.utr3 = read_fasta(self.path("utr3.fasta"))
        self.pairs = read_categories(self.path("categories.tab"))
        self.parents = read_obo(self.path("gene_ontology.obo"))
        self.hits = read_blast(self.path("subset.blast"))
        self.pff = read_pff(self.path("subset.pff"))
        distinct = {c for _, c in self.pairs if c not in ROOTS}
        print("Real data: %d proteins (subset %d), %d 5' and %d 3' flanks, %d GO terms, %d category lines "
              "(%d categories), %d BLAST hits, %d pff lines (%d with profile columns)" % (
                  len(self.proteome), len(self.subset), len(self.utr5), len(self.utr3), len(self.parents),
                  len(self.pairs), len(distinct), len(self.hits), len(self.pff),
                  sum(1 for line in open(self.path("subset.pff")) if len(line.split()) > 4)), flush=True)


def check_hierarchy_lines(lines, name, inputs, ontology, blast):
    """Checks the hierarchy, category and paralog lines; returns the codes after the paralogs."""
    report_count(lines, " terms were read.", len(inputs.parents), name, "terms")
    report_count(lines, " categories were read.", len(ontology.input_categories), name, "categories")
    check_equal(number_after(lines, "New number of categories: ", name), ontology.new_count,
                name + ": categories after the expansion")
    codes = ontology.codes()
    if blast:
        used = remove_paralogs(codes, inputs.hits, ontology)
        report_count(lines, " paralogs were recognized.", used, name, "paralogs")
        check("WARNING: Unexpected end of file." not in lines, name + ": the BLAST file was not read to its end")
    return codes


def tessorwind_step(exe, inputs, work, name, only, blast, q):
    """Discovery for one category, or for all of them when only is empty."""
    out = os.path.join(work, name)
    lines = run(exe, ["-fasta", inputs.path("subset.fasta"), "-cat", inputs.path("categories.tab"),
                      "-obo", inputs.path("gene_ontology.obo")]
                + (["-blast", inputs.path("subset.blast")] if blast else []) + (["-only", only] if only else [])
                + (["-q", q] if q else []) + ["-out", out], work, name)
    proteins = [(n, s) for n, s in inputs.subset if "*" not in s[:30000]]
    report_count(lines, " sequences were read.", len(proteins), name, "proteins")
    report_count(lines, " sequences belonged to pseudogenes and were ignored.",
                 len(inputs.subset) - len(proteins), name, "pseudogenes")
    ontology = Ontology(inputs.parents, inputs.pairs, [n for n, _ in proteins])
    codes = check_hierarchy_lines(lines, name, inputs, ontology, blast)
    for line in filter_small_categories(codes, ontology, MINSIZE):
        check(line in lines, "%s did not print %r" % (name, line))

    with open(out + ".motifs.noa") as f:
        noa_lines = f.read().split("\n")
    check_equal(noa_lines[0], "$SequenceElementType (class=java.lang.String)", "NOA header")
    check_equal(noa_lines[-1], "", "NOA file ends with a line feed")
    motifs = []
    for line in noa_lines[1:-1]:
        if check(line.endswith(" = PMOTIF"), "NOA line %r" % line):
            motifs.append(line[:-len(" = PMOTIF")])
    table = read_table(out + ".motifs.tab") or [[]]
    check_equal(table[0], ["MOTIF", "CATEGORY", "P-VALUE", "Q-VALUE", "TABLE"], "motif table header")
    check_equal([row[0] for row in table[1:]], motifs, "motifs of the motif table against the NOA file")
    wrong = [row for row in table[1:] if row[1] not in ontology.index or only and row[1] != only]
    check(not wrong, "motif table rows of categories not asked for: %r" % wrong[:3])
    table = [table[0]] + [row for row in table[1:] if row not in wrong]
    p_values = [float(row[2]) for row in table[1:]]
    check(p_values == sorted(p_values), "motif table p-values are not ascending")
    # q = tests * p / rank: one number of tests for every row, and the last row inside the cut.
    tests = [float(row[3]) * rank / float(row[2]) for rank, row in enumerate(table[1:], 1)]
    check(all(math.isclose(t, tests[0], rel_tol=3e-5) for t in tests),
          "%s: q-values imply different numbers of tests: %r" % (name, sorted(set(round(t) for t in tests))[:5]))
    check(not tests or float(table[-1][3]) <= float(q or "0.01"), name + ": the last motif reported is past the cut")
    added = {line.split(" ", 1)[0] for line in lines if " was added to the list (p=" in line}
    check(set(motifs) <= added, "a reported motif was never added to the list")
    for motif in motifs:
        masks = parse_motif(motif)
        check(masks is not None and render_aa(masks) == motif and 2 <= len(masks) <= 8
              and masks[0] != AA_ANY and masks[-1] != AA_ANY
              and sum(1 for m in masks if m != AA_ANY) >= MININF, "motif %r does not read back to its masks" % motif)

    expected = ["$Protein\tMethod\tMotif\tStatus"] + ["%s\tTessorwind\tNULL\tT" % n for n, _ in proteins]
    joined = Sequences(s for _, s in proteins)
    tables_right = True
    for row in table[1:]:
        motif = row[0]
        carriers = joined.starts(motif_regex(parse_motif(motif)))
        expected += ["%s\tTessorwind\t%s\tT" % (proteins[i][0], motif) for i in sorted(carriers)]
        t = [0, 0, 0, 0]  # neither, member only, motif only, both
        column = ontology.index[row[1]]
        for i, (protein, _) in enumerate(proteins):
            code = codes[protein][column]
            if code >= 0:
                t[2 * (i in carriers) + (code > 0)] += 1
        cells = "/".join(map(str, t))
        p = cumhyper(t[3], t[2] + t[3], t[1] + t[3], sum(t)) if t[3] else 1.0
        if tables_right:  # the first wrong row tells enough
            tables_right = check(row[4] == cells and math.isclose(float(row[2]), p, rel_tol=2e-5),
                                 "motif table row %r: expected p %g and table %s" % (row, p, cells))
    with open(out + ".se") as f:
        actual = f.read().split("\n")
    check_equal(actual[-1], "", "Tessorwind SE file ends with a line feed")
    compare_lines(actual[:-1], expected, "Tessorwind SE file")
    print("%s: %d motifs reported (of about %d tests), %d SE rows" % (
        name, len(motifs), round(tests[0]) if tests else 0, len(expected) - 1), flush=True)
    return out


def compare_lines(actual, expected, what):
    if actual == expected:
        return
    for i, (a, e) in enumerate(zip(actual, expected)):
        if a != e:
            check(False, "%s line %d: got %r, expected %r" % (what, i + 1, a, e))
            return
    check(False, "%s: %d lines, expected %d" % (what, len(actual), len(expected)))


NUCLEOTIDE_MOTIFS = [("AGGAGG", "5'MOTIF"), ("TTTTT", "3'MOTIF")]


def brastowel_step(exe, inputs, work, noa_files):
    name = "brastowel"
    noa = os.path.join(work, "bw_input.noa")
    with open(noa, "w") as g:
        for path in noa_files:  # the header of each file stands in the middle too
            with open(path) as f:
                g.write(f.read())
        # A Shine-Dalgarno core and a T run: real signals in bacterial flanks, searched on both strands.
        g.writelines("%s = %s\n" % m for m in NUCLEOTIDE_MOTIFS)
    out = os.path.join(work, "bw")
    lines = run(exe, ["-protein", inputs.path("proteome.fasta"), "-5utr", inputs.path("utr5.fasta"),
                      "-3utr", inputs.path("utr3.fasta"), "-noa", noa, "-out", out], work, name)
    sequences = ([(n, s, 3) for n, s in inputs.proteome] + [(n, s, 1) for n, s in inputs.utr5]
                 + [(n, s, 2) for n, s in inputs.utr3])
    report_count(lines, " sequences were read.", len(sequences), name, "sequences")
    sequences += [(n, reverse_complement(s), 1) for n, s in inputs.utr5]
    check_equal(number_after(lines, "There are ", name), len(sequences), name + ": sequences with reverse complements")
    elements = read_noa(noa)
    report_count(lines, " elements were read.", len(elements), name, "elements")
    for line in lines:
        check(not line.startswith("WARNING"), "%s printed %r" % (name, line))

    kinds = {"5'MOTIF": 1, "3'MOTIF": 2, "PMOTIF": 3}
    expected = ["$Gene\tMethod\tMotif\tStatus"] + ["%s\tBrastowel\tNULL\tT" % s[0] for s in sequences]
    joined = Sequences(s for _, s, _ in sequences)
    for motif, word in elements:
        kind = kinds[word]
        carriers = joined.starts(motif_regex(parse_motif(motif, kind != 3), kind != 3))
        expected += ["%s\t%s\t%s\tT" % (sequences[i][0], word, motif) for i in sorted(carriers)
                     if sequences[i][2] == kind]
    with open(out + ".se") as f:
        actual = f.read().split("\n")
    check_equal(actual[-1], "", "Brastowel SE file ends with a line feed")
    compare_lines(actual[:-1], expected, "Brastowel SE file")
    print("brastowel: %d SE rows" % (len(expected) - 1), flush=True)
    return out


def se_contents(path):
    """Proteins and elements in reading order, and each protein's set of elements."""
    _, rows = read_se_rows(path)
    proteins, elements, carried = [], [], {}
    known = set()
    for row in rows:
        if row[0][0] in "#$" or row[3] != "T":
            continue
        if row[2] not in known:
            if len(elements) == MAX_ELEMENTS:
                break
            known.add(row[2])
            elements.append(row[2])
    for row in rows:
        if row[0][0] in "#$" or row[3] != "T" or row[2] not in known:
            continue
        if row[0] not in carried:
            carried[row[0]] = set()
            proteins.append(row[0])
        carried[row[0]].add(row[2])
    return proteins, elements, carried


def check_se_read(lines, name, se):
    proteins, elements, _ = se
    report_count(lines, " elements are expected.", len(elements), name, "elements expected")
    line = "%d proteins and %d elements were read." % (len(proteins), len(elements))
    check(line in lines, "%s did not print %r" % (name, line))


def read_classifiers(path):
    """[(category, cutoff, [(element, L(C|E), L(C|E'), table)])] as the classifier file holds them."""
    blocks = []
    with open(path) as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if not fields[0] or fields[0].startswith("$"):
                continue
            if fields[0].startswith(">"):
                blocks.append([fields[0][1:], None, []])
            elif fields[0].startswith("#Cutoff: "):
                blocks[-1][1] = float(fields[0][len("#Cutoff: "):])
            else:
                blocks[-1][2].append((fields[0], float(fields[3]), float(fields[4]), fields[5]))
    return blocks


def expected_predictions(blocks, se, status):
    """The apply run's rows (protein, category, status, likelihood) and the rows too close to call."""
    proteins, elements, carried = se
    rows, borderline = [], set()
    order = {e: i for i, e in enumerate(elements)}
    for category, cutoff, records in blocks:
        if cutoff is None or cutoff < 0:
            continue
        ratios = {}
        for element, with_e, without_e, _ in records:
            if element in order:
                ratios[element] = (with_e, without_e)
        for protein in proteins:
            likelihood = 1.0
            for element in sorted(ratios, key=order.get):
                likelihood *= ratios[element][0] if element in carried[protein] else ratios[element][1]
            if math.isclose(likelihood, cutoff, rel_tol=1e-9):
                borderline.add((protein, category))
            elif likelihood >= cutoff:
                rows.append((protein, category, status(protein, category), likelihood))
    return rows, borderline


def compare_predictions(path, expected, borderline, what):
    table = read_table(path)
    if not check(table, what + ": the prediction table is empty"):
        return 0
    check_equal(table[0], ["$PROTEIN", "CATEGORY", "STATUS", "LIKELIIHOOD", "PRECISION", "P-VALUE"],
                what + " header")
    actual = [row for row in table[1:] if (row[0], row[1]) not in borderline]
    expected_rows = [r for r in expected if (r[0], r[1]) not in borderline]
    check_equal(len(actual), len(expected_rows), what + ": number of predictions")
    for row, exp in zip(actual, expected_rows):
        same = (row[:3] == list(exp[:3]) and row[4] == "NA" and len(row) == 5
                and math.isclose(float(row[3]), exp[3], rel_tol=1e-5))
        if not check(same, "%s: got %r, expected %r" % (what, row, exp)):
            break
    return len(actual)


def lumiquex_training(exe, inputs, work, name, se_path):
    """Trains on one SE file and checks the reports; returns the classifiers, the SE contents
    and the hierarchy model."""
    out = os.path.join(work, name)
    se = se_contents(se_path)
    lines = run(exe, ["-se", se_path, "-cat", inputs.path("categories.tab"), "-obo", inputs.path("gene_ontology.obo"),
                      "-blast", inputs.path("subset.blast"), "-only", inputs.category, "-out", out], work, name)
    check_se_read(lines, name, se)
    ontology = Ontology(inputs.parents, inputs.pairs, se[0])
    codes = check_hierarchy_lines(lines, name, inputs, ontology, True)

    with open(out + ".all.tab") as f:
        blocks = f.read().split("\n>")[1:]
    ranking = {}
    for block in blocks:
        rows = [line.split("\t") for line in block.split("\n")[1:] if line]
        category = block.split("\n")[0]
        ranking[category] = rows
        column = ontology.index[category]
        check_equal(sorted(r[0] for r in rows), sorted(se[0]), name + ": likelihood table proteins of " + category)
        wrong = [r for r in rows if r[1:3] != [WORDS[codes[r[0]][column]], "+" if codes[r[0]][column] >= 0 else "-"]
                 or r[3] != r[4]]
        check(not wrong, "%s: likelihood table of %s: rows %r" % (name, category, wrong[:3]))
    # The predictions run down the ranking to the cut protein, a positive.
    predictions = read_table(out + ".predictions.tab")[1:]
    for category, rows in ranking.items():
        mine = [r[:4] for r in predictions if r[1] == category]
        check_equal(mine, [[r[0], category, r[1], r[3]] for r in rows[:len(mine)]],
                    name + ": predictions against the ranking of " + category)
        check(not mine or mine[-1][2] == "TP", name + ": the cut protein is not a positive")
    classifiers = read_classifiers(out + ".classifiers.tab")
    check({b[0] for b in classifiers} <= {inputs.category}, name + ": a classifier for a category not asked for")
    for category, _, records in classifiers:
        column = ontology.index[category]
        for element, _, _, cells in records:
            t = [0, 0, 0, 0]  # C'E', C'E, CE', CE
            for protein in se[0]:
                code = codes[protein][column]
                if code >= 0:
                    t[2 * (code > 0) + (element in se[2][protein])] += 1
            if not check(cells == "/".join(map(str, t)),
                         "%s: classifier %s element %s: table %s, expected %r" % (name, category, element, cells, t)):
                break
    if classifiers:
        print("%s: %d classifier elements, cutoff %s, %d predictions" % (
            name, len(classifiers[0][2]), classifiers[0][1], len(predictions)), flush=True)
    else:  # real data need not give one; the apply runs then predict nothing
        print("%s: NOTE: training gave no classifier for %s" % (name, inputs.category), flush=True)
    return classifiers, se, ontology


def lumiquex_steps(exe, inputs, work, tw_out, bw_out):
    name = "lumiquex"
    out = os.path.join(work, name)
    classifiers, se, ontology = lumiquex_training(exe, inputs, work, name, tw_out + ".se")

    # Applied back to the SE file it was trained on, with the categories for the status words.
    lines = run(exe, ["-se", tw_out + ".se", "-cat", inputs.path("categories.tab"),
                      "-obo", inputs.path("gene_ontology.obo"), "-class", out + ".classifiers.tab",
                      "-out", out + "_back"], work, name + "_back")
    check_se_read(lines, name + "_back", se)
    before = ontology.codes()
    rows, borderline = expected_predictions(classifiers, se,
                                            lambda p, c: WORDS[before[p][ontology.index[c]]] if c in ontology.index
                                            else "UNKNOWN")
    n = compare_predictions(out + "_back.predictions.tab", rows, borderline, "predictions on the training set")
    print("%s_back: %d predictions" % (name, n), flush=True)

    if bw_out:
        # Applied to the whole proteome that Brastowel scanned, without categories.
        bw = se_contents(bw_out + ".se")
        lines = run(exe, ["-se", bw_out + ".se", "-class", out + ".classifiers.tab", "-out", out + "_proteome"],
                    work, name + "_proteome")
        check_se_read(lines, name + "_proteome", bw)
        rows, borderline = expected_predictions(classifiers, bw, lambda p, c: "UNKNOWN")
        n = compare_predictions(out + "_proteome.predictions.tab", rows, borderline,
                                "predictions on the proteome")
        print("%s_proteome: %d predictions" % (name, n), flush=True)
        # Trained on the proteome scan itself: reverse complements, flank motifs, every protein.
        lumiquex_training(exe, inputs, work, name + "_proteome_training", bw_out + ".se")


def log_choose(a, b):
    return math.lgamma(a + 1) - math.lgamma(b + 1) - math.lgamma(a - b + 1)


def cumhyper(k, K, n, N):
    """Upper tail P(X >= k) of the hypergeometric distribution, for arguments inside its support."""
    top = min(K, n)
    if k > top:
        return 0.0
    logs = [log_choose(K, j) + log_choose(N - K, n - j) - log_choose(N, n) for j in range(k, top + 1)]
    peak = max(logs)
    return math.exp(peak) * math.fsum(math.exp(x - peak) for x in logs)


def overlap_table(motifs, proteins, patterns, hits_of):
    """Every (motif, pattern, P, counts) with P below the cutoff, and {pair: counts} of the pairs
    whose line cannot be foreseen: P at the cutoff, or counts outside the distribution's support.

    hits_of: {protein index: [(first, last, pattern)]}, positions from 0."""
    rows, borderline = [], {}
    cutoff = (0.005 / len(motifs)) / len(patterns) if motifs and patterns else 0
    joined = Sequences(s for _, s in proteins)
    for motif in motifs:
        masks = parse_motif(motif)
        m = len(masks)
        bearing = joined.starts(motif_regex(masks))
        n_windows = sum(max(0, len(s) - m + 1) for _, s in proteins)
        bearing_total = sum(len(v) for v in bearing.values())
        n, k = {}, {}
        for i, hits in hits_of.items():
            windows = len(proteins[i][1]) - m + 1
            starts = bearing.get(i, [])
            for first, last, pattern in hits:
                lo, hi = max(0, first - m + 1), min(windows - 1, last)
                if lo > hi:
                    continue
                n[pattern] = n.get(pattern, 0) + hi - lo + 1
                k[pattern] = k.get(pattern, 0) + bisect.bisect_right(starts, hi) - bisect.bisect_left(starts, lo)
        for pattern in patterns:
            nn, kk = n.get(pattern, 0), k.get(pattern, 0)
            if kk == 0:
                continue  # the whole distribution: P is 1
            counts = "%d/%d/%d/%d" % (n_windows, nn, bearing_total, kk)
            if nn > n_windows or kk > bearing_total:
                borderline[motif, pattern] = counts
                continue
            p = cumhyper(kk, nn, bearing_total, n_windows)
            if math.isclose(p, cutoff, rel_tol=1e-6):
                borderline[motif, pattern] = counts
            elif p <= cutoff:
                rows.append((motif, pattern, p, counts))
    return rows, borderline


def compare_overlaps(path, expected, borderline, what):
    table = read_table(path)
    odd = [row for row in table if (row[0], row[1]) in borderline]
    check(all(row[3] == borderline[row[0], row[1]] for row in odd), what + ": counts of %r" % odd[:3])
    actual = [row for row in table if (row[0], row[1]) not in borderline]
    check_equal(len(actual), len(expected), what + ": number of motif-pattern pairs")
    for row, exp in zip(actual, expected):
        same = (row[0], row[1], row[3]) == (exp[0], exp[1], exp[3]) and (
            math.isclose(float(row[2]), exp[2], rel_tol=1e-4, abs_tol=1e-300))
        if not check(same, "%s: got %r, expected %r" % (what, row, exp)):
            break
    return len(actual)


def calvendo_steps(exe, inputs, work, tw_noa):
    name = "calvendo"
    motifs = []
    for motif, _ in read_noa(tw_noa):
        if motif not in motifs:
            motifs.append(motif)
    proteins = inputs.subset
    for with_pff in (True, False):
        step = name + ("_pff" if with_pff else "_motifs")
        out = os.path.join(work, "cv_pff" if with_pff else "cv_motifs")
        args = ["-fasta", inputs.path("subset.fasta"), "-noa", tw_noa]
        if with_pff:
            args += ["-prosite", inputs.path("subset.pff")]
        lines = run(exe, args + ["-out", out], work, step)
        report_count(lines, " sequences were read.", len(proteins), step, "sequences")
        report_count(lines, " elements were read.", len(motifs), step, "distinct motifs")
        hits_of = {}
        too_many = []
        if with_pff:
            index = {n: i for i, (n, _) in enumerate(proteins)}
            patterns = []
            for protein, first, last, pattern in inputs.pff:
                if protein in index:
                    if pattern not in patterns:
                        patterns.append(pattern)
                    hits_of.setdefault(index[protein], []).append((first - 1, last - 1, pattern))
            check_equal(sum(len(h) for h in hits_of.values()), len(inputs.pff), "pff lines naming subset proteins")
            report_count(lines, " PROSITE patterns were read.", len(patterns), step, "patterns")
            rows, borderline = overlap_table(motifs, proteins, patterns, hits_of)
            n = compare_overlaps(out + ".txt", rows, borderline, "Calvendo table with the pff file")
        else:
            report_count(lines, " PROSITE patterns were created from input motifs.", len(motifs), step, "patterns")
            joined = Sequences(s for _, s in proteins)
            for motif in motifs:
                masks = parse_motif(motif)
                bearing = joined.starts(motif_regex(masks))
                for i in sorted(bearing):
                    held = hits_of.setdefault(i, [])
                    for start in bearing[i]:
                        if len(held) == MAX_INSTANCES:
                            too_many.append("WARNING: %s has too many motif instances." % proteins[i][0])
                            break
                        held.append((start, start + len(masks) - 1, motif))
            rows, borderline = overlap_table(motifs, proteins, motifs, hits_of)
            n = compare_overlaps(out + ".txt", rows, borderline, "Calvendo table with motif patterns")
        # The only warnings due are those of proteins whose instance list is full.
        compare_lines([line for line in lines if line.startswith("WARNING") or line.endswith(" was not found.")],
                      too_many, step + " warnings")
        print("%s: %d motif-pattern pairs; %d pairs outside the support or at the cutoff left out"
              % (step, n, len(borderline)), flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", required=True)
    parser.add_argument("--work", required=True)
    for program in ("tessorwind", "brastowel", "lumiquex", "calvendo"):
        parser.add_argument("--" + program, default="")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.data, "..", "ready")):
        print("SKIP: the real data was not prepared (see the realdata_setup test).")
        return 77
    os.makedirs(args.work, exist_ok=True)
    inputs = Inputs(args.data)
    started = time.time()

    def available(program):
        exe = getattr(args, program)
        if exe and os.path.exists(exe):
            return exe
        print("SKIP: %s is not built yet; its steps are left out." % program, flush=True)
        return None

    tw_out = bw_out = None
    if available("tessorwind"):
        # Membrane proteins with paralogs removed: hydrophobic motifs, for the classifier.
        tw_out = tessorwind_step(args.tessorwind, inputs, args.work, "tessorwind", inputs.category, True,
                                 MOTIF_Q)
        tessorwind_step(args.tessorwind, inputs, args.work, "tessorwind_all", "", True, MOTIF_Q)
        # The kinases are one paralog family, so they keep their motifs only without BLAST:
        # catalytic-loop motifs that overlap the PROSITE kinase hits.
        kinase_out = tessorwind_step(args.tessorwind, inputs, args.work, "tessorwind_kinases", inputs.kinases,
                                     False, None)
    if tw_out and available("brastowel"):
        bw_out = brastowel_step(args.brastowel, inputs, args.work,
                                [tw_out + ".motifs.noa", kinase_out + ".motifs.noa"])
    if tw_out and available("lumiquex"):
        lumiquex_steps(args.lumiquex, inputs, args.work, tw_out, bw_out)
    if tw_out and available("calvendo"):
        calvendo_steps(args.calvendo, inputs, args.work, kinase_out + ".motifs.noa")
    print("Chain took %.1f s; %d check(s) failed." % (time.time() - started, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
