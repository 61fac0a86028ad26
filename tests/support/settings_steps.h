// Puts the settings record into a wanted state through its own public operations.
#pragma once

#include "settings/ustawienia.h"

namespace drobinek::test {

// Walks Poziom and NPLiczba to the given values with the dialog's buttons (NoRepeat off
// during the walk so no rule gets in the way), then sets NoRepeat and Zero as given,
// without the no-repeat guard.  False when a number was not reached.
[[nodiscard]] inline bool Ustaw(TUstawienia& s, int poziom, int npLiczba, bool noRepeat, bool zero = false) {
    s.SetNoRepeat(false);
    for (int i = 0; i < 6 && s.Poziom() < poziom; ++i) s.BPlusClick();
    for (int i = 0; i < 6 && s.Poziom() > poziom; ++i) s.BMinusClick();
    for (int i = 0; i < 6 && s.NPLiczba() < npLiczba; ++i) s.BPlus1Click();
    for (int i = 0; i < 6 && s.NPLiczba() > npLiczba; ++i) s.BMinus1Click();
    s.SetNoRepeat(noRepeat);
    s.SetZero(zero);
    return s.Poziom() == poziom && s.NPLiczba() == npLiczba;
}

}  // namespace drobinek::test
