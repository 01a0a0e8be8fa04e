#include "entry_check.h"

#include <cstdint>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue.h"
#include "pieces.h"
#include "plain_polynomial.h"
#include "product/fold_product.h"
#include "product/ntt.h"
#include "product/product.h"

namespace {

using czytanie::zasada_pokazu;

// The ways the bytes arrive.
enum class ulozenie { calosc, linie, po_1, po_3, po_7 };
constexpr ulozenie kUlozenia[] = {ulozenie::calosc, ulozenie::linie, ulozenie::po_1, ulozenie::po_3,
                                  ulozenie::po_7};

const char* nazwa(ulozenie u) {
  switch (u) {
    case ulozenie::calosc:
      return "whole";
    case ulozenie::linie:
      return "lines";
    case ulozenie::po_1:
      return "pieces of 1";
    case ulozenie::po_3:
      return "pieces of 3";
    case ulozenie::po_7:
      return "pieces of 7";
  }
  return "";
}

// The pieces, as `wejscie_porcjami` takes them: an empty one is a line dropped whole. A terminal in
// line mode gives a line at a time and drops one of 4095 characters or more; a line holding the
// byte 0xFF, which no number has, stands for such a line, so that the fuzzer need not build one.
std::vector<std::string> na_porcje(const std::string& tekst, ulozenie u) {
  std::vector<std::string> porcje;
  if (tekst.empty()) return porcje;
  if (u == ulozenie::calosc) return {tekst};
  if (u == ulozenie::linie) {
    for (std::size_t od = 0; od < tekst.size();) {
      const std::size_t lf = tekst.find('\n', od);
      const std::size_t koniec = lf == std::string::npos ? tekst.size() : lf + 1;
      const std::string linia = tekst.substr(od, koniec - od);
      const std::size_t znaki = linia.size() - (lf == std::string::npos ? 0 : 1);
      const bool ucieta = znaki >= 4095 || linia.find('\xFF') != std::string::npos;
      porcje.push_back(ucieta ? std::string() : linia);
      od = koniec;
    }
    return porcje;
  }
  const std::size_t dlugosc = u == ulozenie::po_1 ? 1 : u == ulozenie::po_3 ? 3 : 7;
  for (std::size_t od = 0; od < tekst.size(); od += dlugosc) {
    porcje.push_back(tekst.substr(od, dlugosc));
  }
  return porcje;
}

// What a plain reading of the pieces finds, one event a word or a dropped line.
struct zdarzenie {
  enum class rodzaj { liczba, napis, linia, koniec } co;
  std::int32_t wartosc;
  bool do_konca = false;  // a word that the end of the input ends: the input is over after it
};

bool bialy(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

zdarzenie ocen(const std::string& napis) {
  std::size_t i = napis[0] == '+' || napis[0] == '-' ? 1 : 0;
  if (i == napis.size()) return {zdarzenie::rodzaj::napis, 0};
  std::int64_t wartosc = 0;
  for (; i < napis.size(); ++i) {
    if (napis[i] < '0' || napis[i] > '9') return {zdarzenie::rodzaj::napis, 0};
    wartosc = wartosc * 10 + (napis[i] - '0');
    if (wartosc > (std::int64_t{1} << 31)) wartosc = (std::int64_t{1} << 31) + 1;
  }
  if (napis[0] == '-') wartosc = -wartosc;
  if (wartosc < INT32_MIN || wartosc > INT32_MAX) return {zdarzenie::rodzaj::napis, 0};
  return {zdarzenie::rodzaj::liczba, static_cast<std::int32_t>(wartosc)};
}

std::vector<zdarzenie> przeczytaj(const std::vector<std::string>& porcje) {
  std::vector<zdarzenie> zdarzenia;
  std::string napis;
  const auto zakoncz_napis = [&] {
    if (!napis.empty()) zdarzenia.push_back(ocen(napis));
    napis.clear();
  };
  for (const std::string& k : porcje) {
    if (k.empty()) {
      zakoncz_napis();
      zdarzenia.push_back({zdarzenie::rodzaj::linia, 0});
    }
    for (const char c : k) {
      if (bialy(c)) {
        zakoncz_napis();
      } else {
        napis += c;
      }
    }
  }
  if (!napis.empty()) {
    zdarzenia.push_back(ocen(napis));
    zdarzenia.back().do_konca = true;
  }
  zdarzenia.push_back({zdarzenie::rodzaj::koniec, 0});
  return zdarzenia;
}

// The entry of A and B on those events, as the dialogue goes.
struct wpisywanie {
  std::vector<wyraz> a, b;
  int o_wykladnik = 0, o_wspolczynnik = 0;  // prompts written
  int zle_napisy = 0, pominiete_linie = 0;  // complaints
};

wpisywanie wpisz(const std::vector<zdarzenie>& zdarzenia) {
  wpisywanie p;
  std::size_t i = 0;
  // Once the input is over, the next entry asks nothing at all.
  bool koniec = false;
  const auto zapytaj = [&](int& pytania, std::int32_t& wartosc) {
    for (;;) {
      ++pytania;
      const zdarzenie& z = zdarzenia[i];
      if (z.co == zdarzenie::rodzaj::koniec) return false;
      ++i;
      koniec = koniec || z.do_konca;
      if (z.co == zdarzenie::rodzaj::liczba) {
        wartosc = z.wartosc;
        return true;
      }
      ++(z.co == zdarzenie::rodzaj::napis ? p.zle_napisy : p.pominiete_linie);
    }
  };
  for (std::vector<wyraz>* w : {&p.a, &p.b}) {
    if (koniec) break;
    for (;;) {
      std::int32_t wykladnik = 0, wspolczynnik = 0;
      if (!zapytaj(p.o_wykladnik, wykladnik) || !zapytaj(p.o_wspolczynnik, wspolczynnik)) {
        koniec = true;
        break;
      }
      if (wspolczynnik == 0) break;
      w->push_back({wykladnik, wspolczynnik});
    }
  }
  return p;
}

std::string tekst(const wielomian* w) {
  std::ostringstream out;
  wypisz(const_cast<wielomian*>(w), out);
  return out.str();
}

std::size_t ile_razy(const std::string& w, const std::string& co) {
  std::size_t n = 0;
  for (std::size_t i = w.find(co); i != std::string::npos; i = w.find(co, i + co.size())) ++n;
  return n;
}

bool uporzadkowany(const wielomian* w) {
  for (const wielomian* t = w->nastepny; t != nullptr && t->nastepny != nullptr; t = t->nastepny) {
    if (t->wykladnik >= t->nastepny->wykladnik) return false;
  }
  return true;
}

// A rejected word as shown: escapes whole and well formed, and by the rule, either nothing but
// printable ASCII, or that and well-formed UTF-8 beyond U+009F.
bool dobrze_pokazane(const std::string& s, zasada_pokazu zasada) {
  const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '\\') {
      if (i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"')) {
        i += 2;
      } else if (i + 3 < s.size() && s[i + 1] == 'x' && hex(s[i + 2]) && hex(s[i + 3])) {
        i += 4;
      } else {
        return false;
      }
    } else if (c == '"' || c < 0x20 || c == 0x7F) {
      return false;
    } else if (c < 0x80) {
      ++i;
    } else {
      if (zasada == zasada_pokazu::szesnastkowo) return false;
      const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      if (c < 0xC2 || c > 0xF4 || i + n > s.size()) return false;
      std::uint32_t kod = c & (0xFF >> (n + 1));
      for (std::size_t j = 1; j < n; ++j) {
        const auto d = static_cast<unsigned char>(s[i + j]);
        if ((d & 0xC0) != 0x80) return false;
        kod = kod << 6 | (d & 0x3F);
      }
      const std::uint32_t najmniejszy = n == 2 ? 0xA0 : n == 3 ? 0x800 : 0x10000;
      if (kod < najmniejszy || kod > 0x10FFFF || (kod >= 0xD800 && kod <= 0xDFFF)) return false;
      i += n;
    }
  }
  return true;
}

