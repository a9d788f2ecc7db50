/*
 * Tests the console formatting helpers: numbers in the default six-significant-digit stream format
 * with every NaN printed as plain nan, lines boxed to 79 characters, and the banner built from
 * them.
 */
#include "common/frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "support/test_support.h"

TEST(FormatDouble, DefaultStreamFormatWithPlainNan) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct row {
    double value;
    const char* text;
  };
  // clang-format off
  const row rows[] = {
      {nan, "nan"},     {-nan, "nan"},    {std::copysign(nan, -1.0), "nan"}, {inf, "inf"},
      {-inf, "-inf"},   {0.01, "0.01"},   {0.0, "0"},                         {-0.0, "-0"},
      {1e-7, "1e-07"},  {123456789.0, "1.23457e+08"}, {0.1234567, "0.123457"}, {100000.0, "100000"},
  };
  // clang-format on
  for (const row& r : rows) {
    EXPECT_EQ(format_double(r.value), r.text);
    std::ostringstream s;
    // put_double returns the stream, so more output can be chained after it.
    put_double(s, r.value) << '|';
    EXPECT_EQ(s.str(), std::string(r.text) + "|");
  }
}

TEST(Frame, BoxedLineIsSeventyNineWide) {
  // A box line is an asterisk, a blank, the text padded with blanks to 76 characters, and an
  // asterisk: 1 + 77 + 1 = 79.
  EXPECT_EQ(boxed_line(""), "*" + std::string(77, ' ') + "*");
  const std::string text(76, 'x');
  EXPECT_EQ(boxed_line(text), "* " + text + "*");
  EXPECT_EQ(boxed_line("motifs (2010)."), "* motifs (2010)." + std::string(62, ' ') + "*");
}

TEST(Frame, BannerTitleIsCentredInAsterisks) {
  struct row {
    const char* program;
    int left, right;
  };
  for (const row& r : {row{"Tessorwind", 27, 28}, row{"Calvendo", 28, 29}, row{"Lumiquex", 28, 29},
                       row{"Brastowel", 28, 28}}) {
    cout_capture console;
    print_banner(r.program, {"one line"});
    // The title is also 79 wide. For the 10-letter Tessorwind, 24 characters of text leave 55
    // asterisks, 27 on the left and 28 on the right. An odd count puts the extra asterisk on the
    // right.
    const std::string title = std::string(r.left, '*') + " " + r.program + " version 1.0 " + std::string(r.right, '*');
    const std::string empty = "*" + std::string(77, ' ') + "*";
    EXPECT_EQ(console.text(), "\n" + title + "\n" + empty + "\n" +
                                  boxed_line("Motif analysis suite for functional categories of proteins and genes.") +
                                  "\n" + empty + "\n" + boxed_line("one line") + "\n" + empty + "\n" +
                                  std::string(79, '*') + "\n\n");
  }
}
