#pragma once

// Sound files made on the spot: a sine tone of a known pitch, so that a recording can tell
// which file was heard, laid out right or wrong on purpose.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace soundtest {

struct WaveSpec {
    std::uint16_t tag = 1; // 1: integer samples, 3: floating point
    std::uint16_t channels = 1;
    std::uint32_t rate = 44'100;
    std::uint16_t bits = 16;
    int frequency = 1000;
    int milliseconds = 300;
    std::uint32_t formatLength = 16;
    std::uint16_t blockAlign = 0;   // 0: channels * bits / 8
    std::int64_t declaredData = -1; // the data size the header claims; -1: the real one
    QByteArray chunksBeforeFormat{};
    QByteArray chunksBeforeData{};
};

QByteArray Wave(const WaveSpec& spec);

// A chunk with its header; an odd-length body gets its pad byte unless told otherwise.
QByteArray Chunk(const char* tag, const QByteArray& body, bool pad = true);

bool WriteFile(const QString& path, const QByteArray& bytes);
// A file of `size` bytes that begins with `head` and costs no disk space.
bool WriteSparseFile(const QString& path, const QByteArray& head, std::int64_t size);
bool MakeFifo(const QString& path);

} // namespace soundtest
