#pragma once

// Why a system call failed, in the words a player reads: the interface is Chinese, so the
// reasons the system gives (a full disk, a folder that cannot be written) are too, whatever
// language the system itself speaks.

#include <string>

namespace platform {

// The reason for an errno value, in Chinese; an unknown value is named by its number.
std::string DescribeSystemError(int code);

} // namespace platform
