#include "game.h"

#include <cassert>
#include <utility>

#include "game/drabina.h"
#include "sound/glos.h"

namespace drobinek {

namespace {

std::size_t Index(SwitchKey key) { return key == SwitchKey::Space ? 0 : 1; }

}  // namespace

Game::Game(TUstawienia& settings, SoundPlayer& player, Random& random, const TimerFactory& timers,
           WallClock clock, std::function<std::string()> resultsPath)
    : settings_(settings), player_(player), random_(random), voice_(settings, *this, timers),
      scan_(settings, *this, timers), recorder_(settings, std::move(clock), std::move(resultsPath)),
      lock_(settings, random) {
    // The scan hears of the end first: the count's next word, started by the voice at
    // that end, holds the scan again.
    player_.SetOnEnded([this] { SoundEnded(); });
    scanSettings_ = settings_.Subscribe([this](Pole p) {
        if (p == Pole::Skanowanie || p == Pole::SkanowanieCzas) scan_.Restart();
    });
}

Game::~Game() {
    recorder_.QuestionEnded();
    player_.SetOnEnded({});
}

const Klawisz& Game::Key(int position) const {
    assert(position >= 1 && position <= q_.LiczbaKlawiszy);
    return q_.Klawisze[static_cast<std::size_t>(position - 1)];
}

void Game::Start() {
    random_.Randomize();
    NewQuestion();
}

void Game::NewQuestion() {
    voice_.QuestionStarted();  // ends a count, and its light, while the old keys are still there
    if (beforeQuestion_) {
        recorder_.QuestionEnded();  // into the file of whoever answered it
        beforeQuestion_();
    }
    Climb();
    drobinek::BDalejClick(q_, settings_, random_);
    picked_ = 0;
    firstPick_ = FirstPick::None;
    {
        std::vector<int> values;
        values.reserve(q_.Klawisze.size());
        for (const Klawisz& k : q_.Klawisze) values.push_back(k.GetValue());
        if (recording_)
            recorder_.QuestionStarted(q_.Target(), std::move(values));  // ends the one before
        else
            recorder_.QuestionEnded();
    }
    Show([](GameView& v) { v.QuestionChanged(); });
    player_.Prepare();  // the word is due in 300 ms
    SetButtons(false, true);
    if (q_.LiczbaKlawiszy > 0) Show([](GameView& v) { v.Focus(1); });
    scan_.Restart();
}

void Game::Climb() {
    const int move = std::exchange(move_, 0);
    if (!settings_.PoziomAutomatyczny()) {
        ruleRung_ = 0;  // switched on again later: a fresh window
        return;
    }
    if (ruleRung_ != settings_.Szczebel()) {
        // The first question of the game on the ladder, or the adult moved the child.
        rule_.Begin(settings_.Szczebel() == settings_.SzczebelNajnizszy());
    } else if (move != 0) {
        settings_.SetSzczebel(settings_.Szczebel() + move);  // within the adult's limits
        if (settings_.Szczebel() != ruleRung_) rule_.Moved(move);
    }
    ruleRung_ = settings_.Szczebel();
    UstawSzczebel(settings_, ruleRung_);
}

void Game::Next() {
    if (nextEnabled_) NewQuestion();
}

void Game::Picked(int position, bool pressed) {
    if (position < 1 || position > q_.LiczbaKlawiszy || !Key(position).enabled) return;
    // A click is two picks (pressed, unpressed): one pick for the results.
    if (pressed) {
        recorder_.Picked(Key(position).GetValue());
        if (firstPick_ == FirstPick::None)
            firstPick_ = Key(position).GetValue() == q_.Target() ? FirstPick::Right : FirstPick::Wrong;
    }
    Judge(position);
}

void Game::PressKey(int position) {
    Picked(position, true);
    Picked(position, false);
}

void Game::Judge(int position) {
    const PickOutcome out = drobinek::CoNaKlik(q_, position, settings_);
    if (!out.Match) return voice_.PickedWrong();
    // The question is answered: the rule hears of it once, and its move waits for the
    // next question.
    if (picked_ == 0 && settings_.PoziomAutomatyczny() && ruleRung_ == settings_.Szczebel())
        move_ = rule_.Answered(firstPick_ == FirstPick::Right);
    picked_ = position;
    Show([](GameView& v) { v.KeysChanged(); });
    const bool award = out.Award != Nagroda::NoAward;
    if (award) {
        ++awardsPlayed_;
        scan_.SoundStarted();
        PlayAward(player_, out.Award);
    }
    SetButtons(out.EnableNext, replayVisible_);
    if (!voice_.Counting()) countedKey_ = position;
    voice_.PickedRight(ReadingOrder(Key(position)), award);
    if (nextEnabled_) Show([](GameView& v) { v.Focus(kNextButton); });
}

void Game::Replay() {
    if (!replayVisible_ || q_.Liczba.empty()) return;
    player_.PlayClip(WordClipName(q_.Liczba, settings_));
    SetButtons(nextEnabled_, false);
}

void Game::SetButtons(bool nextEnabled, bool replayVisible) {
    if (nextEnabled == nextEnabled_ && replayVisible == replayVisible_) return;
    nextEnabled_ = nextEnabled;
    replayVisible_ = replayVisible;
    Show([](GameView& v) { v.ButtonsChanged(); });
}

void Game::DialogOpened() {
    held_ = {};
    voice_.DialogOpened();
    scan_.DialogOpened();
}

void Game::DialogClosed() {
    held_ = {};
    scan_.DialogClosed();
    voice_.DialogClosed();
}

void Game::SoundEnded() {
    scan_.SoundEnded();
    voice_.SoundEnded();
}

void Game::SwitchDown(SwitchKey key, bool autoRepeat) {
    bool& held = held_[Index(key)];
    if (autoRepeat || held) return;
    held = true;
    scan_.Press(key);
}

void Game::SwitchUp(SwitchKey key, bool autoRepeat) {
    if (!autoRepeat) held_[Index(key)] = false;
}

void Game::Close() { recorder_.QuestionEnded(); }

// ---------------------------------------------------------------- the voice's view

void Game::SpeakNumber() {
    if (settings_.Glos() && !q_.Liczba.empty()) player_.PlayClip(WordClipName(q_.Liczba, settings_));
}

void Game::CountStep(int n) {
    scan_.SoundStarted();
    // In the voice's language; a key with no shape is counted by the word for 0.
    player_.PlayClip(WordClipName(std::to_string(n), settings_));
}

void Game::LightShape(int slot) {
    const bool on = slot >= 0 && slot <= 8 && countedKey_ >= 1 && countedKey_ <= q_.LiczbaKlawiszy;
    litKey_ = on ? countedKey_ : 0;
    litSlot_ = on ? slot : -1;
    Show([this](GameView& v) { v.Light(litKey_, litSlot_); });
}

// No clip has an empty name: silence takes the place of the word playing.
void Game::StopSound() { player_.PlayClip({}); }

// ---------------------------------------------------------------- the scan's view

int Game::ScanCount() const { return q_.LiczbaKlawiszy + 1; }

bool Game::ScanEnabled(int i) const {
    if (i >= 0 && i < q_.LiczbaKlawiszy) return Key(i + 1).enabled;
    return i == q_.LiczbaKlawiszy && nextEnabled_;
}

void Game::ScanHighlight(int i) {
    if (i >= 0 && i < q_.LiczbaKlawiszy)
        Show([i](GameView& v) { v.Focus(i + 1); });
    else if (i == q_.LiczbaKlawiszy)
        Show([](GameView& v) { v.Focus(kNextButton); });
}

// As a press from the keyboard: a key is pressed and springs back.
void Game::ScanPick(int i) {
    if (i >= 0 && i < q_.LiczbaKlawiszy)
        PressKey(i + 1);
    else if (i == q_.LiczbaKlawiszy)
        Next();
}

}  // namespace drobinek
