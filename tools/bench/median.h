// The figure a bench reports for repeated runs: their median (of an even
// count, the upper of the two middle runs).
#pragma once
#include <algorithm>
#include <vector>

template <class T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
