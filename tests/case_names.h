// The names of parameterised tests: each case's field `nazwa`, as in
// INSTANTIATE_TEST_SUITE_P(Table, Suite, testing::ValuesIn(kCases), testy::nazwa_przypadku()).
#ifndef WIELOMIANY_TESTS_CASE_NAMES_H
#define WIELOMIANY_TESTS_CASE_NAMES_H

#include <string>

namespace testy {

struct nazwa_przypadku {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return info.param.nazwa;
  }
};

}  // namespace testy

#endif  // WIELOMIANY_TESTS_CASE_NAMES_H
