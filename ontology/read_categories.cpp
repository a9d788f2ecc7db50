/*
 * Reads records of one protein name, one category name and a newline. prepare_categories makes one
 * category per new name in a first pass and rewinds the stream; the helpers report the result.
 */
#include "ontology/read_categories.h"

#include <iostream>

#include "common/records.h"

namespace {
// The three roots of the Gene Ontology branches never become categories.
bool is_root_accession(const std::string& name) {
  return name == "GO:0008150" || name == "GO:0005575" || name == "GO:0003674";
}
}  // namespace

category_record read_category_record(std::istream& in, std::string& protein, std::string& category) {
  in >> protein;
  if (in.eof() || in.fail()) return category_record::end;
  // A newline right after the protein name means the category is missing.
  if (in.peek() == '\n') return category_record::bad_format;
  in >> category;
  // Extra fields, or a final record without its newline, make the record malformed.
  if (in.peek() != '\n') return category_record::bad_format;
  return category_record::read;
}

bool prepare_categories(std::istream& in, std::vector<s_category*>& categories) {
  name_index index;
  for (std::size_t j = 0; j < categories.size(); ++j) index.add(categories[j]->name, static_cast<int>(j));
  std::string protein, category;
  for (;;) {
    category_record record = read_category_record(in, protein, category);
    if (record == category_record::bad_format) return false;
    if (record == category_record::end) break;
    if (is_root_accession(category)) continue;
    const int count = static_cast<int>(categories.size());
    // A name already listed, whether from before or from earlier in the file, is skipped.
    if (index.find(category, count) != count) continue;
    if (count >= max_records) {
      std::cout << "WARNING: More than the allowed " << max_records << " categories were in the file."
                << " Some categories will be ignored.\n"
                << std::flush;
      break;
    }
    s_category* created = new s_category;
    created->name = category;
    categories.push_back(created);
    index.add(category, count);
  }
  // clear resets the fail and end-of-file state left by the last read; without it, seekg would
  // fail and the second pass would read nothing.
  in.clear();
  in.seekg(0);
  return true;
}

bool report_categories(bool read, const std::vector<s_category*>& categories) {
  if (!read || categories.empty()) {
    std::cout << "ERROR: The file is empty or of incorrect format.\n" << std::flush;
    return false;
  }
  std::cout << categories.size() << " categories were read.\n\n" << std::flush;
  return true;
}
