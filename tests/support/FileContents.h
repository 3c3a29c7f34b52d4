#pragma once

// A whole file read or written in one step, for tests that look at what the program left.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testing_support {

// What the file holds; empty if it cannot be read.
inline QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the file hold exactly this; false if it could not.
inline bool Put(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace testing_support
