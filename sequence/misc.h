// Residue masks of amino acids and nucleotides, their complements, element types and sequence kinds.
#pragma once

#include "common/misc.h"

constexpr residue_mask aa_mask_any = 0xFFFFF;  // X, '.', the motif wildcard
constexpr residue_mask aa_mask_asx = 12;       // B: N or D
constexpr residue_mask aa_mask_glx = 96;       // Z: Q or E
constexpr residue_mask base_mask_any = 15;     // N, '.'

// Element types of a NOA element; also the kinds of sequence their motifs are searched in.
constexpr unsigned char element_other = 0;
constexpr unsigned char element_5motif = 1;
constexpr unsigned char element_3motif = 2;
constexpr unsigned char element_pmotif = 3;
constexpr unsigned char sequence_5utr = 1;
constexpr unsigned char sequence_3utr = 2;
constexpr unsigned char sequence_protein = 3;

extern const char lcl_aa_templates[21];  // "ARNDCQEGHILKMFPSTWYV": letter of bit i

// Mask of an amino-acid letter, 0 for any other character (no message).
residue_mask code_aa(char c);
// As code_aa, but an unknown character prints "WARNING: Amino acid c was not recognized.".
residue_mask get_aa_id(char c);
// Nucleotide mask; an unknown character prints "WARNING: Nucleotide c was not recognized.".
residue_mask get_base_id(char c);
// Reverses the four nucleotide bits (A<->T, C<->G); higher bits dropped.
residue_mask complement_base(residue_mask mask);

// Element type code of a NOA type word; any other word is element_other.
unsigned char get_element_type(const std::string& word);
