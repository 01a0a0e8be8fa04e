#include "product/product_choice.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <map>
#include <utility>

#include "product/bits.h"
#include "product/sparse_product.h"

namespace {

double na_pare_wyrazami(std::uint64_t rozpietosc_b) {
  std::size_t i = 0;
  while (i < std::size(kRozpietosciWyrazami) && rozpietosc_b > kRozpietosciWyrazami[i]) ++i;
  return kNsNaPareWyrazami[i];
}

double ns_na_pozycje_transformaty(const ntt::jadro& j) {
  return &j == &ntt::kJadroPrzenosne ? kNsNaPozycjeTransformatyPrzenosnej
                                     : kNsNaPozycjeTransformatyAvx2;
}

// The words that the sweep looks at for the rows of a dense block x of a against y of b. A row
// looks at no more words than y has terms, nor than it spans. Against a full y, each row looks
// only past the row before it. Otherwise, where the pairs are many enough to make every place of
// the piece, each word is looked at only by the rows that come before it is full, and by each row
// at its front.
double slowa_przegladu(const blok_w_koszcie& x, const blok_w_koszcie& y) {
  const auto wiersze = static_cast<double>(x.wyrazy);
  const double pozycje = static_cast<double>(x.rozpietosc + y.rozpietosc);
  if (y.wyrazy == y.rozpietosc) return pozycje / 64 + wiersze;
  const double najwiecej =
      wiersze * static_cast<double>(std::min<std::uint64_t>(y.wyrazy, y.rozpietosc / 64 + 2));
  if (wiersze * static_cast<double>(y.wyrazy) < kParNaMiejsce * pozycje) return najwiecej;
  const double gestosc = static_cast<double>(y.wyrazy) / static_cast<double>(y.rozpietosc);
  return std::min(najwiecej,
                  pozycje / 64 * (kWizytySlowa + kWizytyNaGestosc / gestosc) + 2 * wiersze);
}

// What the coefficients of an operand's blocks are like, whichever cuts make them. A short block
// is looked at term by term. A long one is its ends, term by term, and the stretches of kOdcinek
// terms between, each looked at once for all cuts (the first time a block needs them), joined:
// every cut holds most of an operand's terms, and looking at each again for every cut, through a
// map of the blocks seen, took nearly half of the choice's time (20,000 blocks of 16 a side).
class opisy_blokow {
 public:
  static constexpr std::size_t kOdcinek = 64;

  explicit opisy_blokow(const std::vector<wyraz_wzgledny>& w) : w_(w) {}

  transformaty::wspolczynniki opis(const bloki::blok& k) {
    if (k.wyrazy() < 2 * kOdcinek) return transformaty::opisz(&w_[k.od], k.wyrazy());
    if (odcinki_.empty()) opisz_odcinki();
    // At least one whole run lies within: the block holds 2 * kOdcinek terms or more.
    const std::size_t pierwszy = (k.od + kOdcinek - 1) / kOdcinek;
    const std::size_t ostatni = k.do_ / kOdcinek;  // past the last whole one
    transformaty::wspolczynniki w = odcinki_[pierwszy];
    for (std::size_t i = pierwszy + 1; i < ostatni; ++i) w = transformaty::polacz(w, odcinki_[i]);
    if (k.od < pierwszy * kOdcinek) {
      w = transformaty::polacz(transformaty::opisz(&w_[k.od], pierwszy * kOdcinek - k.od), w);
    }
    if (ostatni * kOdcinek < k.do_) {
      w = transformaty::polacz(
          w, transformaty::opisz(&w_[ostatni * kOdcinek], k.do_ - ostatni * kOdcinek));
    }
    return w;
  }

  // With `opisane` false, the blocks' coefficients are left undescribed, for a weighing that
  // reads none of them.
  std::vector<blok_w_koszcie> w_koszcie(const std::vector<bloki::blok>& geste,
                                        bool opisane = true) {
    std::vector<blok_w_koszcie> wynik;
    wynik.reserve(geste.size());
    for (const bloki::blok& k : geste) {
      wynik.push_back({k.wyrazy(), k.rozpietosc(), opisane ? opis(k) : kNieopisany});
    }
    return wynik;
  }

