#include "cli/Messages.h"

#include <cstdio>

namespace cli {

void TellError(const QString& message)
{
    // The program's name is no word of any language.
    std::fprintf(stderr, "zaptile3: %s\n", message.toUtf8().constData());
}

} // namespace cli
