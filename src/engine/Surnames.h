#pragma once
// The pool of drivers' surnames. A driver carries only his index into it
// (the first field of the suffix of his vehicle's name).
#include <string_view>

namespace nemb {

inline constexpr int LiczbaNazwisk = 293;

// Surname i of the pool, i clamped to 0..LiczbaNazwisk - 1.
std::string_view NazwiskoZPuli(int i);

}  // namespace nemb