 private:
  void opisz_odcinki() {
    odcinki_.resize(w_.size() / kOdcinek);
    for (std::size_t i = 0; i < odcinki_.size(); ++i) {
      odcinki_[i] = transformaty::opisz(&w_[i * kOdcinek], kOdcinek);
    }
  }

  // As large as coefficients come: should it ever be read, it asks for the most primes.
  static constexpr transformaty::wspolczynniki kNieopisany{
      0x80000000u, ~std::uint64_t{0}, transformaty::kBezOgraniczen, false, false};

  const std::vector<wyraz_wzgledny>& w_;
  std::vector<transformaty::wspolczynniki> odcinki_;  // of terms [64 i, 64 i + 64)
};

// Whether some pair of dense blocks of a and b may be weighed for transforms, the only weighing
// that reads their coefficients: pairs that cost less term by term than a transform costs to start
// are not (koszt_gestej_pary). 20,000 blocks of 16 a side make no such pair, and describing each
// block was a quarter of the choice.
bool moga_byc_transformatami(const std::vector<bloki::blok>& a, const std::vector<bloki::blok>& b,
                             gestych_par gesto) {
  if (a.empty() || b.empty()) return false;
  if (gesto == gestych_par::transformatami) return true;
  if (gesto == gestych_par::wyrazami) return false;
  std::uint64_t wyrazy_a = 0, wyrazy_b = 0, rozpietosc_b = 0;
  for (const bloki::blok& x : a) wyrazy_a = std::max<std::uint64_t>(wyrazy_a, x.wyrazy());
  for (const bloki::blok& y : b) {
    wyrazy_b = std::max<std::uint64_t>(wyrazy_b, y.wyrazy());
    rozpietosc_b = std::max(rozpietosc_b, y.rozpietosc());
  }
  // Term by term, a pair costs more per pair the longer b's block (na_pare_wyrazami grows with
  // it), so no pair costs more than the longest block's price for the most terms of each.
  return na_pare_wyrazami(rozpietosc_b) * static_cast<double>(wyrazy_a) *
             static_cast<double>(wyrazy_b) >
         kNsNaIloczynTransformata;
}

// Blocks that cost alike, and how many of them. Exactly, by their terms and span; or, coarser,
// by those rounded to a quarter of a power of two, or to a power of two, each group then weighed
// as its largest. Coefficients are weighed by the largest of the group's.
struct podobne_bloki {
  blok_w_koszcie blok;
  std::uint64_t ile;
};

std::uint64_t przedzial_wielkosci(std::uint64_t x, int dokladnosc) {
  if (dokladnosc == 0) return x;
  const int bity = dlugosc_bitowa(x);
  if (dokladnosc == 2 || bity < 3) return static_cast<std::uint64_t>(bity);
  return static_cast<std::uint64_t>(4 * bity) + ((x >> (bity - 3)) & 3);
}

std::vector<podobne_bloki> pogrupuj(const std::vector<blok_w_koszcie>& bloki, int dokladnosc) {
  std::map<std::pair<std::uint64_t, std::uint64_t>, podobne_bloki> grupy;
  for (const blok_w_koszcie& b : bloki) {
    const auto klucz = std::make_pair(przedzial_wielkosci(b.wyrazy, dokladnosc),
                                      przedzial_wielkosci(b.rozpietosc, dokladnosc));
    auto [g, nowa] = grupy.emplace(klucz, podobne_bloki{b, 1});
    if (nowa) continue;
    blok_w_koszcie& z = g->second.blok;
    z.wyrazy = std::max(z.wyrazy, b.wyrazy);
    z.rozpietosc = std::max(z.rozpietosc, b.rozpietosc);
    z.wspolczynniki.najwiekszy = std::max(z.wspolczynniki.najwiekszy, b.wspolczynniki.najwiekszy);
    z.wspolczynniki.kwadraty = std::max(z.wspolczynniki.kwadraty, b.wspolczynniki.kwadraty);
    z.wspolczynniki.jednego_znaku &= b.wspolczynniki.jednego_znaku;
    ++g->second.ile;
  }
  std::vector<podobne_bloki> wynik;
  wynik.reserve(grupy.size());
  for (const auto& g : grupy) wynik.push_back(g.second);
  return wynik;
}

// Both operands' dense blocks in groups whose pairs are few enough to weigh one by one.
std::pair<std::vector<podobne_bloki>, std::vector<podobne_bloki>> podobne_w_parach(
    const std::vector<blok_w_koszcie>& a, const std::vector<blok_w_koszcie>& b) {
  for (int dokladnosc = 0;; ++dokladnosc) {
    std::vector<podobne_bloki> ga = pogrupuj(a, dokladnosc), gb = pogrupuj(b, dokladnosc);
    if (dokladnosc == 2 || std::uint64_t{ga.size()} * gb.size() <= kNajwiecejParGrup) {
      return {std::move(ga), std::move(gb)};
    }
  }
}

// The cut at every gap, without a walk: every term sparse, in one group.
bloki::zarys wszystkie_rzadkie(const std::vector<wyraz_wzgledny>& w) {
  bloki::zarys z;
  z.rzadkie = w.size();
  z.pierwsza_rzadka = w.front().poz;
  z.ostatnia_rzadka = w.back().poz;
  z.grupy = 1;
  return z;
}

// The sparse terms' span: their last position less their first, plus one.
std::uint64_t rozpietosc_rzadkich(const bloki::zarys& z) {
  return z.rzadkie == 0 ? 0 : std::uint64_t{z.ostatnia_rzadka} - z.pierwsza_rzadka + 1;
}

// The blocks' way for a cut at `prog`, with what it costs; koszt is kNigdy where it cannot be
// done at all. The cut itself is left for the plan that is taken.
plan_iloczynu oszacuj(const czynniki_iloczynu& c, std::uint64_t prog, const bloki::zarys& pa,
                      const bloki::zarys& pb, const ntt::jadro& j, gestych_par gesto, int bity,
                      opisy_blokow& opisy_a, opisy_blokow& opisy_b) {
  plan_iloczynu plan;
  plan.sposob = sposob_mnozenia::bloki;
  plan.koszt = kNigdy;
  plan.bloki.prog = prog;
  const bool opisane = moga_byc_transformatami(pa.geste, pb.geste, gesto);
  const std::vector<blok_w_koszcie> geste_a = opisy_a.w_koszcie(pa.geste, opisane);
  const std::vector<blok_w_koszcie> geste_b = opisy_b.w_koszcie(pb.geste, opisane);
  double koszt = 0;
  std::uint64_t miejsca = 0, pamiec_transformat = 0;

  // Dense by dense: by transforms or term by term, whichever costs less; and the sweep's rows.
  const auto [grupy_a, grupy_b] = podobne_w_parach(geste_a, geste_b);
  for (const podobne_bloki& x : grupy_a) {
    for (const podobne_bloki& y : grupy_b) {
      const koszt_pary k = koszt_gestej_pary(x.blok, y.blok, j, gesto);
      const double pary = static_cast<double>(x.ile) * static_cast<double>(y.ile);
      koszt += pary * k.ns;
      pamiec_transformat = std::max(pamiec_transformat, k.pamiec);
      miejsca += x.ile * y.ile * (x.blok.rozpietosc + y.blok.rozpietosc - 1);
    }
  }
  // Sparse by dense: a scaled copy of b's block for each sparse term of a, and its row.
  for (const podobne_bloki& y : grupy_b) {
    const blok_w_koszcie& b = y.blok;
    const double kopia = na_pare_wyrazami(b.rozpietosc) * static_cast<double>(b.wyrazy);
    const double wiersz = kNsNaWiersz + kNsNaSlowo * static_cast<double>(std::min<std::uint64_t>(
                                                         b.wyrazy, b.rozpietosc / 64 + 2));
    koszt += static_cast<double>(pa.rzadkie * y.ile) * (kopia + wiersz);
    miejsca += pa.rzadkie * y.ile * b.rozpietosc;
  }
  // Dense by sparse: a scaled copy of a's block for each sparse term of b, and the rows of the
  // block looking at its places one by one.
  koszt += kGestyRazyRzadki * kNsNaPareWyrazami[0] * static_cast<double>(pa.w_gestych) *
           static_cast<double>(pb.rzadkie);
  for (const blok_w_koszcie& x : geste_a) miejsca += pb.rzadkie * x.rozpietosc;
  // Every row looks at each group of b.
  koszt += kNsNaWierszIGrupe * static_cast<double>(c.a.size()) * static_cast<double>(pb.grupy);
  const std::uint64_t kawalki =
      (pa.geste.size() + pa.rzadkie) * pb.geste.size() + pa.geste.size() * pb.rzadkie;
  // Pieces that overlap share their places: no more places than the sums span.
  miejsca = std::min(
      {miejsca, c.maska + 1, std::uint64_t{c.a.back().poz} + c.b.back().poz + kawalki * 64 + 1});

  // Sparse by sparse: at most one exponent a pair, and one a sum that they can make.
  const std::uint64_t pary = std::uint64_t{pa.rzadkie} * pb.rzadkie;
  std::uint64_t wykladniki = 0;
  if (pary > 0) {
    if (pary > 0xFFFFFFFFu) return plan;
    wykladniki =
        std::min({pary, c.maska + 1, rozpietosc_rzadkich(pa) + rozpietosc_rzadkich(pb) - 1});
    plan.bloki.bity_tablic = bity >= 0 ? bity : rzadkie::bity_tablic(wykladniki);
    koszt += plan.bloki.bity_tablic == 0
                 ? koszt_skladania(pary, wykladniki)
                 : kNsNaPareWTablicach * static_cast<double>(pary) +
                       kNsNaWykladnikWTablicach * static_cast<double>(wykladniki);
  }
  if (miejsca + wykladniki >= 0xFFFFFFFFu) return plan;
  plan.pamiec = static_cast<std::uint64_t>(
      kBajtowNaMiejsce * static_cast<double>(miejsca) +
      kBajtowNaKawalek * static_cast<double>(kawalki) +
      kBajtowNaRzadkaPare * static_cast<double>(plan.bloki.bity_tablic > 0 ? pary : 0) +
      kBajtowNaWykladnikRzadkich * static_cast<double>(wykladniki) +
      static_cast<double>(pamiec_transformat));
  plan.koszt = koszt + kNsNaMiejsce * static_cast<double>(miejsca) +
               kNsNaKawalek * static_cast<double>(kawalki) +
               kNsNaBajt * static_cast<double>(plan.pamiec);
  return plan;
}

// The cut of the plan that is taken, whole from its outlines, with its dense blocks' coefficients
// and the way of each pair of them.
void pokroj(plan_iloczynu& plan, const czynniki_iloczynu& c, bloki::zarys za, bloki::zarys zb,
            const ntt::jadro& j, gestych_par gesto, opisy_blokow& opisy_a, opisy_blokow& opisy_b) {
  plan_blokow& p = plan.bloki;
  p.a = bloki::podziel(std::move(za), c.a.size());
  p.b = bloki::podziel(std::move(zb), c.b.size());
  const std::vector<blok_w_koszcie> geste_a = opisy_a.w_koszcie(p.a.geste);
  const std::vector<blok_w_koszcie> geste_b = opisy_b.w_koszcie(p.b.geste);
  p.wspolczynniki_a.clear();
  p.wspolczynniki_b.clear();
  for (const blok_w_koszcie& x : geste_a) p.wspolczynniki_a.push_back(x.wspolczynniki);
  for (const blok_w_koszcie& y : geste_b) p.wspolczynniki_b.push_back(y.wspolczynniki);
  p.transformata.clear();
  p.transformata.reserve(geste_a.size() * geste_b.size());
  for (const blok_w_koszcie& x : geste_a) {
    for (const blok_w_koszcie& y : geste_b) {
      p.transformata.push_back(koszt_gestej_pary(x, y, j, gesto).transformata ? 1 : 0);
    }
  }
}

}  // namespace