// The complaints on standard error, each a line of one of the two kinds, and how many of each.
bool skargi(const std::string& err, zasada_pokazu zasada, int& zle_napisy, int& pominiete_linie) {
  const std::string kNapis = "To nie jest liczba calkowita od -2147483648 do 2147483647: \"";
  const std::string kLinia =
      "Linia ma 4095 lub wiecej znakow i terminal mogl ja uciac, wiec pominieto ja w calosci. "
      "Wpisz te wartosci w krotszych liniach.\n";
  zle_napisy = pominiete_linie = 0;
  for (std::size_t od = 0; od < err.size();) {
    if (err.compare(od, kLinia.size(), kLinia) == 0) {
      ++pominiete_linie;
      od += kLinia.size();
      continue;
    }
    if (err.compare(od, kNapis.size(), kNapis) != 0) return false;
    const std::size_t koniec = err.find("\"\n", od + kNapis.size());
    if (koniec == std::string::npos) return false;
    // No line end stands in a shown word, and a quote in it is escaped: this is its end.
    const std::string napis = err.substr(od + kNapis.size(), koniec - od - kNapis.size());
    if (!dobrze_pokazane(napis, zasada)) return false;
    if (napis.size() > 4 * czytanie::kNajdluzszyPokazanyNapis + 3) return false;
    ++zle_napisy;
    od += kNapis.size() + napis.size() + 2;
  }
  return true;
}

}  // namespace

