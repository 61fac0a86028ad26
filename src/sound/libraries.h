// The sound libraries, loaded with dlopen when first needed and kept for the process:
// SDL2 (the fallback device and its format converter), libvorbisfile (Ogg files),
// libpulse (the sound server) and libasound (only to silence its error printing).
// The program names none of their symbols, so none of them is loaded at start-up;
// each Get() returns null when its library or one of its functions is missing.
#pragma once

#include <SDL.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>
#include <pulse/pulseaudio.h>

namespace drobinek::sound {

struct Sdl {
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&::SDL_LockAudioDevice) LockAudioDevice;
    decltype(&::SDL_UnlockAudioDevice) UnlockAudioDevice;
    decltype(&::SDL_GetAudioDeviceStatus) GetAudioDeviceStatus;
    decltype(&::SDL_RWFromConstMem) RWFromConstMem;
    decltype(&::SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&::SDL_FreeWAV) FreeWAV;
    decltype(&::SDL_NewAudioStream) NewAudioStream;
    decltype(&::SDL_AudioStreamPut) AudioStreamPut;
    decltype(&::SDL_AudioStreamFlush) AudioStreamFlush;
    decltype(&::SDL_AudioStreamAvailable) AudioStreamAvailable;
    decltype(&::SDL_AudioStreamGet) AudioStreamGet;
    decltype(&::SDL_FreeAudioStream) FreeAudioStream;
    decltype(&::SDL_TLSCleanup) TLSCleanup = nullptr;  // SDL 2.0.16 and later; optional

    static const Sdl* Get();
};

struct Vorbis {
    decltype(&::ov_open_callbacks) OpenCallbacks;
    decltype(&::ov_info) Info;
    decltype(&::ov_read) Read;
    decltype(&::ov_clear) Clear;

    static const Vorbis* Get();
};

struct Pulse {
    decltype(&::pa_threaded_mainloop_new) MainloopNew;
    decltype(&::pa_threaded_mainloop_free) MainloopFree;
    decltype(&::pa_threaded_mainloop_start) MainloopStart;
    decltype(&::pa_threaded_mainloop_stop) MainloopStop;
    decltype(&::pa_threaded_mainloop_lock) MainloopLock;
    decltype(&::pa_threaded_mainloop_unlock) MainloopUnlock;
    decltype(&::pa_threaded_mainloop_get_api) MainloopApi;
    decltype(&::pa_proplist_new) ProplistNew;
    decltype(&::pa_proplist_sets) ProplistSets;
    decltype(&::pa_proplist_free) ProplistFree;
    decltype(&::pa_context_new_with_proplist) ContextNew;
    decltype(&::pa_context_set_state_callback) ContextSetStateCallback;
    decltype(&::pa_context_connect) ContextConnect;
    decltype(&::pa_context_disconnect) ContextDisconnect;
    decltype(&::pa_context_unref) ContextUnref;
    decltype(&::pa_context_get_state) ContextGetState;
    decltype(&::pa_context_get_server_info) ContextGetServerInfo;
    decltype(&::pa_context_rttime_new) ContextRttimeNew;
    decltype(&::pa_context_rttime_restart) ContextRttimeRestart;
    decltype(&::pa_stream_new_with_proplist) StreamNew;
    decltype(&::pa_stream_set_state_callback) StreamSetStateCallback;
    decltype(&::pa_stream_set_write_callback) StreamSetWriteCallback;
    decltype(&::pa_stream_set_started_callback) StreamSetStartedCallback;
    decltype(&::pa_stream_connect_playback) StreamConnectPlayback;
    decltype(&::pa_stream_disconnect) StreamDisconnect;
    decltype(&::pa_stream_unref) StreamUnref;
    decltype(&::pa_stream_get_state) StreamGetState;
    decltype(&::pa_stream_writable_size) StreamWritableSize;
    decltype(&::pa_stream_write) StreamWrite;
    decltype(&::pa_stream_flush) StreamFlush;
    decltype(&::pa_stream_cork) StreamCork;
    decltype(&::pa_stream_drain) StreamDrain;
    decltype(&::pa_stream_get_time) StreamGetTime;
    decltype(&::pa_stream_get_timing_info) StreamGetTimingInfo;
    decltype(&::pa_stream_update_timing_info) StreamUpdateTimingInfo;
    decltype(&::pa_operation_unref) OperationUnref;
    decltype(&::pa_operation_cancel) OperationCancel;
    decltype(&::pa_rtclock_now) RtclockNow;

    static const Pulse* Get();
};

// Stops libasound from printing its errors (SDL's ALSA backend finding no device
// prints several lines each time it tries): the first is written to stderr once per
// run, the rest are dropped.  Does nothing when libasound is not there.
void QuietAlsa();

}  // namespace drobinek::sound
