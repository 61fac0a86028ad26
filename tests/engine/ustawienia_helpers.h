// Puts the settings record into a wanted state through its own public operations.
#pragma once

#include <gtest/gtest.h>

#include "settings/ustawienia.h"

namespace drobinek::test {

// Walks Poziom and NPLiczba to the given values with the dialog's buttons (NoRepeat off
// during the walk so no rule gets in the way), then switches NoRepeat on through its
// guard when asked.
inline void Ustaw(TUstawienia& s, int poziom, int npLiczba, bool noRepeat, bool zero = false) {
    s.SetNoRepeat(false);
    while (s.Poziom() < poziom) ASSERT_EQ(s.BPlusClick().wynik, Wynik::Changed);
    while (s.Poziom() > poziom) ASSERT_EQ(s.BMinusClick().wynik, Wynik::Changed);
    while (s.NPLiczba() < npLiczba) ASSERT_EQ(s.BPlus1Click().wynik, Wynik::Changed);
    while (s.NPLiczba() > npLiczba) ASSERT_EQ(s.BMinus1Click().wynik, Wynik::Changed);
    if (noRepeat) {
        ASSERT_EQ(s.NoRepeatGuard().wynik, Wynik::Unchanged);
        s.SetNoRepeat(true);
    }
    s.SetZero(zero);
}

}  // namespace drobinek::test
