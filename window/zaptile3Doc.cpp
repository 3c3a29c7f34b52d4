#include "window/zaptile3Doc.h"

#include <QFileInfo>

#include "platform/RegularFile.h"
#include "res/StringTable.h"

bool CZaptile3Doc::OnNewDocument()
{
    // A new document leaves the game alone: only the game commands reset and start it.
    m_pathName.clear();
    return true;
}

bool CZaptile3Doc::OnOpenDocument(const QString& path, QString& error)
{
    // A pipe with no writer must not hang the start: only a regular file is accepted.
    const std::string why = platform::CheckRegularFile(QFile::encodeName(path).toStdString());
    if (!why.empty()) {
        error = QString::fromLocal8Bit(why.data(), static_cast<qsizetype>(why.size()));
        return false;
    }
    m_pathName = QFileInfo(path).absoluteFilePath();
    return true;
}

QString CZaptile3Doc::GetTitle() const
{
    if (m_pathName.isEmpty()) {
        return QString::fromUtf8(res::LoadString(AFX_IDS_UNTITLED));
    }
    return QFileInfo(m_pathName).fileName();
}

bool CZaptile3Doc::OnCmdMsg(win::UINT /*id*/)
{
    // The document handles no command of its own.
    return false;
}
