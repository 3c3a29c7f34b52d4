#pragma once

// Why a system call failed, in the words a player reads: in the game's language, whatever
// language the system itself speaks (its locale may name a language the game has no
// catalogue for, or none at all).

#include <string>

namespace platform {

// The reason for an errno value, in the player's language; an unknown value is named by its
// number.
std::string DescribeSystemError(int code);

} // namespace platform
