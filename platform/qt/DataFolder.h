#pragma once

#include <QString>

namespace platform {

// Where the program keeps its sounds, demo and help documents: beside it in a build, or the
// data folder of an installed program (../share/zaptile3 from the program's folder).
QString DataFolder();

} // namespace platform
