#include "cli/Messages.h"

#include <cstdio>

namespace cli {

QString Text(std::string_view text)
{
    const std::string_view shown = platform::Tr(text);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

void TellError(const QString& message)
{
    // The program's name is no word of any language.
    std::fprintf(stderr, "zaptile3: %s\n", message.toUtf8().constData());
}

} // namespace cli
