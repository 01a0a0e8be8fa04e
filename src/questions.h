// The questions of the entry, one value at a time: the prompt for a term's exponent or
// coefficient, and the answer read. What the user sees of one term:
//   Podaj wykladnik: 2
//   Podaj wspolczynnik przy x^2: 3
// and the line end after it, which goes out with the next prompt, in one piece.
#ifndef WIELOMIANY_QUESTIONS_H
#define WIELOMIANY_QUESTIONS_H

#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <string_view>

#include "input.h"
#include "output.h"
#include "term.h"

namespace dialog {

class pytania {
 public:
  // Asks on `out` and reads from `in`; a rejected word, or a line the input dropped, is reported
  // on `err` (a rejected word shown by `zasada`) and the same question asked again.
  pytania(std::istream& in, std::ostream& out, std::ostream& err, czytanie::zasada_pokazu zasada);

  // Both questions of a term, in turn: its exponent, then its coefficient. False when the input
  // has ended, and once a write has failed: nobody sees the questions, so nothing more is read.
  bool nastepny_wyraz(wyraz& w) {
    if (wyraz_w_miejscu(w)) return true;
    return wykladnik(w.wykladnik) && wspolczynnik(w.wykladnik, w.wspolczynnik);
  }

  // Each question alone: writes its prompt and reads the value into `wartosc`. False as above.
  bool wykladnik(std::int32_t& wartosc);
  bool wspolczynnik(std::int32_t wykladnik, std::int32_t& wartosc);

  // The line end after the last question.
  void zakoncz();

 private:
  enum class pytanie { wykladnik, wspolczynnik };
  bool zapytaj(pytanie co, std::int32_t wykladnik, std::int32_t& wartosc);

  // The usual term, inline: both answers are numbers already in the input's buffer and both
  // prompts fit in the output's, so that nothing waits or can fail between them. Then both are
  // read first and both prompts written after, as the user could never tell; otherwise nothing
  // is done.
  bool wyraz_w_miejscu(wyraz& w) {
    pisanie::wpis tekst = pisz_.na(kNajdluzszyWyraz);
    std::string_view wpisany;
    if (!tekst.w_buforze() || !czytnik_.dwie_liczby(w.wykladnik, w.wspolczynnik, wpisany)) {
      return false;
    }
    char* p = tekst.wolne_od();
    *p = '\n';
    p += po_wyrazie_ ? 1 : 0;
    p = pisanie::dopisz(p, kObaPytania);
    // The exponent as typed, where that is how it is written: a copy of a fixed length costs
    // less than writing it out.
    if (!wpisany.empty()) {
      std::memcpy(p, wpisany.data(), kKopiaWykladnika);
      p += wpisany.size();
    } else {
      p = pisanie::dziesietnie(p, w.wykladnik);
    }
    tekst.zajete_do(pisanie::dopisz(p, ": "));
    po_wyrazie_ = true;
    return true;
  }
  // The prompts, the first after the line end of the term before; both of a term, up to its
  // exponent, one after the other; and at most how long those are, with that line end.
  static constexpr char kWykladnikPoWyrazie[] = "\nPodaj wykladnik: ";
  static constexpr char kWspolczynnik[] = "Podaj wspolczynnik przy x^";
  static constexpr char kObaPytania[] = "Podaj wykladnik: Podaj wspolczynnik przy x^";
  static_assert(std::string_view(kObaPytania).substr(0, sizeof kWykladnikPoWyrazie - 2) ==
                        std::string_view(kWykladnikPoWyrazie + 1) &&
                    std::string_view(kObaPytania).substr(sizeof kWykladnikPoWyrazie - 2) ==
                        std::string_view(kWspolczynnik),
                "the prompts of a term are the two prompts");
  static constexpr std::size_t kKopiaWykladnika = 16;
  static_assert(kKopiaWykladnika >= pisanie::kNajdluzszaLiczba &&
                    kKopiaWykladnika <= czytanie::czytnik::kCzytelneOdNapisu,
                "an exponent as typed is copied whole, from within the input's buffer");
  static constexpr std::size_t kNajdluzszyWyraz =
      1 + (sizeof kObaPytania - 1) + kKopiaWykladnika + 2;

  czytanie::czytnik czytnik_;
  std::ostream& out_;
  std::ostream& err_;
  pisanie::pisarz pisz_;
  bool po_wyrazie_ = false;  // a term's line end is still to be written
};

}  // namespace dialog

#endif  // WIELOMIANY_QUESTIONS_H
