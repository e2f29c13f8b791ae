/*
 * Checks the conversions between numbers and text in both directions, for integers, reals,
 * booleans and hexadecimal digits. Printing is compared with fixed examples and with the C library
 * on random values, while parsing is tested mostly at the border between accepted and refused
 * text. One test switches the process to a locale with a decimal comma to show that the results do
 * not depend on it, and must restore the old state for the tests that compare with the C library.
 */
#include "core/base/number_text.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale>
#include <random>

namespace {

TEST(NumberText, IntegersAndRealsPrintAsTheFormatsSay) {
  // The lowest int is written as a difference because 2147483648 does not fit an int before the
  // minus sign is applied.
  EXPECT_EQ(zenk::IntToText(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(zenk::IntToText(0), "0");
  EXPECT_EQ(zenk::IntToWide(-42), u"-42");

  // Six significant digits are kept and trailing zeros dropped. The exponent form starts at a
  // million and below 0.0001: 123456 stays plain, while 1234567 becomes 1.23457e+06.
  const std::pair<double, const char*> reals[] = {{0.5, "0.5"},
                                                  {100.0, "100"},
                                                  {1.0 / 3.0, "0.333333"},
                                                  {1234567.0, "1.23457e+06"},
                                                  {0.0001, "0.0001"},
                                                  {0.00001234, "1.234e-05"},
                                                  {-2.5, "-2.5"},
                                                  {123456.0, "123456"}};
  for (const auto& [value, text] : reals) EXPECT_EQ(zenk::RealToText(value), text) << value;
}

TEST(NumberText, RealsMatchTheCLibraryInTheCLocale) {
  // "%g" and "%.*f" of the C library (in the "C" locale the tests run in) are the reference forms.
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-12, 12);
  for (int i = 0; i < 20000; ++i) {
    // The exponents from -12 to 12 put values on both sides of the points where "%g" changes its
    // form.
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    char expected[64];
    std::snprintf(expected, sizeof expected, "%g", value);
    ASSERT_EQ(zenk::RealToText(value), expected) << value;
  }
  // Edge cases for rounding and sign: 999999.5 rounds up to seven digits and so turns into
  // "1e+06", and -0.0 keeps its minus sign.
  for (const double value : {0.125, 0.375, 2.5, 1e300, -0.0, 0.1 + 0.2, 1e-5, 999999.5}) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%g", value);
    EXPECT_EQ(zenk::RealToText(value), expected);
  }
  // Values with a long fraction take all decimals, rounded as the C library rounds them.
  std::uniform_real_distribution<double> fraction(0.01, 0.99);
  std::uniform_int_distribution<int> whole(-5000, 5000);
  for (int i = 0; i < 20000; ++i) {
    // The fraction keeps the value at least about 0.01 away from a whole number, where the shorter
    // form without decimals could be chosen instead.
    const double value = whole(random) + fraction(random);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.3f", value);
    ASSERT_EQ(zenk::RealToTextMinDecimals(value, 3), expected) << value;
  }
}

TEST(NumberText, MinDecimalsPicksTheShortestFormThatShowsTheValue) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // How near a whole number must be depends on the decimals asked for. With one decimal, 2.004
  // prints as "2"; with three, the closer 2.0004 still prints as "2.000", and only 2.00004 drops
  // to "2". A value that is not near enough keeps its zeros, as 2.96 does in "3.0". A result of
  // zero has no minus sign, and the last case must not fall into the exponent form.
  const Case cases[] = {
      {2.0, 2, "2"},     {1.5, 2, "1.5"},
      {0.25, 4, "0.25"}, {3.14159, 2, "3.14"},
      {2.96, 1, "3.0"},  {2.004, 1, "2"},
      {-1.5, 1, "-1.5"}, {2.0004, 3, "2.000"},
      {2.00004, 3, "2"}, {2.6, 0, "3"},
      {2.05, 0, "2"},    {100.0, 1, "100"},
      {-0.001, 1, "0"},  {300000000.5, 2, "300000000.50"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zenk::RealToTextMinDecimals(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
  }
  EXPECT_EQ(zenk::RealToWideMinDecimals(1.25, 2), u"1.25");
}

TEST(NumberText, ParsingAcceptsOnlyWholeNumbers) {
  // Empty text is a valid zero, unlike other text without a number, which throws.
  EXPECT_EQ(zenk::StringToInt(""), 0);
  EXPECT_EQ(zenk::StringToInt("12"), 12);
  EXPECT_EQ(zenk::StringToInt("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(zenk::StringToInt("+7"), 7);
  // 2147483648 is one above the largest int, so overflow is refused like a stray space or letter.
  for (const char* bad : {"12abc", " 12", "12 ", "1.5", "2147483648", "abc", "+", "+-1", "0x10"}) {
    EXPECT_THROW(zenk::StringToInt(bad), boost::bad_lexical_cast) << bad;
  }
  EXPECT_EQ(zenk::StringToDouble(""), 0.0);
  EXPECT_EQ(zenk::StringToDouble("2.5"), 2.5);
  // The exponent form that RealToText writes can be read back, though 1234567 has become 1234570
  // by then.
  EXPECT_EQ(zenk::StringToDouble("1.23457e+06"), 1234570.0);
  EXPECT_EQ(zenk::StringToDouble("-.5"), -0.5);
  EXPECT_EQ(zenk::StringToDouble("+3"), 3.0);
  EXPECT_THROW(zenk::StringToDouble("2,5"), boost::bad_lexical_cast);
  EXPECT_THROW(zenk::StringToDouble("x"), boost::bad_lexical_cast);

  EXPECT_EQ(zenk::StringToIntOrDefault("", -1), -1);
  EXPECT_EQ(zenk::StringToIntOrDefault("7", -1), 7);
  // The default stands in for empty text only; malformed text still throws.
  EXPECT_THROW(zenk::StringToIntOrDefault("7x", -1), boost::bad_lexical_cast);
  EXPECT_EQ(zenk::TextToDouble("", 1.5), 1.5);
  EXPECT_EQ(zenk::TextToDouble("0.25", 1.5), 0.25);
}

// A C++ locale that writes a decimal comma and groups thousands, as a desktop set to German would.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // This is the character with code 3, meaning groups of three digits, and not the digit '3'.
  std::string do_grouping() const override { return "\3"; }
};

TEST(NumberText, NumbersIgnoreTheProcessLocale) {
  // The locale owns the facet and deletes it. A locale built this way has no name, so making it
  // global leaves the C library's setting alone; that is changed separately below.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  const char* cLocale = nullptr;
  // Which locales are installed differs between machines, so the first one that can be set is
  // used.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE"}) {
    if ((cLocale = std::setlocale(LC_NUMERIC, name)) != nullptr) break;
  }
  if (cLocale == nullptr) {
    std::printf("note: no comma locale is installed; only the C++ global locale is changed\n");
  } else {
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5") << "the C library should now write a comma";
  }

  EXPECT_EQ(zenk::RealToText(0.5), "0.5");
  EXPECT_EQ(zenk::RealToTextMinDecimals(1234.5, 2), "1234.5");
  EXPECT_EQ(zenk::IntToText(1234567), "1234567");
  EXPECT_EQ(zenk::StringToDouble("0.5"), 0.5);
  EXPECT_EQ(zenk::StringToInt("1234567"), 1234567);
  // In the C++ locale set above this would be 1234 with a thousands separator.
  EXPECT_THROW(zenk::StringToInt("1.234"), boost::bad_lexical_cast);

  // A failed EXPECT does not leave the test, so both settings are restored even then. Otherwise
  // "%g" elsewhere would write commas.
  std::setlocale(LC_NUMERIC, "C");
  std::locale::global(previous);
}

TEST(NumberText, BooleansCompareExactly) {
  EXPECT_EQ(zenk::BoolToText(true), "true");
  EXPECT_EQ(zenk::BoolToText(false), "false");
  EXPECT_TRUE(zenk::TextToBool("true", false));
  EXPECT_FALSE(zenk::TextToBool("True", false));
  EXPECT_FALSE(zenk::TextToBool("false", true));
  // Only the exact words count. Any other text, even with a leading space, gives the default, and
  // TextToBoolRef, which takes none, gives false.
  EXPECT_TRUE(zenk::TextToBool("yes", true));
  EXPECT_TRUE(zenk::TextToBool(" true", true));
  EXPECT_FALSE(zenk::TextToBoolRef("yes"));
}

TEST(NumberText, HexadecimalDigits) {
  EXPECT_EQ(zenk::UIntToHexText(255, 8), "000000FF");
  EXPECT_EQ(zenk::UIntToHexText(0, 0), "0");
  // The width is a minimum and cuts nothing off; asking for 40 below shows that it stops at 32
  // digits.
  EXPECT_EQ(zenk::UIntToHexText(0xABCDEF, 2), "ABCDEF");
  EXPECT_EQ(zenk::UIntToHexText(0xFFFFFFFFu, 0), "FFFFFFFF");
  EXPECT_EQ(zenk::UIntToHexText(1, 40), std::string(31, '0') + "1");
  EXPECT_EQ(zenk::HexTextToInt("ff"), 255);
  EXPECT_EQ(zenk::HexTextToInt("FF"), 255);
  EXPECT_EQ(zenk::HexTextToInt("00ff00"), 65280);
  // Nine digits exceed 32 bits, and the leading 1 drops out.
  EXPECT_EQ(zenk::HexTextToInt("123456789"), 0x23456789);
  EXPECT_EQ(zenk::HexTextToInt(""), 0);
  EXPECT_TRUE(zenk::IsHexText(""));
  EXPECT_TRUE(zenk::IsHexText("12aF"));
  EXPECT_FALSE(zenk::IsHexText("0x1F"));
}

}  // namespace
