#include "product/product_choice.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>

#include "product/bits.h"
#include "product/blocks.h"
#include "product/dense_product.h"
#include "product/sparse_product.h"

namespace {

double na_pare_wyrazami(std::uint64_t rozpietosc_b) {
  return rozpietosc_b <= (std::uint64_t{1} << 16)   ? kNsNaPareWyrazami[0]
         : rozpietosc_b <= (std::uint64_t{1} << 20) ? kNsNaPareWyrazami[1]
                                                    : kNsNaPareWyrazami[2];
}

// The words that the sweep looks at for the rows of a dense block of a against one of b: a row
// looks at no more words than b's block has terms, nor than it spans; and where the pairs are many
// enough to make every place of the piece, each word is looked at only by the rows that come
// before it is full (about 4 / density of b's block of them), and by each row at its front.
double slowa_przegladu(const bloki::blok& x, const bloki::blok& y) {
  const double wiersze = static_cast<double>(x.wyrazy());
  const double najwiecej =
      wiersze * static_cast<double>(std::min<std::uint64_t>(y.wyrazy(), y.rozpietosc() / 64 + 2));
  const double pozycje = static_cast<double>(x.rozpietosc() + y.rozpietosc());
  if (wiersze * static_cast<double>(y.wyrazy()) < 4 * pozycje) return najwiecej;
  const double gestosc = static_cast<double>(y.wyrazy()) / static_cast<double>(y.rozpietosc());
  return std::min(najwiecej, pozycje / 64 * (2 + 4 / gestosc) + 2 * wiersze);
}

// What the coefficients of each dense block are like.
std::vector<transformaty::wspolczynniki> opisy(const std::vector<wyraz_wzgledny>& w,
                                               const std::vector<bloki::blok>& geste) {
  std::vector<transformaty::wspolczynniki> wynik;
  wynik.reserve(geste.size());
  for (const bloki::blok& k : geste) wynik.push_back(transformaty::opisz(&w[k.od], k.wyrazy()));
  return wynik;
}

// The sparse terms' span: their last position less their first, plus one.
std::uint64_t rozpietosc_rzadkich(const bloki::zarys& z) {
  return z.rzadkie == 0 ? 0 : std::uint64_t{z.ostatnia_rzadka} - z.pierwsza_rzadka + 1;
}

// The blocks' way for a cut at `prog`, with what it costs; koszt is kNigdy where it cannot be
// done at all. The cut itself is left for the plan that is taken.
plan_iloczynu oszacuj(const czynniki_iloczynu& c, std::uint64_t prog, const ntt::jadro& j,
                      gestych_par gesto, int bity) {
  plan_iloczynu plan;
  plan.sposob = sposob_mnozenia::bloki;
  plan.koszt = kNigdy;
  plan.bloki.prog = prog;
  const bloki::zarys pa = bloki::zarysuj(c.a, prog);
  const bloki::zarys pb = bloki::zarysuj(c.b, prog);
  if (std::uint64_t{pa.geste.size()} * pb.geste.size() > kNajwiecejParBlokow) return plan;
  const double na_pozycje = ns_na_pozycje_transformaty(j);
  const std::vector<transformaty::wspolczynniki> opisy_a = opisy(c.a, pa.geste);
  const std::vector<transformaty::wspolczynniki> opisy_b = opisy(c.b, pb.geste);
  double koszt = 0;
  std::uint64_t miejsca = 0, pamiec_transformat = 0;

  // Dense by dense: by transforms or term by term, whichever costs less; and the sweep's rows.
  plan.bloki.transformata.assign(pa.geste.size() * pb.geste.size(), 0);
  for (std::size_t k = 0; k < pa.geste.size(); ++k) {
    const bloki::blok& x = pa.geste[k];
    for (std::size_t l = 0; l < pb.geste.size(); ++l) {
      const bloki::blok& y = pb.geste[l];
      const std::uint64_t pozycje = x.rozpietosc() + y.rozpietosc() - 1;
      const double wyrazami = na_pare_wyrazami(y.rozpietosc()) * static_cast<double>(x.wyrazy()) *
                              static_cast<double>(y.wyrazy());
      double transformatami = kNigdy;
      transformaty::plan_splotu splot{};
      int moduly = 0;
      // Pairs that cost less term by term than a transform costs to start are not weighed.
      if (pozycje <= transformaty::kNajdluzsza &&
          (wyrazami > kNsNaIloczynTransformata || gesto == gestych_par::transformatami)) {
        moduly =
            transformaty::ile_modulow(std::min(x.wyrazy(), y.wyrazy()), opisy_a[k], opisy_b[l]);
        splot = transformaty::zaplanuj(x.rozpietosc(), y.rozpietosc());
        if (moduly > 0) {
          transformatami =
              na_pozycje * moduly * transformaty::praca(splot) + kNsNaIloczynTransformata;
        }
      }
      const bool przez_transformaty =
          gesto == gestych_par::transformatami
              ? transformatami < kNigdy
              : gesto == gestych_par::wedlug_kosztu && transformatami < wyrazami;
      plan.bloki.transformata[k * pb.geste.size() + l] = przez_transformaty;
      koszt += (przez_transformaty ? transformatami : wyrazami) +
               kNsNaSlowo * slowa_przegladu(x, y) + kNsNaWiersz * static_cast<double>(x.wyrazy());
      if (przez_transformaty) {
        pamiec_transformat =
            std::max(pamiec_transformat, transformaty::pamiec(splot, pozycje, moduly));
      }
      miejsca += pozycje;
    }
  }
  // Sparse by dense: a scaled copy of b's block for each sparse term of a, and its row.
  for (const bloki::blok& y : pb.geste) {
    const double kopia = na_pare_wyrazami(y.rozpietosc()) * static_cast<double>(y.wyrazy());
    const double wiersz = kNsNaWiersz + kNsNaSlowo * static_cast<double>(std::min<std::uint64_t>(
                                                         y.wyrazy(), y.rozpietosc() / 64 + 2));
    koszt += static_cast<double>(pa.rzadkie) * (kopia + wiersz);
    miejsca += pa.rzadkie * y.rozpietosc();
  }
  // Dense by sparse: a scaled copy of a's block for each sparse term of b, and the rows of the
  // block looking at its places one by one.
  for (const bloki::blok& x : pa.geste) {
    koszt += 2 * kNsNaPareWyrazami[0] * static_cast<double>(x.wyrazy() * pb.rzadkie);
    miejsca += pb.rzadkie * x.rozpietosc();
  }
  // Every row looks at each group of b.
  koszt += static_cast<double>(c.a.size()) * static_cast<double>(pb.grupy);
  const std::uint64_t kawalki =
      (pa.geste.size() + pa.rzadkie) * pb.geste.size() + pa.geste.size() * pb.rzadkie;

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
  // The places with their coefficients and bits, the sparse pairs (12 bytes each, and as many
  // again for their exponents' order, where there are many tables), the transforms' buffers, and
  // the list of terms that the sweep makes.
  plan.pamiec = miejsca * 4 + miejsca / 8 + 12 * (plan.bloki.bity_tablic > 0 ? pary : 0) +
                24 * wykladniki + pamiec_transformat + 8 * (miejsca + wykladniki);
  plan.koszt = koszt + kNsNaMiejsce * static_cast<double>(miejsca) +
               kNsNaKawalek * static_cast<double>(kawalki) +
               kNsNaBajt * static_cast<double>(plan.pamiec);
  return plan;
}

// The cut of the plan that is taken, whole.
void pokroj(plan_iloczynu& plan, const czynniki_iloczynu& c) {
  plan.bloki.a = bloki::podziel(c.a, plan.bloki.prog);
  plan.bloki.b = bloki::podziel(c.b, plan.bloki.prog);
}

}  // namespace

