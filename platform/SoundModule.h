#pragma once

// The sound player is built as a module of its own, which the program loads when the first
// game with sound on begins or the first sound is asked for, whichever comes first: the audio
// libraries behind it (the audio server's client, its codecs, the sound drivers) are then neither
// loaded nor paid for in memory while the window starts. This is what the program and the module
// agree on.

#include "platform/PlaySound.h"

namespace platform::sound_module {

// Raised whenever SoundPlayer or the entry points below change, so that a module left over
// from another build is refused instead of called wrongly.
inline constexpr int kVersion = 2;

// A player that plays the sounds of `dataFolder`, and `defaultSound` whenever the one asked
// for cannot be played; nullptr when `version` is not the module's own. Made with the first,
// it must be given back to the second.
inline constexpr const char* kCreateEntry = "zaptile3_create_sound_player";
inline constexpr const char* kDestroyEntry = "zaptile3_destroy_sound_player";
using CreateFunction
    = SoundPlayer* (*)(int version, const char* dataFolder, const char* defaultSound);
using DestroyFunction = void (*)(SoundPlayer* player);

// How far ahead of the speakers the module keeps its stream, in milliseconds (the module
// says why). PulseAudio's client library reads it from the environment when a stream
// connects, so the program sets it, unless the user has, before it starts any thread: the
// environment is not safe to change while another thread may read it.
inline constexpr const char* kStreamLatencyVariable = "PULSE_LATENCY_MSEC";
inline constexpr const char* kStreamLatencyMs = "44";

// The module's file name.
inline constexpr const char* kFileName = "zaptile3-sound.so";

} // namespace platform::sound_module
