// The GO MySQL term table reader over the terms of the fixture graph path table, then the
// expansion over them.
#include "common/records.h"
#include "ontology/read_graph_path.h"
#include "ontology/read_terms.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/hierarchy_use.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string graph_path = fixture_text("ontology/fixtures/go_mysql/graph_path.txt");
  silence_console();
  records<s_term> terms;
  std::istringstream paths(graph_path);
  read_graph_path(paths, terms);
  std::istringstream in(fuzz_text(data, size));
  read_terms(in, terms);
  use_hierarchy(terms);
  return 0;
}
