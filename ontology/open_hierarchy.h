// The term hierarchy of a run: the GO MySQL tables of a folder, else an OBO file, else none.
#pragma once

#include <string>
#include <vector>

#include "common/open_read.h"
#include "ontology/records.h"

// A hierarchy comes from one source: false, after the error line, when both -sql and -obo are given.
bool check_hierarchy_request(const std::string& sql, const std::string& obo);

// Reads the hierarchy named by -sql or -obo and checks it for cycles. On false the run must end
// with status 1: the reason has been printed.
bool open_hierarchy(const std::string& sql, const std::string& obo, std::vector<s_term*>& terms, error_form form);

// The files open_hierarchy reads, as the inputs an output must not overwrite.
std::vector<named_input> hierarchy_inputs(const std::string& sql, const std::string& obo);