double koszt_skladania(std::uint64_t pary, std::uint64_t wykladniki) {
  std::size_t i = 0;
  for (std::uint64_t prog = kSkladanieDo;
       i + 1 < std::size(kNsNaPareSkladania) && wykladniki > prog; prog <<= 2) {
    ++i;
  }
  return kNsNaPareSkladania[i] * static_cast<double>(pary);
}

koszt_pary koszt_gestej_pary(const blok_w_koszcie& x, const blok_w_koszcie& y, const ntt::jadro& j,
                             gestych_par gesto) {
  const std::uint64_t pozycje = x.rozpietosc + y.rozpietosc - 1;
  const double wyrazami = na_pare_wyrazami(y.rozpietosc) * static_cast<double>(x.wyrazy) *
                          static_cast<double>(y.wyrazy);
  double transformatami = kNigdy;
  std::uint64_t pamiec = 0;
  // Pairs that cost less term by term than a transform costs to start are not weighed.
  if (pozycje <= transformaty::kNajdluzsza &&
      (wyrazami > kNsNaIloczynTransformata || gesto == gestych_par::transformatami)) {
    const int moduly =
        transformaty::ile_modulow(std::min(x.wyrazy, y.wyrazy), x.wspolczynniki, y.wspolczynniki);
    const transformaty::plan_splotu splot = transformaty::zaplanuj(x.rozpietosc, y.rozpietosc);
    if (moduly > 0) {
      transformatami = ns_na_pozycje_transformaty(j) * moduly * transformaty::praca(splot) +
                       kNsNaIloczynTransformata;
      pamiec = transformaty::pamiec(splot, pozycje, moduly);
    }
  }
  const bool przez_transformaty =
      gesto == gestych_par::transformatami
          ? transformatami < kNigdy
          : gesto == gestych_par::wedlug_kosztu && transformatami < wyrazami;
  return {(przez_transformaty ? transformatami : wyrazami) + kNsNaSlowo * slowa_przegladu(x, y) +
              kNsNaWiersz * static_cast<double>(x.wyrazy),
          przez_transformaty, przez_transformaty ? pamiec : 0};
}

