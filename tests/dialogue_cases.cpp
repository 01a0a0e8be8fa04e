/*
 * Builds the table of whole dialogues that the tests replay, each row holding the typed input and
 * the exact text expected on standard output and standard error. Rows that enter the worked
 * example share one literal, so different spacing and line ends must give identical output. The
 * other rows put their expected text together from small helpers: the prompts in the order they
 * are asked, then the frame of headings and results around them, and the complaints separately.
 * The results themselves are written out by hand, so no arithmetic of the program is used to check
 * itself.
 */
#include "dialogue_cases.h"

#include "platform_display.h"

namespace {

// The worked example, whole, as the program writes it when nothing echoes the typing.
const char kPrzyklad[] =
    "ABY ZAKONCZYC WPROWADZANIE DANYCH, PODAJ ZERA.\n"
    "\n"
    "PODAJ WIELOMIAN A:\n"
    "Podaj wykladnik: Podaj wspolczynnik przy x^2: \n"
    "Podaj wykladnik: Podaj wspolczynnik przy x^0: \n"
    "Podaj wykladnik: Podaj wspolczynnik przy x^0: \n"
    "PODAJ WIELOMIAN B:\n"
    "Podaj wykladnik: Podaj wspolczynnik przy x^1: \n"
    "Podaj wykladnik: Podaj wspolczynnik przy x^0: \n"
    "Podaj wykladnik: Podaj wspolczynnik przy x^0: \n"
    "**************************\n"
    "\n"
    "WIELOMIAN A: (1x^0) + (3x^2)\n"
    "\n"
    "WIELOMIAN B: (-1x^0) + (1x^1)\n"
    "\n"
    "WIELOMIAN A+B: (0x^0) + (1x^1) + (3x^2)\n"
    "\n"
    "WIELOMIAN A*B: (-1x^0) + (1x^1) + (-3x^2) + (3x^3)\n"
    "\n";

// Pieces of the prompts, to spell out the others.
const std::string kWyk = "Podaj wykladnik: ";
// The exponent is passed as text, in the form the program should show: the row that types "+02"
// passes "2". No line end is added, because a rejected coefficient is asked for again on the same
// line, as in wsp("2") + wsp("2") + "\n".
std::string wsp(const std::string& wykladnik) {
  return "Podaj wspolczynnik przy x^" + wykladnik + ": ";
}
// One term asked for and answered.
std::string wyraz(const std::string& wykladnik) { return kWyk + wsp(wykladnik) + "\n"; }

// The questions come with their own line ends, the four results without. An empty result still
// leaves its heading, with the space after the colon, on a line of its own.
std::string dialog(const std::string& pytania_a, const std::string& pytania_b, const std::string& a,
                   const std::string& b, const std::string& suma, const std::string& iloczyn) {
  // Each non-empty run of questions must end in a line end, since the next heading or the row of
  // stars is joined straight on. When the input ends during A, pytania_b is empty and the stars
  // follow the heading of B directly.
  return "ABY ZAKONCZYC WPROWADZANIE DANYCH, PODAJ ZERA.\n\nPODAJ WIELOMIAN A:\n" + pytania_a +
         "PODAJ WIELOMIAN B:\n" + pytania_b + "**************************\n\n" +
         "WIELOMIAN A: " + a + "\n\nWIELOMIAN B: " + b + "\n\nWIELOMIAN A+B: " + suma +
         "\n\nWIELOMIAN A*B: " + iloczyn + "\n\n";
}

// The word is given as it should appear between the quotes, already escaped and cut, because
// nothing is converted here: a typed word of 50 sevens is passed as 40 sevens and "...". For
// several rejected words the calls are joined in the order of typing.
std::string zle(const std::string& napis) {
  return "To nie jest liczba calkowita od -2147483648 do 2147483647: \"" + napis + "\"\n";
}

}  // namespace

