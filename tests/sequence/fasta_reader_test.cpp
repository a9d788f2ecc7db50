// The one FASTA loop under both rules: Tessorwind's proteins (pseudogenes dropped, 30000
// residues) and the sequences of Brastowel and Calvendo (a kind per file, a limit per program).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/open_read.h"
#include "common/records.h"
#include "discovery/open_FASTA.h"
#include "discovery/read_fasta.h"
#include "sequence/misc.h"
#include "sequence/open_read.h"
#include "sequence/read_fasta.h"
#include "support/test_support.h"

namespace {

// The kind of a step read with Tessorwind's reader instead of the sequence reader.
constexpr int tessorwind_proteins = 0;

// kind tessorwind_proteins sends the text to tessorwind::read_FASTA, and any other value sends it
// to read_FASTA with that kind.
struct read_step {
  int kind;  // tessorwind_proteins, or the sequence kind the file is read as
  std::string text;
};

// All steps of a case fill the same two arrays, so a later step sees what earlier ones left, which
// the append and full-array cases rely on.
struct fasta_case {
  const char* label;
  std::vector<read_step> steps;  // read one after the other into one array
  int limit;                     // the sequence reader's residue limit
  std::string records;           // every record as "name:residues", each followed by a blank
  std::string console;           // of all steps
  int count;                     // returned by the last step
};

// A residue as its letter: 'X' and 'N' for the wildcards, '?' for a mask no letter reads as.
char letter_of(residue_mask mask, bool amino_acids) {
  // The table is indexed by the mask itself, so masks from 16 up, which would run past its 16
  // letters, give '?'.
  if (!amino_acids) {
    const char bases[] = "?TC?G???A??????N";
    return mask < 16 ? bases[mask] : '?';
  }
  // The wildcards are checked first because they have several bits set and would not match any
  // single-bit mask below.
  if (mask == aa_mask_any) return 'X';
  if (mask == aa_mask_asx) return 'B';
  if (mask == aa_mask_glx) return 'Z';
  // A mask with one bit set prints the letter of lcl_aa_templates at that bit's position; any
  // other combination falls through to '?'.
  for (int i = 0; i < 20; ++i)
    if (mask == residue_mask(1) << i) return lcl_aa_templates[i];
  return '?';
}

template <class R>
std::string layout(const R& record, bool amino_acids) {
  // A length that disagrees with the stored residues fails here and names the record.
  EXPECT_EQ(record.length, static_cast<int>(record.residues.size())) << record.name;
  std::string text = record.name + ":";
  for (residue_mask mask : record.residues) text += letter_of(mask, amino_acids);
  // Every record, even one with no residues, ends with a blank, so an empty record lays out as ":"
  // plus a blank.
  return text + " ";
}

struct outcome {
  std::string records;
  std::string console;
  int count = 0;
};

// Each step reads its own stream, so a file without a final line feed ends where its text ends.
outcome run(const fasta_case& c) {
  outcome o;
  records<tessorwind::s_protein> proteins;
  records<s_sequence> sequences;
  cout_capture capture;
  for (const read_step& step : c.steps) {
    std::istringstream in(step.text);
    // Only records added by this step are checked for the kind they were read as.
    const std::size_t before = sequences.size();
    if (step.kind == tessorwind_proteins) {
      // count is overwritten by each step, so only the last step's return is compared; it equals
      // every record held, not just this file's.
      o.count = tessorwind::read_FASTA(in, proteins);
      EXPECT_EQ(o.count, static_cast<int>(proteins.size())) << c.label;
    } else {
      o.count = read_FASTA(in, sequences, step.kind, c.limit);
      EXPECT_EQ(o.count, static_cast<int>(sequences.size())) << c.label;
      for (std::size_t i = before; i < sequences.size(); ++i) EXPECT_EQ(sequences[i]->kind, step.kind) << c.label;
    }
  }
  o.console = capture.text();
  for (const tessorwind::s_protein* p : proteins) o.records += layout(*p, true);
  // A sequence lays out as amino acids only when its kind is sequence_protein; every other kind
  // lays out as bases.
  for (const s_sequence* s : sequences) o.records += layout(*s, s->kind == sequence_protein);
  return o;
}

// n records "<prefix><i>" of one residue 'A', as a file and as their layout.
struct many {
  std::string text;
  std::string records;
};
// Builds n one-residue records named prefix0 to prefix(n-1), together with the layout the reader
// should produce for them.
many many_records(const std::string& prefix, int n) {
  many m;
  for (int i = 0; i < n; ++i) {
    m.text += ">" + prefix + std::to_string(i) + "\nA\n";
    m.records += prefix + std::to_string(i) + ":A ";
  }
  return m;
}

// Under Tessorwind's reader a name stops at the first blank, bar, comma or semicolon but not at a
// tab. Text before the first header is skipped. A record with a star among its residues is
// dropped, each illegal character warns once and reads as X, and the pseudogene count is always
// printed. Under the sequence reader empty records and empty names are kept, each illegal letter
// warns twice, and illegal nucleotides read as N.
TEST(FastaReader, BothRules) {
  const int t = tessorwind_proteins;
  // Tessorwind's reader prints this count even when it is zero, so every one of its cases expects
  // at least this line.
  const std::string none = "0 sequences belonged to pseudogenes and were ignored.\n";
  const std::string illegal = " contains illegal characters. Illegal characters will be treated as X.\n";
  const std::string full = "WARNING: More than 100000 sequences were found. The rest of the file will be ignored.\n";
  const std::string p1_long = "WARNING: p1 is too long. Sequence will be shortened to 30000 characters.\n";
  const std::string s_long = "WARNING: s is too long. Sequence will be shortened to 5 characters.\n";
  // One record more than the array holds, so the last one must be refused with the "More than
  // 100000" warning.
  const many proteins = many_records("p", max_records + 1);
  const many sequences = many_records("s", max_records + 1);
  // The full-array cases expect exactly this many records laid out and returned; the pseudogene
  // case frees its slot so the count still reaches it.
  const int kept = max_records;  // records a full array holds
  // clang-format off
  const std::vector<fasta_case> cases = {
      // Tessorwind's rule.
      {"names end at blank, bar, comma or semicolon, not at tab",
       {{t, ">sp|P69905|HBA_HUMAN Hemoglobin\nVLSP\nAK\n>a,b\nB\n>c;d\nZ.\n>e\tf g\nX\n> blank\nW\n"}}, 0,
       "sp:VLSPAK a:B c:ZX e\tf:X :W ", none, 5},
      {"lines before the first header and empty lines", {{t, "AC1*\n\n>p1\n\nAC\n\nDE\n"}}, 0, "p1:ACDE ", none, 1},
      {"pseudogenes free their slot; a star in the header is a name", {{t, ">p1\nAC*\n>p2*\nAC\n>p3\n*\n>p4\n"}}, 0,
       "p2*:AC p4: ", "2 sequences belonged to pseudogenes and were ignored.\n", 2},
      {"illegal protein characters warn once each and read as X; CR is one", {{t, ">p1\nAc1\r\n"}}, 0, "p1:AXXX ",
       "WARNING: p1" + illegal + "WARNING: p1" + illegal + "WARNING: p1" + illegal + none, 1},
      {"last line without line feed", {{t, ">p1\nAC\n>p2\nDE"}}, 0, "p1:AC p2:DE ", none, 2},
      {"a long line is read whole", {{t, ">p1\n" + std::string(5000, 'A') + "\n"}}, 0,
       "p1:" + std::string(5000, 'A') + " ", none, 1},
      // Exactly 30000 at the end of a line: no warning until the next residue line, which is
      // dropped; the star past the limit is never looked at.
      {"30000 residues",
       {{t, ">p1\n" + std::string(29990, 'A') + "\n" + std::string(10, 'C') + "\nDD\nEE\n>p2\n" +
                std::string(30005, 'G') + "*\n"}},
       0, "p1:" + std::string(29990, 'A') + std::string(10, 'C') + " p2:" + std::string(30000, 'G') + " ",
       p1_long + p1_long + "WARNING: p2 is too long. Sequence will be shortened to 30000 characters.\n" + none, 2},
      {"the record limit counts the proteins held", {{t, ">ps\n*\n" + proteins.text}}, 0,
       many_records("p", kept).records, full + "1 sequences belonged to pseudogenes and were ignored.\n", kept},
      // The sequence reader's rule.
      {"header names, empty records and ignored lines",
       {{sequence_protein,
         "MKV\n>abc|def ghi\nMK\n\nAC\n>\n> blank first\n>x,y\n>x;y\n>tab\there|z\n>last\nW"}},
       brastowel_residue_limit, "abc:MKAC : : x: x: tab\there: last:W ", "", 7},
      {"illegal amino acids warn twice and read as X",
       {{sequence_protein, ">s\nmX.B\r\n"}}, brastowel_residue_limit, "s:XXXBX ",
       "WARNING: Amino acid m was not recognized.\nWARNING: s" + illegal +
           "WARNING: Amino acid \r was not recognized.\nWARNING: s" + illegal, 1},
      {"illegal nucleotides read as N", {{sequence_5utr, ">s\naUn.-\n"}}, brastowel_residue_limit, "s:ATNNN ",
       "WARNING: Nucleotide n was not recognized.\nWARNING: s" + illegal +
           "WARNING: Nucleotide - was not recognized.\nWARNING: s" + illegal, 1},
      {"a blank is an illegal nucleotide", {{sequence_3utr, ">s\nA C\n"}}, brastowel_residue_limit, "s:ANC ",
       "WARNING: Nucleotide   was not recognized.\nWARNING: s" + illegal, 1},
      {"ends exactly at the limit", {{sequence_5utr, ">s\nACG\nTT\n>t\nAAAAA\n"}}, 5, "s:ACGTT t:AAAAA ", "", 2},
      {"crossing line, then each later residue line warns", {{sequence_5utr, ">s\nACG\nTTA\nC\n\nG\n>t\nAAAAA\n"}}, 5,
       "s:ACGTT t:AAAAA ", s_long + s_long + s_long, 2},
      {"one line over the limit", {{sequence_5utr, ">s\nACGTTAC\n>t\nAAAAA\n"}}, 5, "s:ACGTT t:AAAAA ", s_long, 2},
      {"Brastowel's limit over lines longer than any fixed buffer",
       {{sequence_protein, ">big\n" + std::string(6000, 'A') + "\n" + std::string(4001, 'C') + "\n"}},
       brastowel_residue_limit, "big:" + std::string(6000, 'A') + std::string(4000, 'C') + " ",
       "WARNING: big is too long. Sequence will be shortened to 10000 characters.\n", 1},
      {"later files append without touching earlier records",
       {{sequence_protein, ">p1\nMK\n>p2\nW"}, {sequence_5utr, "ACGT\n>u1\nAC\n"}}, brastowel_residue_limit,
       "p1:MK p2:W u1:AC ", "", 3},
      {"stops at the record past the array capacity, in every later file too",
       {{sequence_3utr, sequences.text}, {sequence_3utr, ">more\nA\n"}}, brastowel_residue_limit,
       many_records("s", kept).records, full + full, kept},
  };
  // clang-format on
  for (const fasta_case& c : cases) {
    // The three parts are compared separately, each labelled by the case, so a failure shows which
    // part differs.
    const outcome o = run(c);
    EXPECT_EQ(o.records, c.records) << c.label;
    EXPECT_EQ(o.console, c.console) << c.label;
    EXPECT_EQ(o.count, c.count) << c.label;
  }
}

// open_FASTA reports the pseudogene count and the number read. It returns false when no protein is
// left, whether every record was a pseudogene or the file had no header. open_FASTA_file prints
// the path without its extension, adds .fasta to the name it is given, and reports a missing file
// with "Program aborted.".
TEST(FastaReader, OpeningReports) {
  struct open_case {
    bool tessorwind;        // open_FASTA, else open_FASTA_file
    const char* written;    // the file in the folder
    const char* content;
    const char* opened;     // the name given
    bool result;
    std::string console;    // "@" stands for the folder
    std::size_t count;
  };
  const std::string reading = "Reading FASTA sequences...\n";
  // clang-format off
  const std::vector<open_case> cases = {
      {true, "proteins.fasta", ">p1\nAC\n>p2\nD\n", "proteins", true,
       reading + "0 sequences belonged to pseudogenes and were ignored.\n2 sequences were read.\n\n", 2},
      {true, "proteins.fasta", ">p1\nA*\n", "proteins", false,
       reading + "1 sequences belonged to pseudogenes and were ignored.\nERROR: The file is empty or of incorrect format.\n",
       0},
      {true, "proteins.fasta", "ACDE\n", "proteins", false,
       reading + "0 sequences belonged to pseudogenes and were ignored.\nERROR: The file is empty or of incorrect format.\n",
       0},
      {false, "p.fasta", ">a\nMK\n", "p", true, "Reading FASTA input file @/p...\n", 1},
      {false, "p.fasta", ">a\nMK\n", "q", false, "ERROR: @/q.fasta was not found. Program aborted.\n", 0},
  };
  // clang-format on
  for (const open_case& c : cases) {
    // Each case gets its own folder, so files written by earlier cases cannot be found by later
    // ones.
    temp_dir dir;
    write_file(dir.file(c.written), c.content);
    std::string console = c.console;
    // The folder's path is known only at run time, so the first '@' in the expected text is
    // replaced with it.
    const std::size_t at = console.find('@');
    if (at != std::string::npos) console.replace(at, 1, dir.path());
    records<tessorwind::s_protein> proteins;
    records<s_sequence> sequences;
    cout_capture capture;
    // Each reader is called with the error form its expected messages use: plain for open_FASTA
    // and aborting for open_FASTA_file.
    const bool result = c.tessorwind ? tessorwind::open_FASTA(dir.file(c.opened), proteins, error_form::plain)
                                     : open_FASTA_file(dir.file(c.opened), sequences, sequence_protein,
                                                       brastowel_residue_limit, error_form::aborting);
    EXPECT_EQ(result, c.result) << c.content;
    EXPECT_EQ(capture.text(), console) << c.content;
    // Only one of the two arrays is filled in any case, so their sum is that reader's count.
    EXPECT_EQ(proteins.size() + sequences.size(), c.count) << c.content;
  }
}

}  // namespace
