#include "sdl_player.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <functional>
#include <map>
#include <type_traits>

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

// SDL2 and SDL2_mixer are loaded when the player opens, not with the program: with
// the libraries the mixer depends on (some forty, MIDI synthesis among them) they cost
// about 20 ms and 5 MB before the window could appear.  The program names no SDL
// symbol, so it does not load them at start (it is linked with --as-needed).
struct Sdl {
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_RWFromConstMem) RWFromConstMem;
    decltype(&::SDL_RWFromFile) RWFromFile;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Playing) Playing;

    // The loaded libraries, or null when they cannot be loaded (then no sound).
    // Loaded once and kept for the life of the process.
    static const Sdl* Get() {
        static const Sdl* const sdl = Load();
        return sdl;
    }

private:
    static const Sdl* Load() {
        void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!mixer) return nullptr;
        static Sdl s;
        bool complete = true;
        // dlsym on the mixer also finds SDL2's functions, as SDL2 is its dependency.
        const auto get = [&](auto& f, const char* name) {
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(mixer, name));
            complete = complete && f;
        };
        get(s.SetHint, "SDL_SetHint");
        get(s.InitSubSystem, "SDL_InitSubSystem");
        get(s.QuitSubSystem, "SDL_QuitSubSystem");
        get(s.RWFromConstMem, "SDL_RWFromConstMem");
        get(s.RWFromFile, "SDL_RWFromFile");
        get(s.OpenAudio, "Mix_OpenAudio");
        get(s.CloseAudio, "Mix_CloseAudio");
        get(s.Init, "Mix_Init");
        get(s.Quit, "Mix_Quit");
        get(s.AllocateChannels, "Mix_AllocateChannels");
        get(s.LoadWAV_RW, "Mix_LoadWAV_RW");
        get(s.FreeChunk, "Mix_FreeChunk");
        get(s.PlayChannelTimed, "Mix_PlayChannelTimed");
        get(s.HaltChannel, "Mix_HaltChannel");
        get(s.Playing, "Mix_Playing");
        return complete ? &s : nullptr;
    }
};

struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const { Sdl::Get()->FreeChunk(chunk); }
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
        const Sdl& sdl = *Sdl::Get();
        sdl.HaltChannel(-1);
        clips.clear();
        file.reset();
        sdl.CloseAudio();
        sdl.Quit();
        sdl.QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Open() {
        if (tried) return;
        tried = true;
        const Sdl* loaded = Sdl::Get();
        if (!loaded) return;
        const Sdl& sdl = *loaded;
        // The program owns SIGINT and SIGTERM; SDL must not turn them into events that
        // nobody reads.
        sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        if (sdl.OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
            sdl.QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        open = true;
        sdl.Init(MIX_INIT_OGG);
        sdl.AllocateChannels(1);
        for (const std::string& name : ClipNames()) {
            const auto data = ClipData(name);
            // Reads the resource bytes in place; the mixer keeps only its decoded copy.
            SDL_RWops* rw = sdl.RWFromConstMem(data.data(), static_cast<int>(data.size()));
            if (Mix_Chunk* chunk = rw ? sdl.LoadWAV_RW(rw, 1) : nullptr) clips.emplace(name, chunk);
        }
    }

    // Starts `chunk` once in place of the sound playing (none: silence).  Playing on a
    // busy channel replaces its sound under the mixer's lock, so the new sound follows
    // the old one's last mixed buffer with no gap.
    static void Play(Mix_Chunk* chunk) {
        const Sdl& sdl = *Sdl::Get();
        if (!chunk || sdl.PlayChannelTimed(kChannel, chunk, 0, -1) != kChannel) sdl.HaltChannel(kChannel);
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
        const Sdl& sdl = *Sdl::Get();
        SDL_RWops* rw = sdl.RWFromFile(path.c_str(), "rb");
        ChunkPtr loaded(rw ? sdl.LoadWAV_RW(rw, 1) : nullptr);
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

bool SdlPlayer::IsPlaying() const { return impl_->open && Sdl::Get()->Playing(kChannel) != 0; }

std::unique_ptr<SoundPlayer> CreateSdlPlayer() {
    return std::make_unique<SdlPlayer>(SdlPlayer::Opening::Now);
}

}  // namespace drobinek
