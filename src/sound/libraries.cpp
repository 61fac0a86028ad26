// Every library is opened with RTLD_LOCAL under its run-time name (the .so.N of the
// Debian package), and all its functions are bound at once: a table is either whole
// or null.
#include "libraries.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace drobinek::sound {
namespace {

// Looks up name in lib and stores it in f, cast to the member's own function-pointer type; returns
// false when the symbol is absent, leaving f null.
template <class F>
bool Bind(void* lib, F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
}

// Runs at most once, from the static initializer in Sdl::Get. The handle is never closed here, so
// the bound pointers stay valid for the rest of the process.
const Sdl* LoadSdl() {
    void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    // Function-local static, so the returned pointer outlives this call. Its members start null,
    // and the default member initializer of TLSCleanup also sets it to nullptr.
    static Sdl s;
    // The && chain stops at the first missing symbol. Any later members stay null, but a partly
    // bound table is never returned (see the return below).
    const bool ok = Bind(lib, s.SetHint, "SDL_SetHint") && Bind(lib, s.InitSubSystem, "SDL_InitSubSystem") &&
                    Bind(lib, s.QuitSubSystem, "SDL_QuitSubSystem") &&
                    Bind(lib, s.OpenAudioDevice, "SDL_OpenAudioDevice") &&
                    Bind(lib, s.CloseAudioDevice, "SDL_CloseAudioDevice") &&
                    Bind(lib, s.PauseAudioDevice, "SDL_PauseAudioDevice") &&
                    Bind(lib, s.LockAudioDevice, "SDL_LockAudioDevice") &&
                    Bind(lib, s.UnlockAudioDevice, "SDL_UnlockAudioDevice") &&
                    Bind(lib, s.GetAudioDeviceStatus, "SDL_GetAudioDeviceStatus") &&
                    Bind(lib, s.RWFromConstMem, "SDL_RWFromConstMem") && Bind(lib, s.LoadWAV_RW, "SDL_LoadWAV_RW") &&
                    Bind(lib, s.FreeWAV, "SDL_FreeWAV") && Bind(lib, s.NewAudioStream, "SDL_NewAudioStream") &&
                    Bind(lib, s.AudioStreamPut, "SDL_AudioStreamPut") &&
                    Bind(lib, s.AudioStreamFlush, "SDL_AudioStreamFlush") &&
                    Bind(lib, s.AudioStreamAvailable, "SDL_AudioStreamAvailable") &&
                    Bind(lib, s.AudioStreamGet, "SDL_AudioStreamGet") &&
                    Bind(lib, s.FreeAudioStream, "SDL_FreeAudioStream");
    // Bound outside the chain, so older SDL builds without this symbol still load. Callers must
    // check TLSCleanup for null before calling it.
    Bind(lib, s.TLSCleanup, "SDL_TLSCleanup");
    // On failure the library stays open but unreachable. The null result is cached by Sdl::Get, so
    // loading is not retried.
    return ok ? &s : nullptr;
}

const Vorbis* LoadVorbis() {
    void* lib = dlopen("libvorbisfile.so.3", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    static Vorbis v;
    // Only four vorbisfile entry points are needed; any one missing makes the whole table null.
    const bool ok = Bind(lib, v.OpenCallbacks, "ov_open_callbacks") && Bind(lib, v.Info, "ov_info") &&
                    Bind(lib, v.Read, "ov_read") && Bind(lib, v.Clear, "ov_clear");
    return ok ? &v : nullptr;
}

const Pulse* LoadPulse() {
    void* lib = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    static Pulse p;
    // Same all-or-nothing rule as above: one missing libpulse symbol makes Pulse::Get return null
    // for the rest of the run.
    const bool ok =
        Bind(lib, p.MainloopNew, "pa_threaded_mainloop_new") && Bind(lib, p.MainloopFree, "pa_threaded_mainloop_free") &&
        Bind(lib, p.MainloopStart, "pa_threaded_mainloop_start") &&
        Bind(lib, p.MainloopStop, "pa_threaded_mainloop_stop") &&
        Bind(lib, p.MainloopLock, "pa_threaded_mainloop_lock") &&
        Bind(lib, p.MainloopUnlock, "pa_threaded_mainloop_unlock") &&
        Bind(lib, p.MainloopApi, "pa_threaded_mainloop_get_api") && Bind(lib, p.ProplistNew, "pa_proplist_new") &&
        Bind(lib, p.ProplistSets, "pa_proplist_sets") && Bind(lib, p.ProplistFree, "pa_proplist_free") &&
        Bind(lib, p.ContextNew, "pa_context_new_with_proplist") &&
        Bind(lib, p.ContextSetStateCallback, "pa_context_set_state_callback") &&
        Bind(lib, p.ContextConnect, "pa_context_connect") && Bind(lib, p.ContextDisconnect, "pa_context_disconnect") &&
        Bind(lib, p.ContextUnref, "pa_context_unref") && Bind(lib, p.ContextGetState, "pa_context_get_state") &&
        Bind(lib, p.ContextGetServerInfo, "pa_context_get_server_info") &&
        Bind(lib, p.ContextRttimeNew, "pa_context_rttime_new") &&
        Bind(lib, p.ContextRttimeRestart, "pa_context_rttime_restart") && Bind(lib, p.StreamNew, "pa_stream_new_with_proplist") &&
        Bind(lib, p.StreamSetStateCallback, "pa_stream_set_state_callback") &&
        Bind(lib, p.StreamSetWriteCallback, "pa_stream_set_write_callback") &&
        Bind(lib, p.StreamSetStartedCallback, "pa_stream_set_started_callback") &&
        Bind(lib, p.StreamConnectPlayback, "pa_stream_connect_playback") &&
        Bind(lib, p.StreamDisconnect, "pa_stream_disconnect") && Bind(lib, p.StreamUnref, "pa_stream_unref") &&
        Bind(lib, p.StreamGetState, "pa_stream_get_state") &&
        Bind(lib, p.StreamWritableSize, "pa_stream_writable_size") && Bind(lib, p.StreamWrite, "pa_stream_write") &&
        Bind(lib, p.StreamFlush, "pa_stream_flush") &&
        Bind(lib, p.StreamCork, "pa_stream_cork") && Bind(lib, p.StreamDrain, "pa_stream_drain") &&
        Bind(lib, p.StreamGetTime, "pa_stream_get_time") &&
        Bind(lib, p.StreamGetTimingInfo, "pa_stream_get_timing_info") &&
        Bind(lib, p.StreamUpdateTimingInfo, "pa_stream_update_timing_info") && Bind(lib, p.OperationUnref, "pa_operation_unref") &&
        Bind(lib, p.OperationCancel, "pa_operation_cancel") && Bind(lib, p.RtclockNow, "pa_rtclock_now");
    return ok ? &p : nullptr;
}

// Becomes true at the first ALSA error and never resets, so at most one line per process reaches
// stderr.
std::atomic<bool> alsaSpoke{false};

// libasound's error handler: printf-like after the place of the error.
void AlsaError(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    (void)file;
    (void)line;
    (void)function;
    (void)err;
    // exchange sets the flag and returns its old value in one atomic step. Only the call that
    // finds it false goes on to print, even if errors arrive together.
    if (alsaSpoke.exchange(true)) return;
    char text[256];
    va_list args;
    va_start(args, fmt);
    // Output longer than 255 characters is cut, and the result is always terminated.
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    std::fprintf(stderr, "DrobinekPlus: no sound (ALSA: %s)\n", text);
}

}  // namespace

// The static local is initialized once and thread-safely on the first call. Both a loaded table
// and a null failure are kept, so dlopen runs only once per library.
const Sdl* Sdl::Get() {
    static const Sdl* const sdl = LoadSdl();
    return sdl;
}

const Vorbis* Vorbis::Get() {
    static const Vorbis* const vorbis = LoadVorbis();
    return vorbis;
}

const Pulse* Pulse::Get() {
    static const Pulse* const pulse = LoadPulse();
    return pulse;
}

void QuietAlsa() {
    // The lambda runs only on the first call; later calls do nothing.
    static const bool done = [] {
        // RTLD_NOLOAD is not used: SDL opens the same library later and gets this copy.
        void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        // Without libasound there is nothing to silence, and SDL's ALSA backend cannot load it
        // either.
        if (!lib) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        // The handler type mirrors libasound's variadic error-handler signature, which AlsaError
        // matches.
        auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"));
        // The setter reports success as 0. A missing setter or a failed call leaves libasound's
        // default printing in place.
        return set && set(&AlsaError) == 0;
    }();
    (void)done;
}

}  // namespace drobinek::sound
