#include "scanner/write.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace brastowel {

namespace {
const char* const lcl_type_words[4] = {"OTHER", "5'MOTIF", "3'MOTIF", "PMOTIF"};
const std::size_t lcl_chunk = 1 << 16;  // rows are gathered and written in chunks of about this size

// The sequence names side by side: rows read them again for every element, and the records they
// live in lie far apart.
class sequence_names {
 public:
  explicit sequence_names(const std::vector<s_sequence*>& sequences) {
    start_.reserve(sequences.size() + 1);
    for (const s_sequence* s : sequences) {
      start_.push_back(text_.size());
      text_ += s->name;
    }
    start_.push_back(text_.size());
  }
  std::size_t size() const { return start_.size() - 1; }
  const char* name(std::size_t s) const { return text_.data() + start_[s]; }
  std::size_t length(std::size_t s) const { return start_[s + 1] - start_[s]; }

 private:
  std::string text_;
  std::vector<std::size_t> start_;
};

// Writes one row per sequence, or per carrier when carriers are given: the name, then the tail.
void write_rows(std::ostream& out, const sequence_names& names, const std::vector<int>* carriers,
                const std::string& tail) {
  std::vector<char> chunk;
  std::size_t used = 0;
  const std::size_t count = carriers ? carriers->size() : names.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t s = carriers ? static_cast<std::size_t>((*carriers)[i]) : i;
    const std::size_t length = names.length(s);
    if (chunk.size() < used + length + tail.size()) chunk.resize(std::max(lcl_chunk, used + length + tail.size()));
    std::memcpy(chunk.data() + used, names.name(s), length);
    std::memcpy(chunk.data() + used + length, tail.data(), tail.size());
    used += length + tail.size();
    if (used >= lcl_chunk) {
      out.write(chunk.data(), static_cast<std::streamsize>(used));
      used = 0;
    }
  }
  out.write(chunk.data(), static_cast<std::streamsize>(used));
}

// Rows of one element: its carriers, sequence indices in array order.
void write_motif_instances(std::ostream& out, const sequence_names& names, const s_element& element,
                           const std::vector<int>& carriers) {
  const std::string tail = std::string("\t") + lcl_type_words[element.motif->kind] + '\t' + element.name + "\tT\n";
  write_rows(out, names, &carriers, tail);
}
}  // namespace

void write_output(std::ostream& out, const std::vector<s_sequence*>& sequences,
                  const std::vector<s_element*>& elements, std::size_t block_bytes) {
  out << "$Gene\tMethod\tMotif\tStatus\n";
  const sequence_names names(sequences);
  write_rows(out, names, nullptr, "\tBrastowel\tNULL\tT\n");
  carrier_search search(sequences, elements, block_bytes);
  std::vector<int> carriers;
  while (search.next_block()) {
    for (std::size_t e = search.block_begin(); e < search.block_end(); ++e) {
      search.carriers(e, carriers);
      if (!carriers.empty()) write_motif_instances(out, names, *elements[e], carriers);
    }
    out << std::flush;
  }
  out << std::flush;
}

}  // namespace brastowel