plan_iloczynu plan_blokami(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                           std::uint64_t prog, const ntt::jadro& j, gestych_par gesto,
                           int bity_tablic) {
  czynniki_iloczynu c = sprowadz(a, b);
  opisy_blokow opisy_a(c.a), opisy_b(c.b);
  bloki::zarys za = bloki::zarysuj(c.a, prog), zb = bloki::zarysuj(c.b, prog);
  plan_iloczynu plan = oszacuj(c, prog, za, zb, j, gesto, bity_tablic, opisy_a, opisy_b);
  pokroj(plan, c, std::move(za), std::move(zb), j, gesto, opisy_a, opisy_b);
  plan.czynniki = std::move(c);
  return plan;
}

plan_iloczynu wybierz_mnozenie(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                               const ntt::jadro& j) {
  if (a.empty() || b.empty() || !scisle_rosnace(a) || !scisle_rosnace(b)) {
    // The fold takes anything; the others need ascending exponents.
    plan_iloczynu plan;
    const std::uint64_t pary = std::uint64_t{a.size()} * b.size();
    plan.koszt = koszt_skladania(pary, pary);
    return plan;
  }
  plan_iloczynu plan = wybierz_mnozenie(sprowadz(a, b), j);
  // The operands are at hand as terms: the ways on terms need no positions.
  if (plan.sposob != sposob_mnozenia::bloki) plan.czynniki = czynniki_iloczynu{};
  return plan;
}