// Each call returns the same table, which stays in place until the program exits, so tests may
// keep references to its rows.
const std::vector<przypadek_dialogu>& dialogue_cases() {
  // Built on the first call, which must come after kWyk is constructed. Sums and products wrap at
  // 32 bits: in CoefficientsWrap the x^1 term of the product is 2147483647*65536 + 65536 = 2^47,
  // which leaves 0, and the term stays as (0x^1). In ExponentsWrap 2147483647 + 1 becomes
  // -2147483648 and meets the term already there, giving the coefficient 2. Products are listed by
  // taking each term of A through all of B, so exponents 0, 1 and 0, 10 give 0, 10, 1, 11,
  // unsorted.
  static const std::vector<przypadek_dialogu> kPrzypadki = {
      {"WorkedExample", "2\n3\n0\n1\n0\n0\n1\n1\n0\n-1\n0\n0\n", kPrzyklad, ""},
      {"SeveralValuesOnOneLine", "2 3 0 1 0 0 1 1 0 -1 0 0", kPrzyklad, ""},
      {"CrLfLineEnds", "2 3\r\n0 1\r\n0 0\r\n1 1\r\n0 -1\r\n0 0\r\n", kPrzyklad, ""},
      {"TabsAndBlankLines", "\t2\t3\n\n\n0 1 0 0\n\n1\t1\r\n 0 -1 0 0\n\n", kPrzyklad, ""},
      {"EmptyA", "0 0\n1 1\n0 -1\n0 0\n",
       dialog(wyraz("0"), wyraz("1") + wyraz("0") + wyraz("0"), "", "(-1x^0) + (1x^1)",
              "(-1x^0) + (1x^1)", ""),
       ""},
      {"BothEmpty", "0 0\n0 0\n", dialog(wyraz("0"), wyraz("0"), "", "", "", ""), ""},
      {"ZeroCoefficientEndsWhateverTheExponent", "5 0\n7 0\n",
       dialog(wyraz("5"), wyraz("7"), "", "", "", ""), ""},
      {"EqualExponentsMergeAndCancelledTermsStay", "2 2\n2 3\n0 0\n2 3\n2 -3\n0 0\n",
       dialog(wyraz("2") + wyraz("2") + wyraz("0"), wyraz("2") + wyraz("2") + wyraz("0"), "(5x^2)",
              "(0x^2)", "(5x^2)", "(0x^4)"),
       ""},
      {"AscendingWhateverTheTypingOrder", "3 1\n-2 4\n0 7\n0 0\n-3 2\n0 0\n",
       dialog(wyraz("3") + wyraz("-2") + wyraz("0") + wyraz("0"), wyraz("-3") + wyraz("0"),
              "(4x^-2) + (7x^0) + (1x^3)", "(2x^-3)", "(2x^-3) + (4x^-2) + (7x^0) + (1x^3)",
              "(8x^-5) + (14x^-3) + (2x^0)"),
       ""},
      {"ProductInFirstAppearanceOrder", "0 1 1 1 0 0 0 1 10 1 0 0",
       dialog(wyraz("0") + wyraz("1") + wyraz("0"), wyraz("0") + wyraz("10") + wyraz("0"),
              "(1x^0) + (1x^1)", "(1x^0) + (1x^10)", "(2x^0) + (1x^1) + (1x^10)",
              "(1x^0) + (1x^10) + (1x^1) + (1x^11)"),
       ""},
      {"CoefficientsWrap", "0 2147483647 1 65536 0 0 0 1 1 65536 0 0",
       dialog(wyraz("0") + wyraz("1") + wyraz("0"), wyraz("0") + wyraz("1") + wyraz("0"),
              "(2147483647x^0) + (65536x^1)", "(1x^0) + (65536x^1)",
              "(-2147483648x^0) + (131072x^1)", "(2147483647x^0) + (0x^1) + (0x^2)"),
       ""},
      {"ExponentsWrap", "2147483647 1 -2147483648 1 0 0 1 1 0 1 0 0",
       dialog(wyraz("2147483647") + wyraz("-2147483648") + wyraz("0"),
              wyraz("1") + wyraz("0") + wyraz("0"), "(1x^-2147483648) + (1x^2147483647)",
              "(1x^0) + (1x^1)", "(1x^-2147483648) + (1x^0) + (1x^1) + (1x^2147483647)",
              "(2x^-2147483648) + (1x^-2147483647) + (1x^2147483647)"),
       ""},
      {"SignsAndLeadingZeros", "+02 -003 -0 0 +0 0",
       dialog(wyraz("2") + wyraz("0"), wyraz("0"), "(-3x^2)", "", "(-3x^2)", ""), ""},

      // Words that are not numbers: each is reported and asked for again; nothing else is lost.
      {"WordInsteadOfExponent", "abc 2 3 0 0 0 0",
       dialog(kWyk + wyraz("2") + wyraz("0"), wyraz("0"), "(3x^2)", "", "(3x^2)", ""), zle("abc")},
      {"WordInsteadOfCoefficient", "2 1.5 3 0 0 0 0",
       dialog(kWyk + wsp("2") + wsp("2") + "\n" + wyraz("0"), wyraz("0"), "(3x^2)", "", "(3x^2)",
              ""),
       zle("1.5")},
      {"OutOfRange", "2147483648 1 -2147483649 0 0 0 2 0",
       dialog(kWyk + kWyk + wsp("1") + wsp("1") + "\n", wyraz("0"), "", "", "", ""),
       zle("2147483648") + zle("-2147483649")},
      {"ManyBadWordsOnOneLine", "1 x y 2 0 0 0 0\n",
       dialog(kWyk + wsp("1") + wsp("1") + wsp("1") + "\n" + wyraz("0"), wyraz("0"), "(2x^1)", "",
              "(2x^1)", ""),
       zle("x") + zle("y")},
      {"BytesShownEscapedAndCut",
       std::string("\x01\xC5\xBC ") + std::string(50, '7') + " 1 1 0 0 0 0",
       dialog(kWyk + kWyk + wyraz("1") + wyraz("0"), wyraz("0"), "(1x^1)", "", "(1x^1)", ""),
       zle(windows_inaczej("\\x01ż", "\\x01\\xC5\\xBC")) + zle(std::string(40, '7') + "...")},

      // The end of the input: completed terms stay, the question that met the end is the last,
      // the heading of B comes all the same, and the report follows.
      {"NoInputAtAll", "", dialog(kWyk + "\n", "", "", "", "", ""), ""},
      {"EndAfterATerm", "2 3\n", dialog(wyraz("2") + kWyk + "\n", "", "(3x^2)", "", "(3x^2)", ""),
       ""},
      // A word cut short by the end counts, and the question after it is the last one.
      {"EndCutsTheLastWordShort", "2 3",
       dialog(wyraz("2") + kWyk + "\n", "", "(3x^2)", "", "(3x^2)", ""), ""},
      {"EndBetweenExponentAndCoefficient", "2 3 4",
       dialog(wyraz("2") + kWyk + wsp("4") + "\n", "", "(3x^2)", "", "(3x^2)", ""), ""},
      {"EndInB", "2 3 0 0 1 1 5",
       dialog(wyraz("2") + wyraz("0"), wyraz("1") + kWyk + wsp("5") + "\n", "(3x^2)", "(1x^1)",
              "(1x^1) + (3x^2)", "(3x^3)"),
       ""},
      {"EndAfterABadWord", "2 3 zz",
       dialog(wyraz("2") + kWyk + kWyk + "\n", "", "(3x^2)", "", "(3x^2)", ""), zle("zz")},
  };
  return kPrzypadki;
}
