/*
 * Tests the command-line parsing on a table of lines, checking its result and either the error
 * text or the echo of the parsed parameters, then checks the usage text's opening, some of its
 * parameter blocks and its ending.
 */
#include "classifier/command_line.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace lumiquex {

TEST(LumiquexCommandLine, ChecksClampsAndEcho) {
  struct row {
    std::string line;
    int result;
    std::string console;  // the error line, or the echo's lines after "Inferred paramters:"
  };
  // The required list is -se, -out and either -cat or -class; without it this error is printed,
  // and it is reported in place of the error for both -sql and -obo.
  const std::string incomplete = "ERROR: The I/O file list is incomplete.\n";
  // Unknown options, stray words and NaN values give result 0 with no console text. In the echoes,
  // -ppv is clamped to 0 to 1 and -q only below at 0 (2 stays 2), -class marks the category file
  // for validation and BLAST, -q and -ppv as ignored, and the hierarchy line appears only when
  // -sql or -obo is given.
  const row rows[] = {
      {"", 0, incomplete},
      {"-se a -cat b ", 0, incomplete},
      {"-se a -out o ", 0, incomplete},
      {"-cat b -out o ", 0, incomplete},
      // Only the incomplete list is reported when both hierarchies are named too.
      {"-se a -sql d -obo g -out o ", 0, incomplete},
      {"-se a -cat b -sql d -obo g -out o ", 0,
       "ERROR: Both SQL folder and OBO file are requested. Please select only one of the two options.\n"},
      {"-se a -cat b -out o -x ", 0, ""},
      {"-se a -cat b -out o stray ", 0, ""},
      {"-se a -cat b -qq 1 -out o ", 0, ""},
      {"-se a -cat b -q nan -out o ", 0, ""},
      {"-se a -cat b -ppv -NAN -out o ", 0, ""},
      {"-se a -cat b -q 2 -ppv 1.5 -out o -obo g.obo ", 1,
       "Element input file: a\n"
       "Category input file: b   <WILL BE USED FOR TRAINING AND VALIDATION>\n"
       "BLAST intput file: \n"
       "Classifier file: \n"
       "Consider all categories.\n"
       "OBO input file: g.obo\n"
       "Q-value cutoff for elements: 2\n"
       "Precision cutoff for predictions: 1\n"
       "Output general name: o\n"},
      {"-se a -class m -q -1 -ppv -0.2 -only GO:1 -sql db -out o ", 1,
       "Element input file: a\n"
       "Category input file:    <WILL BE USED ONLY FOR VALIDATION>\n"
       "BLAST intput file:    <WILL BE IGNORED>\n"
       "Classifier file: m\n"
       "Consider only the category GO:1\n"
       "GO MySQL input folder: db\n"
       "Q-value cutoff for elements: 0   <WILL BE IGNORED>\n"
       "Precision cutoff for predictions: 0   <WILL BE IGNORED>\n"
       "Output general name: o\n"},
      // The last occurrence wins; a number that is no number reads as 0.
      {"-se a -cat b -q 0.5 -q 0.2 -ppv x -blast \"h s\" -out o ", 1,
       "Element input file: a\n"
       "Category input file: b   <WILL BE USED FOR TRAINING AND VALIDATION>\n"
       "BLAST intput file: h s\n"
       "Classifier file: \n"
       "Consider all categories.\n"
       "Q-value cutoff for elements: 0.2\n"
       "Precision cutoff for predictions: 0\n"
       "Output general name: o\n"},
  };
  for (const row& r : rows) {
    lumiquex_parameters p;
    cout_capture out;
    const int result = get_command_line_parameters(r.line, p);
    EXPECT_EQ(result, r.result) << r.line;
    // Failed parses are checked by their console text alone; the echo is printed only for parses
    // that succeed.
    if (result == 0) {
      EXPECT_EQ(out.text(), r.console) << r.line;
      continue;
    }
    // The echo is framed by a blank line and a title before it and a blank line after it.
    print_inferred_cmdline(p);
    EXPECT_EQ(out.text(), "\nInferred paramters:\n" + r.console + "\n") << r.line;
  }
}

TEST(LumiquexCommandLine, UsageText) {
  cout_capture out;
  command_line_error_message();
  const std::string text = out.text();
  // The usage text opens with a blank line and a rule of 79 asterisks.
  const std::string opening = "\n" + std::string(79, '*') + "\nCommand line parameters are not provided properly.";
  EXPECT_EQ(text.substr(0, opening.size()), opening);
  // Blocks are searched anywhere in the text, so their order is not checked; each one also fixes
  // the blank lines around it.
  for (const char* block :
       {"\n\n-se: The element input file in the SE format.\n  TYPE: string\n  NOTE: Maximum number of proteins: "
        "100000\n        Maximum number of elements: 10000\n\n",
        "\n\n-only: Train the classifier only for this category\n  TYPE: string\n\n-blast: ",
        "\n\n-class: The classifier file, created previously by Lumiquex.\n  TYPE: string\n  NOTE: If this parameter "
        "is provided, instead of training a classifier,\n  Lumiquex will simply apply the provided classifier for "
        "making predictions.\n\n",
        "\n\n-ppv: The precision cutoff for prediction of -category assignments.\n  TYPE: double\n  NOTE: Minimum: "
        "0\n        Maximum: 1\n        DEFAULT: 0.5\n\n-out: The general name for output files.\n  TYPE: "
        "string\n\n"})
    EXPECT_NE(text.find(block), std::string::npos) << block;
  // The -out block ends the text.
  const std::string ending = "-out: The general name for output files.\n  TYPE: string\n\n";
  EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
}

}  // namespace lumiquex
