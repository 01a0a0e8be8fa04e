// Arbitrary bytes as the user's typing, checked end to end: the fuzz target and the replay of its
// seeds run the same check.
#ifndef WIELOMIANY_TESTS_ENTRY_CHECK_H
#define WIELOMIANY_TESTS_ENTRY_CHECK_H

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes arrive through the program's reader in several ways: whole, a line at a time as from
// a terminal in line mode (a line the terminal may have cut is dropped, as standard input drops
// it), and in pieces of a few bytes. Each time the entry of A and B must read exactly the values,
// rejected words and dropped lines that a plain reading of the words finds, ask as many questions,
// make ordered polynomials of the terms a plain insertion makes, and report every rejection; the
// sum and the product must agree with the plain algorithms, and the product by transforms with
// the fold. Returns what went wrong, or nothing.
std::string sprawdz_wpisywanie(const std::uint8_t* dane, std::size_t rozmiar);

#endif  // WIELOMIANY_TESTS_ENTRY_CHECK_H
