#pragma once
// Fields of packed records may sit at any address: a test hands them to
// GoogleTest's comparisons (which take references) as a copy, wert(r.feld).
template <typename T>
constexpr T wert(T v)
{
    return v;
}
