// Shared by the stress runs: seeds and lengths from the environment, memory
// readings, a player that only counts, and the rules a question on screen must obey.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/pytanie.h"
#include "settings/ustawienia.h"
#include "sound/sound_player.h"
#include "ui/u_operacje.h"

#if defined(__SANITIZE_ADDRESS__)
#define DROBINEK_STRESS_ASAN 1
// The sanitizer's public interface (sanitizer/allocator_interface.h, which the
// compiler does not always install).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace drobinek::stress {

// A number from the environment, or the fallback when it is unset or not a number.
inline long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return (end && *end == '\0') ? n : fallback;
}

// The seed of a run: DROBINEK_STRESS_SEED when set, otherwise a fixed one, so that
// every run of the suite replays the same events.
inline unsigned Seed() { return static_cast<unsigned>(EnvNumber("DROBINEK_STRESS_SEED", 20240607)); }

// Resident set size of this process in bytes.
inline std::int64_t Rss() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::int64_t>(::sysconf(_SC_PAGESIZE));
}

// Bytes the program holds on the heap right now (freed memory does not count).
// Under AddressSanitizer freed blocks wait in its quarantine, so its own count of
// live bytes is the one to read.
inline std::int64_t HeapInUse() {
#ifdef DROBINEK_STRESS_ASAN
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 mi = ::mallinfo2();
    return static_cast<std::int64_t>(mi.uordblks + mi.hblkhd);
#endif
}

inline bool UnderSanitizer() {
#ifdef DROBINEK_STRESS_ASAN
    return true;
#else
    return false;
#endif
}

// The rules of the settings record: both numbers one digit from 1 to 6, and no more
// keys than numbers while all keys must differ.  Empty when they hold.
inline std::string CheckSettings(const TUstawienia& s) {
    std::ostringstream bad;
    if (s.Poziom() < 1 || s.Poziom() > 6) bad << "Poziom " << s.Poziom() << " outside 1..6; ";
    if (s.NPLiczba() < 1 || s.NPLiczba() > 6) bad << "NPLiczba " << s.NPLiczba() << " outside 1..6; ";
    if (s.NoRepeat() && s.Poziom() > s.NPLiczba())
        bad << "NoRepeat on with Poziom " << s.Poziom() << " > NPLiczba " << s.NPLiczba() << "; ";
    return bad.str();
}

// What must hold for the question on screen whatever happened before.  Empty when
// everything holds, otherwise one line per broken rule.
inline std::string CheckQuestion(const TFOperacje& w) {
    std::ostringstream bad;
    const Pytanie& q = w.game().question();
    const auto& keys = w.keys();
    const QString text = w.LLiczba();
    if (text.size() != 1 || text[0] < QLatin1Char('0') || text[0] > QLatin1Char('6'))
        bad << "target text '" << text.toStdString() << "' is not one digit 0..6; ";
    if (text.toStdString() != q.Liczba) bad << "LLiczba '" << text.toStdString() << "' != model " << q.Liczba << "; ";
    if (q.LiczbaKlawiszy < 1 || q.LiczbaKlawiszy > 6) bad << "LiczbaKlawiszy " << q.LiczbaKlawiszy << "; ";
    if (static_cast<int>(keys.size()) != q.LiczbaKlawiszy)
        bad << keys.size() << " keys on screen for LiczbaKlawiszy " << q.LiczbaKlawiszy << "; ";

    const int target = text.toInt();
    int keysWithTarget = 0;
    int enabled = 0;
    const TMojPanel* enabledKey = nullptr;
    int onScreen = 0;
    for (QObject* c : w.klient()->children()) onScreen += dynamic_cast<TMojPanel*>(c) ? 1 : 0;
    if (onScreen != static_cast<int>(keys.size()))
        bad << onScreen << " key widgets in the window for " << keys.size() << " keys; ";

    for (std::size_t i = 0; i < keys.size(); ++i) {
        const TMojPanel* k = keys[i];
        const int v = k->GetValue();
        if (k->parentWidget() != w.klient() || !k->isVisibleTo(w.klient())) bad << "key " << i + 1 << " not on screen; ";
        if (v < 0 || v > 6) bad << "key " << i + 1 << " value " << v << "; ";
        if (i < q.Klawisze.size() && q.Klawisze[i].Wartosc != v) bad << "key " << i + 1 << " differs from its model; ";
        if (v == target) ++keysWithTarget;
        int shown = 0;
        for (const TMojShape* sh : k->Shapy) shown += sh->isVisibleTo(k) ? 1 : 0;
        if (shown != v) bad << "key " << i + 1 << " of value " << v << " shows " << shown << " shapes; ";
        if (k->Cyfra->text() != QString::number(v))
            bad << "key " << i + 1 << " digit '" << k->Cyfra->text().toStdString() << "' for value " << v << "; ";
        if (k->isEnabled()) {
            ++enabled;
            enabledKey = k;
        }
    }
    if (keysWithTarget == 0) bad << "no key on screen carries the target " << target << "; ";

    // BDalej is enabled exactly when the question is answered.
    if (w.bDalej()->isEnabled()) {
        if (enabled != 1) {
            bad << "answered, but " << enabled << " keys enabled; ";
        } else if (enabledKey->GetValue() != target) {
            bad << "answered, but the enabled key carries " << enabledKey->GetValue() << " for target " << target
                << "; ";
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const TMojPanel* k = keys[i];
            if (k->isEnabled()) continue;
            if (k->Cyfra->isEnabled()) bad << "greyed key " << i + 1 << " has an enabled digit; ";
            for (const TMojShape* sh : k->Shapy)
                if (sh->GetSlot().fill != clSilver || sh->GetSlot().outline != clSilver) {
                    bad << "greyed key " << i + 1 << " has a slot that is not silver; ";
                    break;
                }
        }
    } else {
        if (enabled != static_cast<int>(keys.size()))
            bad << "open question, but only " << enabled << " of " << keys.size() << " keys enabled; ";
        if (q.NagrodaDana) bad << "open question with the award given; ";
        for (std::size_t i = 0; i < keys.size(); ++i)
            for (const TMojShape* sh : keys[i]->Shapy)
                if (sh->GetSlot().fill == clSilver) {
                    bad << "open question, key " << i + 1 << " has a silver slot; ";
                    break;
                }
    }
    return bad.str();
}

}  // namespace drobinek::stress
