#include "ontology/term_walk.h"

namespace {
// Shared by every walk of the run so that no two walks use the same stamp.
int lcl_last_stamp = -1;
}  // namespace

void term_walk::begin() { stamp_ = ++lcl_last_stamp; }
