// The classifier file reader and applier, over the proteins of the fixture SE and category files.
#include "classifier/read_classifiers.h"
#include "classifier/read_elements.h"
#include "common/records.h"
#include "ontology/read_categories.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string se = fixture_text("classifier/data/train.se");
  static const std::string cats = fixture_text("classifier/data/cats.tab");
  silence_console();
  records<lumiquex::s_protein> proteins;
  records<lumiquex::s_element> elements;
  records<s_category> categories;
  std::istringstream se_in(se), cats_in(cats);
  if (!lumiquex::read_elements(se_in, proteins, elements, nullptr) || !read_categories(cats_in, proteins, categories))
    __builtin_trap();
  std::istringstream in(fuzz_text(data, size));
  std::ostringstream predictions;
  // Half of the inputs run with a category filter, as with -only.
  const std::string only = (size > 0 && (data[size - 1] & 1)) ? categories.front()->name : std::string();
  lumiquex::read_and_apply_classifiers(in, predictions, categories, proteins, elements, only);
  return 0;
}
