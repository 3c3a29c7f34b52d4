#pragma once

#include <QString>

namespace platform {

// Where the program keeps its sounds, demo and help documents: beside it in a build, or the
// data folder of an installed program (../share/zaptile3 from the program's folder).
QString DataFolder();

// The sound module's file, found from the program's own folder as it was built or installed.
QString SoundModuleFile();
// The gamepad module's, in the same folder.
QString GamepadModuleFile();

} // namespace platform
