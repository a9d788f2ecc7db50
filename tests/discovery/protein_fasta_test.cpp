// Tessorwind's protein FASTA reader.
#include <gtest/gtest.h>

#include <sstream>

#include "common/records.h"
#include "discovery/open_FASTA.h"
#include "discovery/read_fasta.h"
#include "sequence/misc.h"
#include "support/test_support.h"

namespace {

// Proteins as "name:residues" with residues written back as letters ('X' for the wildcard).
std::string layout(const std::vector<s_protein*>& proteins) {
  std::string text;
  for (const s_protein* p : proteins) {
    text += p->name + ":";
    for (residue_mask mask : p->residues) {
      char letter = '?';
      // Checked in order: aa_mask_any, then each single-bit mask as its template letter, then the
      // B and Z masks. Any other mask stays '?'.
      if (mask == aa_mask_any) letter = 'X';
      for (int i = 0; i < 20; ++i)
        if (mask == residue_mask(1) << i) letter = lcl_aa_templates[i];
      if (mask == aa_mask_asx) letter = 'B';
      if (mask == aa_mask_glx) letter = 'Z';
      text += letter;
    }
    // Checks along the way that the stored length agrees with the residues actually kept.
    EXPECT_EQ(p->length, static_cast<int>(p->residues.size()));
    text += " ";
  }
  return text;
}

// An empty layout marks a case checked only by the first protein's length (see the branch below).
struct fasta_case {
  const char* label;
  std::string text;
  const char* layout;
  const char* console;
};

TEST(ProteinFasta, Records) {
  const fasta_case cases[] = {
      {"names end at blank, bar, comma or semicolon, not at tab",
       ">sp|P69905|HBA_HUMAN Hemoglobin\nVLSP\nAK\n>a,b\nB\n>c;d\nZ.\n>e\tf g\nX\n> blank\nW\n",
       "sp:VLSPAK a:B c:ZX e\tf:X :W ", "0 sequences belonged to pseudogenes and were ignored.\n"},
      {"lines before the first header and empty lines", "ACDE\n\n>p1\n\nAC\n\nDE\n", "p1:ACDE ",
       "0 sequences belonged to pseudogenes and were ignored.\n"},
      {"pseudogenes free their slot; a star in the header is a name", ">p1\nAC*\n>p2*\nAC\n>p3\n*\n>p4\n", "p2*:AC p4: ",
       "2 sequences belonged to pseudogenes and were ignored.\n"},
      {"illegal characters warn once each and read as X", ">p1\nAc1\r\n",
       "p1:AXXX ",
       "WARNING: p1 contains illegal characters. Illegal characters will be treated as X.\n"
       "WARNING: p1 contains illegal characters. Illegal characters will be treated as X.\n"
       "WARNING: p1 contains illegal characters. Illegal characters will be treated as X.\n"
       "0 sequences belonged to pseudogenes and were ignored.\n"},
      {"last line without line feed", ">p1\nAC\n>p2\nDE", "p1:AC p2:DE ",
       "0 sequences belonged to pseudogenes and were ignored.\n"},
      {"a long line is read whole", ">p1\n" + std::string(5000, 'A') + "\n", "", "0 sequences belonged to pseudogenes and were ignored.\n"},
  };
  for (const fasta_case& c : cases) {
    records<s_protein> proteins;
    std::istringstream in(c.text);
    cout_capture capture;
    // read_FASTA fills proteins from the stream. The console text is compared whole, including the
    // pseudogene count it prints at the end.
    read_FASTA(in, proteins);
    // The 5000-residue case is too long to spell out as a layout, so it is checked by length
    // instead.
    if (*c.layout) {
      EXPECT_EQ(layout(proteins), c.layout) << c.label;
    } else {
      EXPECT_EQ(proteins[0]->length, 5000) << c.label;
    }
    EXPECT_EQ(capture.text(), c.console) << c.label;
  }
}

TEST(ProteinFasta, LengthLimit) {
  const std::string warning = "WARNING: p1 is too long. Sequence will be shortened to 30000 characters.\n";
  // Exactly 30000 at the end of a line: no warning until the next residue line, which is dropped.
  std::string text = ">p1\n" + std::string(29990, 'A') + "\n" + std::string(10, 'C') + "\nDD\nEE\n>p2\n" +
                     std::string(30005, 'G') + "*\n";
  records<s_protein> proteins;
  std::istringstream in(text);
  cout_capture capture;
  // The return value is the number of proteins held: p1 and p2.
  EXPECT_EQ(read_FASTA(in, proteins), 2);
  // p1 gets two warnings, one each for the dropped lines DD and EE. p2 overflows within its single
  // line and gets one.
  EXPECT_EQ(capture.text(), warning + warning +
                                "WARNING: p2 is too long. Sequence will be shortened to 30000 characters.\n"
                                "0 sequences belonged to pseudogenes and were ignored.\n");
  EXPECT_EQ(proteins[0]->length, max_protein_length);
  // The last kept residue is C, so nothing from DD or EE was appended.
  EXPECT_EQ(proteins[0]->residues.back(), code_aa('C'));
  EXPECT_EQ(proteins[1]->length, max_protein_length);  // the star past the limit is never looked at
}

TEST(ProteinFasta, RecordLimitCountsProteinsHeld) {
  std::string text = ">ps\n*\n";
  // One pseudogene first, then max_records + 1 ordinary proteins. The pseudogene gives back its
  // slot, so the limit is reached by ordinary proteins alone.
  for (int i = 0; i <= max_records; ++i) text += ">p" + std::to_string(i) + "\nA\n";
  records<s_protein> proteins;
  std::istringstream in(text);
  cout_capture capture;
  EXPECT_EQ(read_FASTA(in, proteins), max_records);
  EXPECT_EQ(capture.text(), "WARNING: More than 100000 sequences were found. The rest of the file will be ignored.\n"
                            "1 sequences belonged to pseudogenes and were ignored.\n");
  // The held proteins end at p99999, so the one protein past the limit was left unread.
  EXPECT_EQ(proteins.back()->name, "p99999");
}

TEST(ProteinFasta, OpeningReports) {
  struct open_case {
    const char* content;
    bool result;
    const char* console;
  };
  const open_case cases[] = {
      {">p1\nAC\n>p2\nD\n", true,
       "Reading FASTA sequences...\n0 sequences belonged to pseudogenes and were ignored.\n2 sequences were read.\n\n"},
      {">p1\nA*\n", false,
       "Reading FASTA sequences...\n1 sequences belonged to pseudogenes and were ignored.\n"
       "ERROR: The file is empty or of incorrect format.\n"},
      {"ACDE\n", false,
       "Reading FASTA sequences...\n0 sequences belonged to pseudogenes and were ignored.\n"
       "ERROR: The file is empty or of incorrect format.\n"},
  };
  for (const open_case& c : cases) {
    temp_dir dir;
    // The file is written as proteins.fasta, but open_FASTA is given the name without the
    // extension.
    write_file(dir.file("proteins.fasta"), c.content);
    records<s_protein> proteins;
    cout_capture capture;
    // False is expected both when every record is a pseudogene and when the file has no header at
    // all.
    EXPECT_EQ(open_FASTA(dir.file("proteins"), proteins), c.result) << c.content;
    EXPECT_EQ(capture.text(), c.console) << c.content;
  }
}

}  // namespace