double koszt_skladania(std::uint64_t pary, std::uint64_t wykladniki) {
  std::size_t i = 0;
  for (std::uint64_t prog = std::uint64_t{1} << 13;
       i + 1 < std::size(kNsNaPareSkladania) && wykladniki > prog; prog <<= 2) {
    ++i;
  }
  return kNsNaPareSkladania[i] * static_cast<double>(pary);
}

double ns_na_pozycje_transformaty(const ntt::jadro& j) {
  return &j == &ntt::kJadroPrzenosne ? kNsNaPozycjeTransformatyPrzenosnej
                                     : kNsNaPozycjeTransformatyAvx2;
}

plan_iloczynu plan_blokami(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                           std::uint64_t prog, const ntt::jadro& j, gestych_par gesto,
                           int bity_tablic) {
  czynniki_iloczynu c = sprowadz(a, b);
  plan_iloczynu plan = oszacuj(c, prog, j, gesto, bity_tablic);
  pokroj(plan, c);
  plan.czynniki = std::move(c);
  return plan;
}

plan_iloczynu wybierz_mnozenie(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                               const ntt::jadro& j) {
  plan_iloczynu plan;
  const std::uint64_t pary = std::uint64_t{a.size()} * b.size();
  const bool uporzadkowane = scisle_rosnace(a) && scisle_rosnace(b);
  if (pary == 0 || !uporzadkowane) {
    // The fold takes anything; the others need ascending exponents.
    plan.koszt = koszt_skladania(pary, pary);
    return plan;
  }
  if (a.size() == 1 || b.size() == 1) {
    plan.sposob = sposob_mnozenia::kopia;
    plan.koszt = 2 * static_cast<double>(pary);
    plan.pamiec = 8 * pary;
    return plan;
  }
  const std::uint64_t rozpietosc =
      static_cast<std::uint64_t>(std::int64_t{a.back().wykladnik} - a.front().wykladnik +
                                 b.back().wykladnik - b.front().wykladnik + 1);
  const std::uint64_t wykladniki = std::min({pary, rozpietosc, std::uint64_t{1} << 32});
  // The table at half full and the list of terms.
  plan.pamiec = 24 * wykladniki;
  plan.koszt = koszt_skladania(pary, wykladniki) + kNsNaBajt * static_cast<double>(plan.pamiec);

  // Blocks, cut where the gaps of either operand say a cut may be worth it: at no gap, at every
  // gap, and between, at each power of two that some gap just exceeds.
  czynniki_iloczynu c = sprowadz(a, b);
  std::uint64_t ile_odstepow[34] = {};
  for (const std::vector<wyraz_wzgledny>* w : {&c.a, &c.b}) {
    for (std::size_t i = 1; i < w->size(); ++i) {
      const std::uint32_t odstep = (*w)[i].poz - (*w)[i - 1].poz;  // at least 1
      const int rzad = dlugosc_bitowa(odstep - 1);                 // the least r with odstep <= 2^r
      ++ile_odstepow[rzad];
    }
  }
  plan_iloczynu najlepszy;
  najlepszy.koszt = kNigdy;
  // Every term sparse makes every pair a sparse pair, and they must be fewer than 2^32.
  for (int rzad = pary <= 0xFFFFFFFFu ? -1 : 0; rzad <= 32; ++rzad) {
    if (rzad >= 0 && ile_odstepow[rzad] == 0) continue;
    const std::uint64_t prog = rzad < 0 ? 0 : std::uint64_t{1} << rzad;
    plan_iloczynu p = oszacuj(c, prog, j, gestych_par::wedlug_kosztu, -1);
    if (p.koszt < najlepszy.koszt) najlepszy = std::move(p);
  }
  if (najlepszy.koszt < plan.koszt) {
    pokroj(najlepszy, c);
    najlepszy.czynniki = std::move(c);
    return najlepszy;
  }
  return plan;
}
