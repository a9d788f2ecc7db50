/*
 * Prints how many categories and positive proteins remain after the minimum size filter, flushing
 * standard output so the report shows at once.
 */
#include "ontology/filter_categories.h"

void report_filter(int categories_before, int categories_after, int proteins_before, int proteins_after) {
  std::cout << "Number of categories reduced from " << categories_before << " to " << categories_after << ".\n"
            << "Number of proteins in positive GSTD reduced from " << proteins_before << " to " << proteins_after
            << ".\n\n"
            << std::flush;
}