std::string sprawdz_wpisywanie(const std::uint8_t* dane, std::size_t rozmiar) {
  const std::string wpisane(reinterpret_cast<const char*>(dane), rozmiar);
  wlasny_wielomian a, b;
  // The plain insertion is slow, and most ways of cutting the input read the same terms: what it
  // made last is kept for the next that reads those.
  std::vector<wyraz> ostatnie_a, ostatnie_b;
  std::string tekst_a, tekst_b;
  bool sa_teksty = false;
  for (const ulozenie u : kUlozenia) {
    const std::vector<std::string> porcje = na_porcje(wpisane, u);
    const wpisywanie oczekiwany = wpisz(przeczytaj(porcje));
    // Either way of showing a rejected word, by turns.
    const zasada_pokazu zasada =
        static_cast<int>(u) % 2 == 0 ? zasada_pokazu::utf8 : zasada_pokazu::szesnastkowo;
    wejscie_porcjami zrodlo(porcje);
    std::istream in(&zrodlo);
    std::ostringstream out, err;
    in.tie(&out);
    a = nowy_wielomian();
    b = nowy_wielomian();
    wczytaj_wielomian(a.get(), in, out, err, zasada);
    wczytaj_wielomian(b.get(), in, out, err, zasada);

    const std::string gdzie = std::string(" (") + nazwa(u) + ")";
    const auto rowne = [](const std::vector<wyraz>& x, const std::vector<wyraz>& y) {
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i].wykladnik != y[i].wykladnik || x[i].wspolczynnik != y[i].wspolczynnik) {
          return false;
        }
      }
      return true;
    };
    if (!sa_teksty || !rowne(oczekiwany.a, ostatnie_a) || !rowne(oczekiwany.b, ostatnie_b)) {
      const wlasny_wielomian a_plain = nowy_wielomian(), b_plain = nowy_wielomian();
      plain::dodaj_wyrazy(oczekiwany.a, a_plain.get());
      plain::dodaj_wyrazy(oczekiwany.b, b_plain.get());
      tekst_a = tekst(a_plain.get());
      tekst_b = tekst(b_plain.get());
      ostatnie_a = oczekiwany.a;
      ostatnie_b = oczekiwany.b;
      sa_teksty = true;
    }
    if (tekst(a.get()) != tekst_a) return "A is not what was typed" + gdzie;
    if (tekst(b.get()) != tekst_b) return "B is not what was typed" + gdzie;
    if (!uporzadkowany(a.get()) || !uporzadkowany(b.get())) return "not in order" + gdzie;
    const std::string pytania = out.str();
    if (ile_razy(pytania, "Podaj wykladnik: ") !=
            static_cast<std::size_t>(oczekiwany.o_wykladnik) ||
        ile_razy(pytania, "Podaj wspolczynnik przy x^") !=
            static_cast<std::size_t>(oczekiwany.o_wspolczynnik)) {
      return "not as many questions" + gdzie;
    }
    int zle_napisy = 0, pominiete_linie = 0;
    if (!skargi(err.str(), zasada, zle_napisy, pominiete_linie)) {
      return "a complaint not as it should be" + gdzie;
    }
    if (zle_napisy != oczekiwany.zle_napisy || pominiete_linie != oczekiwany.pominiete_linie) {
      return "not as many complaints" + gdzie;
    }
  }

  const wlasny_wielomian suma = nowy_wielomian(), suma_plain = nowy_wielomian();
  dodaj_wielomiany(a.get(), b.get(), suma.get());
  plain::dodaj_wielomiany(a.get(), b.get(), suma_plain.get());
  if (!uporzadkowany(suma.get())) return "the sum is not in order";
  if (tekst(suma.get()) != tekst(suma_plain.get())) return "the sum is not the plain one";

  const std::vector<wyraz> wa = wyrazy_wielomianu(a.get()), wb = wyrazy_wielomianu(b.get());
  if (wa.size() * wb.size() <= 20000) {
    const wlasny_wielomian iloczyn = nowy_wielomian(), iloczyn_plain = nowy_wielomian();
    mnoz_wielomiany(a.get(), b.get(), iloczyn.get());
    plain::mnoz_wielomiany(a.get(), b.get(), iloczyn_plain.get());
    if (tekst(iloczyn.get()) != tekst(iloczyn_plain.get()))
      return "the product is not the plain one";
  }

  // Blocks cut anywhere, with every kernel, against the fold, wherever the cut is one that the
  // rule could make at little cost.
  if (!wa.empty() && !wb.empty()) {
    const std::vector<wyraz> skladany = iloczyn_skladany(wa, wb);
    for (const ntt::jadro* j : ntt::dostepne_jadra()) {
      for (const std::uint64_t prog : {0ull, 2ull, 64ull, 1ull << 33}) {
        for (const gestych_par g : {gestych_par::transformatami, gestych_par::wyrazami}) {
          const plan_iloczynu p = plan_blokami(wa, wb, prog, *j, g);
          if (p.koszt == kNigdy || p.pamiec > (1u << 20)) continue;
          const std::vector<wyraz> w = iloczyn_wedlug(wa, wb, p, *j);
          if (w.size() != skladany.size()) return "blocks and the fold differ";
          for (std::size_t i = 0; i < skladany.size(); ++i) {
            if (w[i].wykladnik != skladany[i].wykladnik ||
                w[i].wspolczynnik != skladany[i].wspolczynnik) {
              return "blocks and the fold differ";
            }
          }
        }
      }
    }
  }
  return {};
}
