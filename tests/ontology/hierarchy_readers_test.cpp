// The OBO, graph path and term readers, and the cycle check of the hierarchy they give.
#include <gtest/gtest.h>

#include <sstream>

#include "common/records.h"
#include "ontology/read_graph_path.h"
#include "ontology/read_obo.h"
#include "ontology/read_terms.h"
#include "ontology/term_cycle.h"
#include "support/test_support.h"

namespace {

// TEST_DATA_DIR is supplied by the build.
const std::string fixtures = std::string(TEST_DATA_DIR) + "/ontology/fixtures/";

// Each term as "accession<parent,parent>", in array order.
std::string layout(const std::vector<s_term*>& terms) {
  // Terms without accession print as "#" and their id, so graph path terms with no term row can
  // still be told apart.
  std::string text;
  for (const s_term* term : terms) {
    text += (term->has_accession ? term->accession : "#" + std::to_string(term->id)) + "<";
    for (std::size_t k = 0; k < term->parents.size(); ++k)
      text += (k ? "," : "") + (term->parents[k]->has_accession ? term->parents[k]->accession
                                                                  : "#" + std::to_string(term->parents[k]->id));
    text += "> ";
    // Each term's num_parents must agree with the length of its parents array.
    EXPECT_EQ(term->num_parents, static_cast<int>(term->parents.size()));
  }
  return text;
}

TEST(OboReader, GeneOntologyExcerpt) {
  records<s_term> terms;
  cout_capture capture;
  ASSERT_TRUE(open_obo(fixtures + "go_excerpt", terms, error_form::plain));
  EXPECT_EQ(capture.text(), "Reading the OBO file " + fixtures + "go_excerpt...\n7 terms were read.\n");
  // relationship: part_of does not count, a part_of: line does; the Typedef is a term too.
  EXPECT_EQ(layout(terms),
            "GO:0008150<> GO:0009987<GO:0008150> GO:0006412<GO:0043043> GO:0043043<GO:0009987> "
            "GO:0010467<GO:0009987> GO:0006413<GO:0009987,GO:0006412> part_of<> ");
  // Ids follow the array order from 0.
  for (int t = 0; t < 7; ++t) EXPECT_EQ(terms[t]->id, t);
}

struct obo_case {
  const char* label;
  const char* text;
  const char* layout;
};

// Reading the cases: is_a lines before any id are dropped. An empty id drops its own links. A
// parent named before its id gets its term then, and the later id reuses it. Keys are matched only
// at the start of the line with a blank after the colon. A trailing carriage return stays in the
// value. Repeated links are kept. Empty values are ignored. A last line without a line feed is
// still read.
TEST(OboReader, EdgeCases) {
  const obo_case cases[] = {
      {"is_a before the first id", "is_a: X\n[Term]\nid: A\nis_a: B\n", "A<B> B<> "},
      {"id without accession", "id: A\nid:\nis_a: B\npart_of: C\nid: D\nis_a: A\n", "A<> D<A> "},
      {"parent seen before its id", "id: A\nis_a: B ! b\nid: B\nis_a: C\n", "A<B> B<C> C<> "},
      {"tab after the key, blank before it", "id:\tA\n id: B\nid: C\nis_a:\tD\n is_a: E\n", "C<> "},
      {"carriage return stays in the accession", "id: A\r\nis_a: B\r\n", "A\r<B\r> B\r<> "},
      {"repeated parent link", "id: A\nis_a: B\nis_a: B\n", "A<B,B> B<> "},
      {"key without value", "id: A\nis_a:\nis_a: \nis_a: B\n", "A<B> B<> "},
      {"last line without line feed", "id: A\nis_a: B", "A<B> B<> "},
  };
  // Each case reads into a fresh array, so term ids and order start anew.
  for (const obo_case& c : cases) {
    records<s_term> terms;
    std::istringstream in(c.text);
    read_obo(in, terms);
    EXPECT_EQ(layout(terms), c.layout) << c.label;
  }
}

// One parent line more than max_parents gives a single warning and caps num_parents.
TEST(OboReader, HundredFirstParentWarns) {
  std::string text = "id: A\n";
  for (int k = 0; k <= max_parents; ++k) text += "is_a: P" + std::to_string(k) + "\n";
  records<s_term> terms;
  std::istringstream in(text);
  cout_capture capture;
  read_obo(in, terms);
  EXPECT_EQ(capture.text(), "WARNING: Maximum number of parents is exceeded for term A.\n");
  EXPECT_EQ(terms[0]->num_parents, max_parents);
  // A plus one term per parent line, including the refused one, gives 102, so max_parents is 100
  // here.
  EXPECT_EQ(terms.size(), 102u);  // the refused parent is still created
}

// The graph path file creates terms by id. The term file then attaches accessions and the
// ontology, so it is read second. Term #5 has no term row and stays without accession. Its
// repeated parent GO:0010467 is kept.
TEST(GraphPathReaders, GeneOntologyTables) {
  records<s_term> terms;
  cout_capture capture;
  ASSERT_TRUE(open_graph_path(fixtures + "go_mysql/graph_path.txt", terms, error_form::plain));
  ASSERT_TRUE(open_terms(fixtures + "go_mysql/term", terms, error_form::plain));
  EXPECT_EQ(capture.text(), "Reading the graph path file " + fixtures + "go_mysql/" +
                                "graph_path.txt...\n5 graph nodes were read.\n"
                                "Reading term accession numbers...\nThe term file was read successfully...\n");
  EXPECT_EQ(layout(terms),
            "GO:0008150<> GO:0009987<GO:0008150> GO:0010467<GO:0009987> GO:0008152<GO:0009987> "
            "#5<GO:0008152,GO:0010467,GO:0010467> ");
  EXPECT_EQ(terms[2]->ontology, "biological_process");
  EXPECT_FALSE(terms[4]->has_accession);
}

struct table_case {
  const char* label;
  const char* graph_path;
  const char* term;
  const char* layout;
  const char* console;
};

// Warnings end without a line feed, so consecutive ones run together in the console text. Leading
// digits form an id, so "7x" reads as 7 and "abc" as 0. A later term row for the same id replaces
// the accession from an earlier one.
TEST(GraphPathReaders, EdgeCases) {
  // clang-format off
  const table_case cases[] = {
      {"distance 2 silently skipped, four fields warn", "1\t1\t2\t1\t2\n2\t1\t2\t1\n3\t1\t2\t14\t1\n", "",
       "#1<> #2<#1> ", "WARNING: Unexpected end of line."},
      {"short rows run their warnings together", "1\t1\n\n", "", "", "WARNING: Unexpected end of line.WARNING: Unexpected end of line."},
      {"other relationship types skipped", "1\t1\t2\t2\t1\n2\t1\t2\t114\t1\n", "", "", ""},
      {"ids are leading decimal numbers", "1\t7x\tabc\t1\t1\n", "7\ta\tb\tACC7\n0\ta\tb\tACC0\n", "ACC7<> ACC0<ACC7> ", ""},
      {"term rows: unknown id ignored, short row warns, second row replaces", "1\t1\t2\t1\t1",
       "9\ta\tb\tX\n1\ta\tb\n2\ta\tb\tFIRST\n2\ta\tc\tSECOND\n\n", "#1<> SECOND<#1> ",
       "WARNING: Unexpected end of line.WARNING: Unexpected end of line."},
  };
  // clang-format on
  for (const table_case& c : cases) {
    // Each case gets a fresh array and capture, and the graph is read before the term rows that
    // name its ids.
    records<s_term> terms;
    std::istringstream graph(c.graph_path), term(c.term);
    cout_capture capture;
    read_graph_path(graph, terms);
    read_terms(term, terms);
    EXPECT_EQ(layout(terms), c.layout) << c.label;
    EXPECT_EQ(capture.text(), c.console) << c.label;
  }
}

// Each row links a new parent to child 5. Parent 10 is created first, so the child is terms[1].
TEST(GraphPathReaders, HundredFirstParentWarns) {
  std::string text;
  for (int k = 0; k <= max_parents; ++k) text += "0\t" + std::to_string(k + 10) + "\t5\t1\t1\n";
  records<s_term> terms;
  std::istringstream in(text);
  cout_capture capture;
  read_graph_path(in, terms);
  EXPECT_EQ(capture.text(), "WARNING: Maximum number of parents is exceeded for term id. 5.\n");
  EXPECT_EQ(terms[1]->num_parents, max_parents);
}

TEST(HierarchyOpeners, MissingFilesPrintOnlyTheOpenerMessage) {
  temp_dir dir;
  records<s_term> terms;
  cout_capture capture;
  EXPECT_FALSE(open_obo(dir.file("go"), terms, error_form::plain));
  EXPECT_FALSE(open_graph_path(dir.file("graph_path.txt"), terms, error_form::plain));
  EXPECT_FALSE(open_terms(dir.file("term.txt"), terms, error_form::plain));
  // Each opener appends its own extension even when the name already has one: "go" becomes go.obo
  // and "graph_path.txt" becomes graph_path.txt.txt. A missing file prints only the error line,
  // not the reading message.
  EXPECT_EQ(capture.text(), "ERROR: " + dir.file("go.obo") + " was not found.\nERROR: " + dir.file("graph_path.txt.txt") +
                                " was not found.\nERROR: " + dir.file("term.txt.txt") + " was not found.\n");
}

// The layout field is reused here as a flag: non-null means a cycle is expected. A diamond reaches
// D twice by different paths and is not a cycle.
TEST(HierarchyCycle, DetectsCyclesOnly) {
  const obo_case cases[] = {
      {"tree", "id: A\nis_a: B\nid: C\nis_a: B\n", nullptr},
      {"diamond", "id: A\nis_a: B\nis_a: C\nid: B\nis_a: D\nid: C\nis_a: D\n", nullptr},
      {"self link", "id: A\nis_a: A\n", "cycle"},
      {"long cycle", "id: A\nis_a: B\nid: B\nis_a: C\nid: C\nis_a: D\nid: D\nis_a: B\n", "cycle"},
  };
  for (const obo_case& c : cases) {
    records<s_term> terms;
    std::istringstream in(c.text);
    read_obo(in, terms);
    EXPECT_EQ(has_cycle(terms), c.layout != nullptr) << c.label;
  }
}

}  // namespace
