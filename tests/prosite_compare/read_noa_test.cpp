#include <gtest/gtest.h>

#include <sstream>

#include "common/records.h"
#include "prosite_compare/read_noa.h"
#include "support/test_support.h"

namespace calvendo {

namespace {
struct read_result {
  std::string elements;  // "name(length) " with "-" for an element without a motif
  std::string console;
};
read_result read_noa(const std::string& content) {
  records<s_element> elements;
  std::istringstream in(content);
  cout_capture console;
  const int count = read_elements(in, elements);
  read_result r;
  for (const s_element* e : elements)
    r.elements += e->name + "(" + (e->motif ? std::to_string(e->motif->length) : "-") + ") ";
  EXPECT_EQ(count, static_cast<int>(elements.size()));
  r.console = console.text();
  return r;
}
}  // namespace

TEST(CalvendoNoa, ElementsOfAFile) {
  struct row {
    const char* content;
    const char* elements;
    const char* console;
  };
  const row rows[] = {
      // Tessorwind's NOA file: header, a motif kept for two categories read once.
      {"$SequenceElementType (class=java.lang.String)\nA.[ST] = PMOTIF\nKR = PMOTIF\nA.[ST] = PMOTIF\n",
       "A.[ST](3) KR(2) ", ""},
      {"AC = OTHER\nAC = PMOTIF\n", "AC(-) ", ""},  // the first line decides
      {"ACGU = 5'MOTIF\nKR = 3'MOTIF\nDE = pmotif\n", "ACGU(-) KR(-) DE(-) ", ""},
      {"A[[S]T = PMOTIF\nKR = PMOTIF\n", "A[[S]T(-) KR(2) ",
       "WARNING: Motif A[[S]T does not have the correct format. Motif will not be converted.\n"
       "WARNING: Element A[[S]T could not be converted to motif.\n"},
      {"KR = PMOTIF\nDE : PMOTIF\nST = PMOTIF\n", "KR(2) ", "WARNING: Incorrect file format. Reading terminated.\n"},
      {"KR = PMOTIF extra\nST = PMOTIF\n", "KR(2) ", "WARNING: Incorrect file format. Reading terminated.\n"},
      {"KR\r\n=\r\nPMOTIF\r\nST = PMOTIF", "KR(2) ST(2) ", ""},  // spread over lines, no final line feed
      {"KR = PMOTIF\nST =", "KR(2) ST(-) ", ""},                 // type word missing at the end
      {"KR = PMOTIF\nST", "KR(2) ", ""},                         // a lone last token
      {"KR = PMOTIF\nKR this line is skipped whole\nST = PMOTIF\n", "KR(2) ST(2) ", ""},
      {"$ header\nKR = PMOTIF\n$note = PMOTIF\nST = PMOTIF\n", "KR(2) ST(2) ", ""},
  };
  for (const row& r : rows) {
    const read_result got = read_noa(r.content);
    EXPECT_EQ(got.elements, r.elements) << r.content;
    EXPECT_EQ(got.console, r.console) << r.content;
  }
}

}  // namespace calvendo
