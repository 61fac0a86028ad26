#include "winmm_player.h"

#include "settings/windows_places.h"

#include <windows.h>
#include <mmsystem.h>

#include <QObject>
#include <QTimer>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>

#include "wav_length.h"

namespace drobinek {

namespace {

// The first bytes of a file: enough to reach the "data" chunk of any ordinary WAV.
constexpr std::size_t kHeadBytes = 64 * 1024;


// The embedded clip's resource name ("S_3") for a request matched without regard to
// case: the stored names are upper case.  Only letters, digits and '_' make a name, so
// no request can name a resource by number or reach another kind of resource.
std::wstring ResourceName(std::string_view name) {
    std::wstring out;
    for (const char c : name) {
        if (c >= 'a' && c <= 'z') out += static_cast<wchar_t>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') out += static_cast<wchar_t>(c);
        else return {};
    }
    return out;
}

std::optional<std::chrono::milliseconds> ResourceLength(const std::wstring& name) {
    HMODULE self = ::GetModuleHandleW(nullptr);
    HRSRC res = ::FindResourceW(self, name.c_str(), L"WAVE");
    if (!res) return std::nullopt;
    HGLOBAL loaded = ::LoadResource(self, res);
    const auto* data = loaded ? static_cast<const unsigned char*>(::LockResource(loaded)) : nullptr;
    if (!data) return std::nullopt;
    return WavLength({data, static_cast<std::size_t>(::SizeofResource(self, res))});
}

std::optional<std::chrono::milliseconds> FileLength(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::array<unsigned char, kHeadBytes> head{};
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    return WavLength(std::span<const unsigned char>(head.data(), static_cast<std::size_t>(in.gcount())));
}

}  // namespace

struct WinmmPlayer::Impl {
    // While the system still plays after the stated length, how often it is asked, and
    // for how long at most (a device that never reports would otherwise hold the count).
    static constexpr std::chrono::milliseconds kPoll{20};
    static constexpr std::chrono::milliseconds kMostLate{3000};

    QObject context;
    QTimer end{&context};
    std::function<void()> onEnded;
    bool playing = false;
    std::chrono::steady_clock::time_point giveUp;

    Impl() {
        end.setSingleShot(true);
        end.setTimerType(Qt::PreciseTimer);
        QObject::connect(&end, &QTimer::timeout, &context, [this] {
            // The sound may start late (the system opens its device for each sound, slowly
            // under load): past its length it may still be playing.  PlaySound with no
            // sound and SND_NOSTOP stops nothing and says whether one is still playing.
            if (playing && std::chrono::steady_clock::now() < giveUp &&
                ::PlaySoundW(nullptr, nullptr, SND_NOSTOP) == FALSE) {
                end.start(kPoll);
                return;
            }
            playing = false;
            if (onEnded) onEnded();
        });
    }

    // Starts the sound with `play` when its length is known; otherwise silence, and
    // the end is reported at once from the event loop.  A new sound stops the old one
    // itself: one call, as the system documents it.
    template <typename Play>
    void Start(std::optional<std::chrono::milliseconds> length, Play play) {
        end.stop();
        playing = false;
        if (length && play()) {
            playing = true;
            giveUp = std::chrono::steady_clock::now() + *length + kMostLate;
            end.start(*length);
        } else {
            ::PlaySoundW(nullptr, nullptr, 0);
            end.start(0);
        }
    }
};

WinmmPlayer::WinmmPlayer() : impl_(std::make_unique<Impl>()) {}

WinmmPlayer::~WinmmPlayer() {
    if (impl_->playing) ::PlaySoundW(nullptr, nullptr, 0);
}

void WinmmPlayer::PlayClip(std::string_view name) {
    const std::wstring res = ResourceName(name);
    impl_->Start(res.empty() ? std::nullopt : ResourceLength(res), [&res] {
        return ::PlaySoundW(res.c_str(), ::GetModuleHandleW(nullptr), SND_RESOURCE | SND_ASYNC | SND_NODEFAULT) !=
               FALSE;
    });
}

void WinmmPlayer::PlayFile(const std::string& path) {
    const std::wstring file = Wide(path);
    impl_->Start(file.empty() ? std::nullopt : FileLength(file), [&file] {
        return ::PlaySoundW(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT) != FALSE;
    });
}

bool WinmmPlayer::IsPlaying() const { return impl_->playing; }

void WinmmPlayer::SetOnEnded(std::function<void()> onEnded) { impl_->onEnded = std::move(onEnded); }

}  // namespace drobinek
