#include "sdl_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <functional>
#include <map>

#include "clips.h"

namespace drobinek {
namespace {

// Every sound goes to this one mixer channel, so a new sound replaces the old one.
constexpr int kChannel = 0;
constexpr int kRate = 44100;
constexpr int kChannels = 2;
// 512 frames is 11.6 ms at 44100 Hz: short enough that a word starts without a lag
// anyone notices, long enough for the mixer thread.
constexpr int kBufferFrames = 512;

struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, FreeChunk>;

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

struct SdlPlayer::Impl {
    bool tried = false;
    bool open = false;
    std::map<std::string, ChunkPtr, std::less<>> clips;  // by stored (upper-case) name
    // The last file played, kept decoded for the next PlayFile of the same path.
    std::string filePath;
    ChunkPtr file;

    ~Impl() {
        if (!open) return;
        Mix_HaltChannel(-1);
        clips.clear();
        file.reset();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Open() {
        if (tried) return;
        tried = true;
        // The program owns SIGINT and SIGTERM; SDL must not turn them into events that
        // nobody reads.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        open = true;
        Mix_Init(MIX_INIT_OGG);
        Mix_AllocateChannels(1);
        for (const std::string& name : ClipNames()) {
            const auto data = ClipData(name);
            // Reads the resource bytes in place; the mixer keeps only its decoded copy.
            SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
            if (Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr) clips.emplace(name, chunk);
        }
    }

    // Starts `chunk` once in place of the sound playing (none: silence).  Playing on a
    // busy channel replaces its sound under the mixer's lock, so the new sound follows
    // the old one's last mixed buffer with no gap.
    static void Play(Mix_Chunk* chunk) {
        if (!chunk || Mix_PlayChannel(kChannel, chunk, 0) != kChannel) Mix_HaltChannel(kChannel);
    }
};

SdlPlayer::SdlPlayer(Opening opening) : impl_(std::make_unique<Impl>()) {
    if (opening == Opening::Now) impl_->Open();
}

SdlPlayer::~SdlPlayer() = default;

void SdlPlayer::Open() { impl_->Open(); }

bool SdlPlayer::HasDevice() const { return impl_->open; }

void SdlPlayer::PlayClip(std::string_view name) {
    impl_->Open();
    if (!impl_->open) return;
    const auto it = impl_->clips.find(Upper(name));
    Impl::Play(it == impl_->clips.end() ? nullptr : it->second.get());
}

void SdlPlayer::PlayFile(const std::string& path) {
    impl_->Open();
    if (!impl_->open) return;
    if (!impl_->file || path != impl_->filePath) {
        ChunkPtr loaded(Mix_LoadWAV(path.c_str()));
        if (!loaded) {
            Impl::Play(nullptr);
            return;
        }
        // The cached chunk may be the one playing: the new one takes its channel
        // first, and only then is the old one freed.
        Impl::Play(loaded.get());
        impl_->file = std::move(loaded);
        impl_->filePath = path;
        return;
    }
    Impl::Play(impl_->file.get());
}

std::unique_ptr<SoundPlayer> CreateSdlPlayer() {
    return std::make_unique<SdlPlayer>(SdlPlayer::Opening::Now);
}

}  // namespace drobinek
