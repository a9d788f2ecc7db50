/*
 * Reads a classifier file in the layout write_classifier produces. A ">" word starts a block,
 * "#Cutoff:" sets its cutoff, "$" lines are skipped, and any other line names an element and its
 * four numbers. One block object is reused throughout. Each element line stores one of its two
 * ratios into every protein's ratio slot for that element. When the next block begins or the input
 * ends, apply_block scores the proteins through get_likelihoods and writes those that reach the
 * cutoff.
 */
#include "classifier/read_classifiers.h"

#include <iostream>
#include <limits>
#include <memory>

#include "classifier/find_classifiers.h"
#include "classifier/write.h"
#include "common/frame.h"
#include "common/misc.h"

namespace lumiquex {

namespace {

void skip_line(std::istream& in) { in.ignore(std::numeric_limits<std::streamsize>::max(), '\n'); }

// The block in hand: its name (none before the first block line), cutoff and statistics.
struct block {
  s_category category;
  std::unique_ptr<s_category::s_statistics[]> entries;
  bool named = false;
  // -1 marks a block with no cutoff yet, and apply_block skips it.
  double cutoff = -1;
};

void apply_block(const block& b, std::ostream& out, const std::vector<s_category*>& categories,
                 const name_index& category_index, std::vector<s_protein*>& proteins, int num_elements,
                 const std::string& only) {
  // The negated test also rejects a NaN cutoff. Text before the first ">" line is never applied
  // because named is still false.
  if (!b.named || !(b.cutoff >= 0) || (!only.empty() && only != b.category.name)) return;
  std::cout << b.category.name << "..." << '\n' << std::flush;
  get_likelihoods(proteins, b.category, num_elements);
  const int num_categories = static_cast<int>(categories.size());
  // find gives the count passed when the name is absent, so the status then stays UNKNOWN.
  const int c = category_index.find(b.category.name, num_categories);
  for (const s_protein* p : proteins) {
    if (!(p->likelihood >= b.cutoff)) continue;
    const char* status = "UNKNOWN";
    if (c < num_categories) {
      // Every negative code prints UNKNOWN here, although status_word itself maps some negative
      // codes to TP or FP.
      const signed char code = p->membership[static_cast<std::size_t>(c)];
      if (code >= 0) status = status_word(code);
    }
    out << p->name << '\t' << b.category.name << '\t' << status << '\t';
    put_double(out, p->likelihood) << "\tNA" << '\n';
  }
}

}  // namespace

void read_and_apply_classifiers(std::istream& in, std::ostream& predictions, const std::vector<s_category*>& categories,
                                std::vector<s_protein*>& proteins, const std::vector<s_element*>& elements,
                                const std::string& only) {
  const int num_elements = static_cast<int>(elements.size());
  block b;
  // The entries are indexed by element, and category.statistics points at them, so get_likelihoods
  // sees them through b.category.
  b.entries.reset(new s_category::s_statistics[static_cast<std::size_t>(num_elements)]);
  b.category.statistics = b.entries.get();
  write_prediction_header(predictions);
  // Entry e of the block stands for element e, and so does each protein's ratio e.
  for (s_protein* p : proteins) p->ratios.assign(static_cast<std::size_t>(num_elements), 0.0);

  name_index element_index, category_index;
  for (int e = 0; e < num_elements; ++e) element_index.add(elements[static_cast<std::size_t>(e)]->name, e);
  for (std::size_t c = 0; c < categories.size(); ++c) category_index.add(categories[c]->name, static_cast<int>(c));

  std::string word;
  // A word that ends the file with nothing after it is not used.
  while (in >> word && in.peek() != std::char_traits<char>::eof()) {
    if (word[0] == '$') {
      skip_line(in);
    } else if (word[0] == '>') {
      apply_block(b, predictions, categories, category_index, proteins, num_elements, only);
      b.cutoff = -1;
      // This clears the previous block's entries so that they do not count toward the new block.
      for (int e = 0; e < num_elements; ++e) b.entries[static_cast<std::size_t>(e)].included = false;
      b.category.name = word.substr(1);
      b.named = true;
    } else if (word == "#Cutoff:") {
      double cutoff = 0;
      // If the number cannot be read, the stream fails and the loop ends. The block keeps -1 and
      // is then not applied.
      if (in >> cutoff) b.cutoff = cutoff;
    } else {
      const int e = element_index.find(word, num_elements);
      std::string p_value, q_value;
      double with = 0, without = 0;
      in >> p_value >> q_value;
      const bool read = static_cast<bool>(in >> with) && static_cast<bool>(in >> without);
      // An unknown element name still has its values consumed, but it changes nothing.
      if (read && e < num_elements) {
        s_category::s_statistics& entry = b.entries[static_cast<std::size_t>(e)];
        entry.element = e;
        entry.included = true;
        // For example, a line "E3 ... 2.5 0.4" gives ratio 2.5 to proteins carrying E3 and 0.4 to
        // all others.
        for (s_protein* p : proteins) p->ratios[static_cast<std::size_t>(e)] = p->has_element[static_cast<std::size_t>(e)] ? with : without;
      }
      // This drops the rest of the line, such as the count column.
      skip_line(in);
    }
  }
  // The last block has no following ">" line, so it is applied here.
  apply_block(b, predictions, categories, category_index, proteins, num_elements, only);
}

}  // namespace lumiquex