plan_iloczynu wybierz_mnozenie(czynniki_iloczynu c, const ntt::jadro& j) {
  plan_iloczynu plan;
  const std::uint64_t pary = std::uint64_t{c.a.size()} * c.b.size();
  if (c.a.size() == 1 || c.b.size() == 1) {
    plan.sposob = sposob_mnozenia::kopia;
    plan.koszt = kNsNaPareKopii * static_cast<double>(pary);
    plan.pamiec = std::uint64_t{sizeof(wyraz)} * pary;
    plan.czynniki = std::move(c);
    return plan;
  }
  const std::uint64_t rozpietosc =
      std::uint64_t{c.krok} * (std::uint64_t{c.a.back().poz} + c.b.back().poz) + 1;
  const std::uint64_t wykladniki = std::min({pary, rozpietosc, std::uint64_t{1} << 32});
  plan.pamiec =
      static_cast<std::uint64_t>(kBajtowNaWykladnikSkladania * static_cast<double>(wykladniki));
  plan.koszt = koszt_skladania(pary, wykladniki) + kNsNaBajt * static_cast<double>(plan.pamiec);

  // Blocks, cut where the gaps of either operand say a cut may be worth it: at no gap, at every
  // gap, and between, at each power of two that some gap just exceeds.
  // Bit r: some gap is at most 2^r and more than 2^(r - 1). One bit a gap, into a word that stays
  // in a register: the walk is over every term.
  std::uint64_t rzedy_odstepow = 0;
  for (const std::vector<wyraz_wzgledny>* w : {&c.a, &c.b}) {
    if (bloki::kolejne(*w)) {
      rzedy_odstepow |= w->size() > 1 ? 1 : 0;  // consecutive: every gap 1
      continue;
    }
    for (std::size_t i = 1; i < w->size(); ++i) {
      const std::uint32_t odstep = (*w)[i].poz - (*w)[i - 1].poz;  // at least 1
      rzedy_odstepow |= std::uint64_t{1} << dlugosc_bitowa(odstep - 1);
    }
  }
  std::vector<std::uint64_t> progi;
  for (int rzad = 0; rzad <= 32; ++rzad) {
    if ((rzedy_odstepow >> rzad & 1) != 0) progi.push_back(std::uint64_t{1} << rzad);
  }
  // The outlines of every cut, the one at every gap first.
  std::vector<bloki::zarys> zarysy_a = bloki::zarysuj(c.a, progi);
  std::vector<bloki::zarys> zarysy_b = bloki::zarysuj(c.b, progi);
  zarysy_a.insert(zarysy_a.begin(), wszystkie_rzadkie(c.a));
  zarysy_b.insert(zarysy_b.begin(), wszystkie_rzadkie(c.b));
  progi.insert(progi.begin(), 0);
  opisy_blokow opisy_a(c.a), opisy_b(c.b);
  plan_iloczynu najlepszy;
  najlepszy.koszt = kNigdy;
  std::size_t ktory = 0;
  // Every term sparse, a cut at every gap, makes every pair a sparse pair, and they must be fewer
  // than 2^32.
  for (std::size_t k = pary <= 0xFFFFFFFFu ? 0 : 1; k < progi.size(); ++k) {
    plan_iloczynu p = oszacuj(c, progi[k], zarysy_a[k], zarysy_b[k], j, gestych_par::wedlug_kosztu,
                              -1, opisy_a, opisy_b);
    if (p.koszt < najlepszy.koszt) {
      najlepszy = std::move(p);
      ktory = k;
    }
  }
  if (najlepszy.koszt < plan.koszt) {
    pokroj(najlepszy, c, std::move(zarysy_a[ktory]), std::move(zarysy_b[ktory]), j,
           gestych_par::wedlug_kosztu, opisy_a, opisy_b);
    najlepszy.czynniki = std::move(c);
    return najlepszy;
  }
  plan.czynniki = std::move(c);
  return plan;
}
