/*
 * Builds WAVE sound files in memory and puts them, or stranger things such as sparse files and
 * FIFOs, on disk. Wave computes the samples first, then wraps them in chunks, with Little laying
 * out the numbers. Sizes and format fields can follow the spec rather than the samples, so a file
 * can contradict itself on purpose.
 */
#include "SoundFixtures.h"

#include <QFile>

#include <cmath>
#include <cstring>
#include <numbers>

#include <sys/stat.h>

namespace soundtest {

namespace {

// Lowest byte first, as RIFF wants: 44100 (0xAC44) in two bytes gives 44 AC. Higher bytes are
// dropped, which leaves a negative sample in two's complement at its own width.
QByteArray Little(std::uint32_t value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return out;
}

// One sample of a sine of full scale `level` (0..1) in the file's encoding.
QByteArray Sample(const WaveSpec& spec, double level)
{
    if (spec.tag == 3 && spec.bits == 32) {
        const auto value = static_cast<float>(level);
        std::uint32_t raw = 0;
        std::memcpy(&raw, &value, sizeof raw);
        return Little(raw, 4);
    }
    // Eight-bit samples are unsigned with silence at 128, so a level of 0.35 becomes 172.
    if (spec.bits == 8) {
        return Little(static_cast<std::uint32_t>(std::lround(128 + level * 127)), 1);
    }
    const double scale = std::ldexp(1.0, spec.bits - 1) - 1;
    return Little(static_cast<std::uint32_t>(std::lround(level * scale)), spec.bits / 8);
}

} // namespace

QByteArray Chunk(const char* tag, const QByteArray& body, bool pad)
{
    // The size leaves out the pad byte: a body of "odd" declares 3 but takes 4.
    QByteArray out = QByteArray(tag, 4) + Little(static_cast<std::uint32_t>(body.size()), 4) + body;
    if (pad && body.size() % 2 != 0) {
        out += '\0';
    }
    return out;
}

QByteArray Wave(const WaveSpec& spec)
{
    const std::uint16_t blockAlign
        = spec.blockAlign != 0 ? spec.blockAlign : spec.channels * spec.bits / 8;
    // A third of full scale: loud enough to stand out, far from clipping after mixing.
    constexpr double kLevel = 0.35;
    QByteArray samples;
    const auto frames = static_cast<std::int64_t>(spec.rate) * spec.milliseconds / 1000;
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        const double level = kLevel
            * std::sin(
                2 * std::numbers::pi * spec.frequency * static_cast<double>(frame) / spec.rate);
        for (int channel = 0; channel < spec.channels; ++channel) {
            samples += Sample(spec, level);
        }
    }
    QByteArray format = Little(spec.tag, 2) + Little(spec.channels, 2) + Little(spec.rate, 4)
        + Little(spec.rate * blockAlign, 4) + Little(blockAlign, 2) + Little(spec.bits, 2);
    format.resize(spec.formatLength, '\0');

    QByteArray body
        = "WAVE" + spec.chunksBeforeFormat + Chunk("fmt ", format) + spec.chunksBeforeData;
    // Chunk would write the true size, so this header is put together by hand.
    const auto declared = spec.declaredData >= 0 ? static_cast<std::uint32_t>(spec.declaredData)
                                                 : static_cast<std::uint32_t>(samples.size());
    body += QByteArray("data") + Little(declared, 4) + samples;
    // Counts the bytes really present after this field, whatever the data chunk claims.
    return "RIFF" + Little(static_cast<std::uint32_t>(body.size()), 4) + body;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

bool WriteSparseFile(const QString& path, const QByteArray& head, std::int64_t size)
{
    QFile file(path);
    // Growing the file comes after the write; a size below the head's would cut it short.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(head) == head.size()
        && file.resize(size);
}

bool MakeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace soundtest
