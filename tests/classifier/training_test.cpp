/*
 * Tests training of the per-category classifier: likelihood ratios from a category's 2x2 counts,
 * greedy element selection checked against a literal implementation on generated worlds, and the
 * output of find_classifiers when nothing was selected. Each test builds its own world and then
 * runs the training steps on it in sequence.
 */
#include "classifier/find_classifiers.h"

#include <gtest/gtest.h>

#include <sstream>

#include "classifier/ROC.h"
#include "classifier/enrichment.h"
#include "common/frame.h"
#include "literal.h"
#include "support/test_support.h"
#include "world.h"

namespace lumiquex {

TEST(Training, LeaveOneOutRatios) {
  world w;
  s_protein* outside = add_protein(w, "outside", {-1}, "1");
  s_protein* positive = add_protein(w, "positive", {2}, "1");
  s_protein* negative = add_protein(w, "negative", {0}, "0");
  // One element and one category, so statistics[0] exists and can be filled by hand below.
  name_records(w, 1, 1);
  s_category& c = *w.categories[0];
  // CE = 3, CE' = 7, C'E = 1, C'E' = 19.
  c.statistics[0] = s_category::s_statistics();
  // table is indexed [in category][has element], so the category holds 10 positives and 20
  // negatives.
  c.statistics[0].element = 0;
  c.statistics[0].table[1][1] = 3;
  c.statistics[0].table[1][0] = 7;
  c.statistics[0].table[0][1] = 1;
  c.statistics[0].table[0][0] = 19;
  c.statistics[0].selected = c.statistics[0].included = true;
  c.num_selected = 1;
  // The expected values add a pseudocount of 0.5 over the positive count to both top and bottom,
  // and leave a protein out of its own cell. The positive drops CE to 2 and the positives to 9.
  // The negative drops C'E' to 18 and the negatives to 19. The protein outside (code -1) uses the
  // full table.
  calculate_raw_likelihoods(w.categories, 0, w.proteins);
  EXPECT_DOUBLE_EQ(outside->ratios[0], 3.5);             // (0.3 + 0.05) / (0.05 + 0.05)
  EXPECT_EQ(format_double(positive->ratios[0]), "2.63158");  // (2/9 + 0.5/9) / (0.5/9 + 1/20)
  EXPECT_DOUBLE_EQ(negative->ratios[0], (7 / 10.0 + 0.05) / (0.05 + 18 / 19.0));
  // A side left empty by a large q-value cutoff gives a neutral ratio.
  EXPECT_EQ(likelihood_ratio(1, 0, 2, 3), 1.0);
  EXPECT_EQ(likelihood_ratio(1, 2, 0, 0), 1.0);
}

TEST(Training, GreedySelectionMatchesLiteralOnGeneratedWorlds) {
  int trained = 0, dropped = 0;
  for (unsigned run = 0; run < 16; ++run) {
    // Half the worlds have categories of mostly positives or many proteins outside.
    const unsigned seed = 1 + run % 8;
    const bool wide = run >= 8;
    // One seed gives two identical worlds, so each implementation works on its own copy and the
    // results must match exactly.
    world fast, literal;
    make_world(fast, seed, 70, 24, 5, wide);
    make_world(literal, seed, 70, 24, 5, wide);
    {
      cout_capture quiet;
      calculate_enrichment_scores(fast.proteins, fast.categories, fast.elements, 2.0, fast.statistics);
    }
    literal_enrichment_scores(literal.proteins, literal.categories, 24, 2.0);
    for (int c = 0; c < 5; ++c) {
      if (fast.categories[c]->num_selected == 0) continue;
      ++trained;
      std::string fast_lines;
      double fast_best = 0;
      {
        cout_capture out;
        fast_best = best_classifier(fast.categories, c, fast.proteins, fast.elements);
        fast_lines = out.text();
      }
      std::ostringstream log;
      EXPECT_EQ(fast_best, literal_best_classifier(literal.categories, c, literal.proteins, literal.elements, log));
      // The fast version prints three fixed progress lines, followed by the same search trace the
      // literal version writes to its log.
      EXPECT_EQ(fast_lines,
                "Calculating raw likelihoods...\nInitializing the classifier...\n"
                "Evaluating the search space for the classifier...\n" + log.str());
      const int num_selected = fast.categories[c]->num_selected;
      int kept = 0;
      for (int e = 0; e < 24; ++e) {
        // Only the first num_selected entries belong to the classifier, so later entries count as
        // not included whatever their flag says.
        const bool included = e < num_selected && fast.categories[c]->statistics[e].included;
        ASSERT_EQ(included, literal.categories[c]->statistics[e].included);
        kept += included;
      }
      // dropped counts selected elements the search rejected, and the last check needs at least
      // one over all runs.
      dropped += num_selected - kept;
      get_likelihoods(fast.proteins, *fast.categories[c], num_selected);
      literal_likelihoods(literal.proteins, *literal.categories[c], 24);
      count_fps(fast.proteins, c);
      literal_count_fps(literal.proteins, c);
      for (std::size_t i = 0; i < fast.proteins.size(); ++i) {
        ASSERT_EQ(fast.proteins[i]->name, literal.proteins[i]->name);
        ASSERT_EQ(fast.proteins[i]->likelihood, literal.proteins[i]->likelihood);
        ASSERT_EQ(fast.proteins[i]->fp, literal.proteins[i]->fp);
      }
    }
  }
  EXPECT_GT(trained, 10);
  EXPECT_GT(dropped, 0) << "some tried elements should fail to raise the area";
}

// Runs once with no category named (-1) and no enrichment, and once naming category 1 after
// enrichment with its selection cleared. Both must print nothing to the console and write only
// each stream's header.
TEST(Training, WithoutSelectedElementsOnlyHeadersAreWritten) {
  for (int only : {-1, 1}) {
    world w;
    make_world(w, 3, 30, 6, 3);
    std::ostringstream all, roc, predictions, classifiers;
    cout_capture console;
    if (only >= 0) {
      // Enrichment has run, but the named category has no selected element.
      calculate_enrichment_scores(w.proteins, w.categories, w.elements, 0.5, w.statistics);
      w.categories[1]->num_selected = 0;
    }
    const std::string before = console.text();
    find_classifiers(all, roc, predictions, classifiers, w.categories, w.proteins, w.elements, 0.5, only);
    EXPECT_EQ(console.text(), before);
    EXPECT_EQ(roc.str(), "$\n\n");
    EXPECT_EQ(predictions.str(), "$PROTEIN\tCATEGORY\tSTATUS\tLIKELIIHOOD\tPRECISION\tP-VALUE\n\n");
    EXPECT_EQ(classifiers.str(), "$ELEMENT\tP-VALUE\tQ-VALUE\tL(C|E)\tL(C|E')\t(C'&E')/(C'&E)/(C&E')/(C&E)\n\n");
    EXPECT_EQ(all.str(), "$GENE/CATEGORY\tSTATUS\tTRAINING\tSCORE\tLIKELIHOOD\n\n");
  }
}

}  // namespace lumiquex
