/*
 * Turns the score table's messages, folder and write errors into Qt text.
 */
#include "window/HallOfFame.h"

#include <QFile>

namespace window {

HallOfFame::HallOfFame(scores::Store store, Messenger tell)
    : m_hall(std::move(store),
        [tell = std::move(tell)](const std::string& text) { tell(QString::fromStdString(text)); })
{ }

// A path's bytes need not be the UTF-8 that fromStdString expects, hence decodeName.
QString HallOfFame::Folder() const { return QFile::decodeName(m_hall.Store().Folder().c_str()); }

bool HallOfFame::Flush(QString& error)
{
    const scores::Result<void> flushed = m_hall.Flush();
    // On success `error` keeps its old text.
    if (!flushed) {
        error = QString::fromStdString(flushed.Why());
    }
    return static_cast<bool>(flushed);
}

} // namespace window
