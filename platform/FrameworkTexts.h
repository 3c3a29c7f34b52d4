#pragma once

// The texts the framework shows of its own accord: the caption of every message box and what
// a dialog says of a field it refuses. They are the program's resources, handed to the
// platform as the program starts, and looked up in the player's language where they show.

#include <string_view>

namespace platform {

struct FrameworkTexts {
    std::string_view applicationName; // the caption of every message box
    std::string_view notAnInteger;    // a field that takes an integer holds something else
    std::string_view integerRange;    // an integer outside %1..%2
};

} // namespace platform
