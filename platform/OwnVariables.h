#pragma once

// Environment variables the program sets for itself, to tune a library it uses (the audio
// server's client reads its stream latency from one). The programs it starts, such as the
// editor of a help document, must not inherit them as if the user had set them.

#include <string>
#include <vector>

namespace platform {

// Sets `name` to `value` unless the user has set it, and remembers that the program did.
// Only before any thread starts: the environment is not safe to change while another thread
// may read it.
void SetOwnVariable(const char* name, const char* value);

// The environment of a program the game starts, as NAME=value entries: the game's own,
// without the variables it set for itself.
std::vector<std::string> EnvironmentForPrograms();

} // namespace platform
