/*
 * Writes the per-category reports over the protein array. status_word turns a membership code into
 * the TP, FP or UNKNOWN label that every table prints. Each protein's fp field is read as the
 * false-positive count at its rank, and precision is computed from it as positives / (positives +
 * fp). write_predictions chooses the cut index, and write_roc takes that index to star the
 * matching column. write_classifier writes the block format that read_and_apply_classifiers reads
 * back.
 */
#include "classifier/write.h"

#include <iostream>

#include "classifier/find_classifiers.h"
#include "common/frame.h"
#include "common/hypergeometric.h"

namespace lumiquex {

const char* status_word(signed char code) {
  if (code > 0 || code == membership_removed_positive) return "TP";
  if (code == membership_negative || code == membership_removed_negative) return "FP";
  return "UNKNOWN";
}

void write_roc_header(std::ostream& out) { out << "$" << '\n' << '\n'; }

void write_prediction_header(std::ostream& out) {
  out << "$PROTEIN\tCATEGORY\tSTATUS\tLIKELIIHOOD\tPRECISION\tP-VALUE" << '\n' << '\n';
}

void write_classifier_header(std::ostream& out) {
  out << "$ELEMENT\tP-VALUE\tQ-VALUE\tL(C|E)\tL(C|E')\t(C'&E')/(C'&E)/(C&E')/(C&E)" << '\n' << '\n';
}

void write_all_header(std::ostream& out) { out << "$GENE/CATEGORY\tSTATUS\tTRAINING\tSCORE\tLIKELIHOOD" << '\n' << '\n'; }

void write_all(std::ostream& out, const std::vector<s_protein*>& proteins, const std::vector<s_category*>& categories,
               int category) {
  const std::size_t c = static_cast<std::size_t>(category);
  out << '>' << categories[c]->name << '\n';
  // The test "i-- > 0" counts down an unsigned index without wrapping past zero.
  for (std::size_t i = proteins.size(); i-- > 0;) {
    const s_protein* p = proteins[i];
    const signed char s = p->membership[c];
    // The training column is "+" for any code of 0 or more. The likelihood is written twice, once
    // as SCORE and once as LIKELIHOOD.
    out << p->name << '\t' << status_word(s) << '\t' << (s >= 0 ? "+" : "-") << '\t';
    put_double(out, p->likelihood) << '\t';
    put_double(out, p->likelihood) << '\n';
  }
}

int write_predictions(std::ostream& out, const std::vector<s_protein*>& proteins,
                      const std::vector<s_category*>& categories, int category, double precision_cutoff) {
  const std::size_t c = static_cast<std::size_t>(category);
  const int count = static_cast<int>(proteins.size());
  // t counts positives (code above 0), n counts proteins of known status (code 0 or above), and
  // cut equal to count means none has been found yet.
  int t = 0, n = 0, t_cut = 0, n_cut = 0, cut = count;
  for (int i = count - 1; i >= 0; --i) {
    const s_protein* p = proteins[static_cast<std::size_t>(i)];
    const signed char s = p->membership[c];
    if (s < 0) continue;
    ++n;
    if (s == 0) continue;
    ++t;
    const double precision = t / (t + p->fp);
    // Later matches overwrite earlier ones, so cut is the deepest positive still reaching the
    // precision. For example, with cutoff 0.5 and positives at fp 0, 1 and 5, the precisions are
    // 1, 0.67 and 0.375, so cut is the second positive and t_cut is 2.
    if (precision >= precision_cutoff) {
      cut = i;
      t_cut = t;
      n_cut = n;
    }
  }
  if (cut == count) {
    std::cout << "The requested precision was not achieved." << '\n' << std::flush;
    return count;
  }
  // Passes t_cut positives among the n_cut known proteins at or above the cut, against t positives
  // among n, in cumhyper's argument order (both, row, column, total).
  const double p_value = cumhyper(t_cut, t, n_cut, n);
  if (p_value > 0.05) {
    std::cout << "The classification performance at the requested precision was not significantly better than random."
              << '\n'
              << std::flush;
    return count;
  }
  const std::string& name = categories[c]->name;
  int k = 0;
  // Every protein from the best down to the cut is written, unknowns included. k recounts the
  // positives so that each row shows its own precision.
  for (int i = count - 1; i >= cut; --i) {
    const s_protein* p = proteins[static_cast<std::size_t>(i)];
    const signed char s = p->membership[c];
    if (s > 0) ++k;
    out << p->name << '\t' << name << '\t' << status_word(s) << '\t';
    put_double(out, p->likelihood) << '\t';
    put_double(out, k / (k + p->fp)) << '\t';
    put_double(out, p_value) << '\n';
  }
  return cut;
}

void write_roc(std::ostream& out, const std::vector<s_protein*>& proteins, const std::vector<s_category*>& categories,
               int category, int cut) {
  const std::size_t c = static_cast<std::size_t>(category);
  std::vector<const s_protein*> ranked;  // the positives, best first
  // cut_rank is the position of the cut protein among the positives. It stays out of range, so
  // nothing is starred, when cut is not a positive's index.
  std::size_t cut_rank = proteins.size();
  for (std::size_t i = proteins.size(); i-- > 0;) {
    if (proteins[i]->membership[c] <= 0) continue;
    if (i == static_cast<std::size_t>(cut)) cut_rank = ranked.size();
    ranked.push_back(proteins[i]);
  }
  // The lowest-ranked protein's fp is taken as the total false-positive count at the end of the
  // curve.
  const double fp_end = proteins.empty() ? 0.0 : proteins.front()->fp;

  out << '#' << categories[c]->name << '\n' << '\t';
  for (std::size_t k = 0; k < ranked.size(); ++k) out << '\t' << (k == cut_rank ? "*" : "");
  // The rows are framed by endpoints: likelihood INF and 0, FP 0 and fp_end, and TP 0 and the
  // positive count.
  out << '\n' << "LIKELIHOOD:\tINF";
  for (const s_protein* p : ranked) put_double(out << '\t', p->likelihood);
  out << "\t0" << '\n' << "FP:\t0";
  for (const s_protein* p : ranked) put_double(out << '\t', p->fp);
  put_double(out << '\t', fp_end) << '\n' << "TP:\t0";
  double k = 0;
  for (std::size_t i = 0; i < ranked.size(); ++i) put_double(out << '\t', ++k);
  const double num_positives = static_cast<double>(ranked.size());
  put_double(out << '\t', num_positives) << '\n' << "PPV:\tnan";
  k = 0;
  for (const s_protein* p : ranked) {
    ++k;
    put_double(out << '\t', k / (k + p->fp));
  }
  // The final PPV covers every positive against fp_end.
  put_double(out << '\t', num_positives / (num_positives + fp_end)) << '\n' << '\n';
}

void write_classifier(std::ostream& out, const s_category& category, const std::vector<s_element*>& elements,
                      double cutoff) {
  out << '>' << category.name << '\n' << "#Cutoff: ";
  put_double(out, cutoff) << '\n';
  // Only the first num_selected statistics are scanned, and the entries not included are skipped.
  for (int i = 0; i < category.num_selected; ++i) {
    const s_category::s_statistics& entry = category.statistics[i];
    if (!entry.included) continue;
    const int(&t)[2][2] = entry.table;
    // Row 1 of the table is in the category and column 1 has the element. For example, a table
    // 10/5/2/8 gives c 10 and c_neg 15, and L(C|E) gets 8, 10, 5 and 15.
    const int c = t[1][0] + t[1][1], c_neg = t[0][0] + t[0][1];
    out << elements[static_cast<std::size_t>(entry.element)]->name << '\t';
    put_double(out, entry.p_value) << '\t';
    put_double(out, entry.q_value) << '\t';
    put_double(out, likelihood_ratio(t[1][1], c, t[0][1], c_neg)) << '\t';
    put_double(out, likelihood_ratio(t[1][0], c, t[0][0], c_neg)) << '\t';
    out << t[0][0] << '/' << t[0][1] << '/' << t[1][0] << '/' << t[1][1] << '\n';
  }
  out << '\n';
}

}  // namespace lumiquex
