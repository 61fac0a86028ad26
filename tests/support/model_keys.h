// The right and the wrong key of a question, read from the engine's model.
#pragma once

#include "engine/pytanie.h"

namespace drobinek::test {

// Position (1..LiczbaKlawiszy) of the last key carrying the target, or 0.
inline int RightPosition(const Pytanie& q) {
    int found = 0;
    for (const Klawisz& k : q.Klawisze)
        if (k.GetValue() == q.Target()) found = k.position;
    return found;
}

// Position of the last key carrying another value than the target, or 0.
inline int WrongPosition(const Pytanie& q) {
    int found = 0;
    for (const Klawisz& k : q.Klawisze)
        if (k.GetValue() != q.Target()) found = k.position;
    return found;
}

}  // namespace drobinek::test
