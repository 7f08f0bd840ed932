// For the scenes' tables that are indexed by an enum: whether their rows follow the enum's order.
#pragma once

#include <cstddef>

// True where row i names enumerator i in its `key` field, for every row. Meant for a static_assert
// beside the table, so that a row moved or left out fails the build instead of picking the wrong
// row at run time.
template <class Row, std::size_t N, class Enum>
constexpr bool rows_follow_enum(const Row (&rows)[N], Enum Row::*key) {
  for (std::size_t i = 0; i < N; ++i)
    if (rows[i].*key != static_cast<Enum>(i)) return false;
  return true;
}
