#include "QtSoundPlayer.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <utility>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDateTime>
#endif

namespace platform {

namespace {

// Enough for the game's four sounds, the default and a few the player tried; each one holds
// its samples in memory while it stays here.
constexpr std::size_t kMaxEffects = 8;
// Chunks before the samples (names, notes, cue points); a file that needs more is not a sound
// effect worth the search.
constexpr int kMaxChunks = 64;
constexpr std::int64_t kRiffHeaderSize = 12;
constexpr std::int64_t kChunkHeaderSize = 8;
constexpr std::int64_t kFormatSize = 16;
constexpr std::uint16_t kMaxChannels = 8;
constexpr std::uint32_t kMinRate = 8000;
constexpr std::uint32_t kMaxRate = 192'000;
// Longer than the audio server holds of a sound in any setup we know of.
constexpr std::int64_t kTrailingSilenceMs = 1000;

std::uint16_t Little16(std::span<const char> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(
        static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::uint32_t Little32(std::span<const char> bytes, std::size_t at)
{
    return std::uint32_t{Little16(bytes, at)} | (std::uint32_t{Little16(bytes, at + 2)} << 16);
}

bool HasTag(std::span<const char> bytes, std::size_t at, std::string_view tag)
{
    return std::string_view(bytes.data() + at, tag.size()) == tag;
}

#if defined(Q_OS_UNIX)

// A sound file opened for reading. It is opened without waiting, so a FIFO swapped in
// behind a name that was a regular file a moment ago cannot stall the game.
class SoundFileReader {
public:
    explicit SoundFileReader(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        struct stat before { };
        // Devices and FIFOs are not even opened: opening some of them has effects of its own.
        if (::stat(name.constData(), &before) != 0 || !S_ISREG(before.st_mode)) {
            return;
        }
        m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        struct stat info { };
        if (m_fd < 0 || ::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            return;
        }
        m_regular = true;
        m_stamp.device = static_cast<std::uint64_t>(info.st_dev);
        m_stamp.inode = static_cast<std::uint64_t>(info.st_ino);
        m_stamp.size = static_cast<std::int64_t>(info.st_size);
        m_stamp.modified
            = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    }
    ~SoundFileReader()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    SoundFileReader(const SoundFileReader&) = delete;
    SoundFileReader& operator=(const SoundFileReader&) = delete;

    bool IsRegularFile() const { return m_regular; }
    const FileStamp& Stamp() const { return m_stamp; }

    bool ReadAt(std::int64_t offset, std::span<char> out) const
    {
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t got = ::pread(m_fd, out.data() + done, out.size() - done,
                static_cast<off_t>(offset) + static_cast<off_t>(done));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int m_fd = -1;
    bool m_regular = false;
    FileStamp m_stamp;
};

#else

class SoundFileReader {
public:
    explicit SoundFileReader(const QString& path) : m_file(path)
    {
        const QFileInfo info(path);
        if (!info.isFile() || !m_file.open(QIODevice::ReadOnly)) {
            return;
        }
        m_regular = true;
        m_stamp.size = m_file.size();
        m_stamp.modified = info.lastModified().toMSecsSinceEpoch() * 1'000'000;
    }

    bool IsRegularFile() const { return m_regular; }
    const FileStamp& Stamp() const { return m_stamp; }

    bool ReadAt(std::int64_t offset, std::span<char> out)
    {
        const auto size = static_cast<qint64>(out.size());
        return m_file.seek(offset) && m_file.read(out.data(), size) == size;
    }

private:
    QFile m_file;
    bool m_regular = false;
    FileStamp m_stamp;
};

#endif

// Where the samples are and how they are laid out.
struct WaveLayout {
    std::array<char, kFormatSize> format{};
    std::int64_t dataOffset = 0;
    std::int64_t dataLength = 0;
};

// Walks the chunks up to the samples. What the audio library gets is a copy made from them,
// and its reader trusts that copy's header: it waits forever for samples that never come
// (a data size that is not a whole number of frames), and it divides by zero on absurd
// sample rates. With its loading thread stuck, releasing any sound stalls the game, so such
// sounds never reach it. What is left it either plays or refuses cleanly, whatever the
// encoding tag says.
std::optional<WaveLayout> ReadLayout(SoundFileReader& file)
{
    const std::int64_t size = file.Stamp().size;
    if (size <= kRiffHeaderSize || size > kMaxSoundFileSize) {
        return std::nullopt;
    }
    std::array<char, kRiffHeaderSize> riff{};
    if (!file.ReadAt(0, riff) || !HasTag(riff, 0, "RIFF") || !HasTag(riff, 8, "WAVE")) {
        return std::nullopt;
    }
    WaveLayout layout;
    std::int64_t frameSize = 0;
    std::int64_t offset = kRiffHeaderSize;
    for (int chunk = 0; chunk < kMaxChunks && offset + kChunkHeaderSize <= size; ++chunk) {
        std::array<char, kChunkHeaderSize> header{};
        if (!file.ReadAt(offset, header)) {
            return std::nullopt;
        }
        const std::int64_t length = Little32(header, 4);
        const std::int64_t body = offset + kChunkHeaderSize;
        if (HasTag(header, 0, "data")) {
            if (frameSize == 0 || length == 0 || length % frameSize != 0 || body + length > size) {
                return std::nullopt;
            }
            layout.dataOffset = body;
            layout.dataLength = length;
            return layout;
        }
        if (HasTag(header, 0, "fmt ")) {
            if (frameSize != 0 || length < kFormatSize || !file.ReadAt(body, layout.format)) {
                return std::nullopt;
            }
            const std::uint16_t channels = Little16(layout.format, 2);
            const std::uint32_t rate = Little32(layout.format, 4);
            const std::uint16_t blockAlign = Little16(layout.format, 12);
            const std::uint16_t bits = Little16(layout.format, 14);
            const bool sane = (bits == 8 || bits == 16 || bits == 24 || bits == 32) && channels >= 1
                && channels <= kMaxChannels && rate >= kMinRate && rate <= kMaxRate
                && blockAlign == channels * bits / 8;
            if (!sane) {
                return std::nullopt;
            }
            frameSize = blockAlign;
        }
        // Chunks are padded to an even length.
        offset = body + length + (length & 1);
    }
    return std::nullopt;
}

void AppendLittle32(QByteArray& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// The sound as the audio library gets it: the plainest layout, and the samples followed by
// a stretch of silence. The library stops a sound as soon as it has handed over the last
// sample, while the audio server still holds a fraction of a second of it; the silence is
// what gets lost then, and a short sound is heard whole instead of not at all.
QByteArray PlayableCopy(const WaveLayout& layout, const QByteArray& samples)
{
    const std::int64_t rate = Little32(layout.format, 4);
    const std::int64_t frameSize = Little16(layout.format, 12);
    const std::int64_t bits = Little16(layout.format, 14);
    const auto silence = static_cast<qsizetype>(rate * kTrailingSilenceMs / 1000 * frameSize);
    // Eight-bit samples are unsigned: their silence is the middle value.
    const char quiet = bits == 8 ? '\x80' : '\0';
    const auto dataLength = static_cast<std::uint32_t>(samples.size() + silence);

    QByteArray out;
    out.reserve(static_cast<qsizetype>(kRiffHeaderSize + 2 * kChunkHeaderSize + kFormatSize)
        + static_cast<qsizetype>(dataLength));
    out += "RIFF";
    AppendLittle32(
        out, static_cast<std::uint32_t>(4 + 2 * kChunkHeaderSize + kFormatSize) + dataLength);
    out += "WAVEfmt ";
    AppendLittle32(out, kFormatSize);
    out.append(layout.format.data(), kFormatSize);
    out += "data";
    AppendLittle32(out, dataLength);
    out += samples;
    out.append(silence, quiet);
    return out;
}

// Reads the sound that `file` was when it was inspected, from one open file, so that what
// plays is what was checked; nothing if it changed since.
std::optional<QByteArray> ReadPlayableCopy(const SoundFile& file)
{
    SoundFileReader reader(file.path);
    if (!reader.IsRegularFile() || reader.Stamp() != file.stamp) {
        return std::nullopt;
    }
    const std::optional<WaveLayout> layout = ReadLayout(reader);
    if (!layout) {
        return std::nullopt;
    }
    QByteArray samples(static_cast<qsizetype>(layout->dataLength), Qt::Uninitialized);
    if (!reader.ReadAt(layout->dataOffset, std::span<char>(samples.data(), samples.size()))) {
        return std::nullopt;
    }
    return PlayableCopy(*layout, samples);
}

} // namespace

std::optional<SoundFile> InspectSoundFile(const QString& path)
{
    if (path.isEmpty()) {
        return std::nullopt;
    }
    SoundFileReader file(path);
    if (!file.IsRegularFile() || !ReadLayout(file)) {
        return std::nullopt;
    }
    return SoundFile{QFileInfo(path).absoluteFilePath(), file.Stamp()};
}

// One loaded sound, played from a private copy of the file. The audio library keeps a sound
// that failed to load failed for good, so a file that changes gets a fresh effect rather
// than being asked again.
struct QtSoundPlayer::Effect {
    Effect() = default;
    ~Effect()
    {
        sound.reset();
        DropCopy();
    }
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // Once the samples are in memory the copy has served its purpose.
    void DropCopy()
    {
        if (!copy.isEmpty()) {
            QFile::remove(copy);
            copy.clear();
        }
    }

    SoundFile file;
    QString copy;
    std::unique_ptr<QSoundEffect> sound;
    std::uint64_t lastUse = 0;
};

QtSoundPlayer::QtSoundPlayer(QString dataFolder, QString defaultSound, QObject* parent)
    : QObject(parent), m_dataFolder(std::move(dataFolder)), m_defaultSound(std::move(defaultSound))
{ }

QtSoundPlayer::~QtSoundPlayer() = default;

bool QtSoundPlayer::Play(std::string_view sound, DWORD /*flags*/)
{
    // Every request counts, even one that fails: a fallback still on its way is then stale.
    ++m_requests;
    if (!HasAudioOutput()) {
        return false;
    }
    const std::optional<SoundFile> file = Find(sound);
    return file && Start(*file);
}

QString QtSoundPlayer::Resolve(std::string_view sound) const
{
    const std::optional<SoundFile> file = Find(sound);
    return file ? file->path : QString();
}

std::optional<SoundFile> QtSoundPlayer::Find(std::string_view sound) const
{
    // A name with a NUL in it would name a different file than the one asked for.
    if (!sound.empty() && sound.find('\0') == std::string_view::npos) {
        const QString name = QString::fromUtf8(sound.data(), static_cast<qsizetype>(sound.size()));
        QStringList candidates;
        if (QDir::isAbsolutePath(name)) {
            candidates << name;
        } else {
            if (!m_dataFolder.isEmpty()) {
                candidates << QDir(m_dataFolder).filePath(name);
            }
            candidates << QDir::current().filePath(name);
        }
        for (const QString& candidate : candidates) {
            if (auto file = InspectSoundFile(candidate)) {
                return file;
            }
        }
    }
    return InspectSoundFile(m_defaultSound);
}

bool QtSoundPlayer::HasAudioOutput()
{
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        return true;
    }
    if (!m_toldNoOutput) {
        m_toldNoOutput = true;
        std::fputs("zaptile3: no audio output found; sounds are off\n", stderr);
    }
    return false;
}

bool QtSoundPlayer::Start(const SoundFile& file)
{
    Effect* effect = EffectFor(file);
    // An effect asked to play after failing forgets the failure and turns silent (Null), so
    // both mean: failed before and unchanged since.
    if (effect == nullptr || effect->sound->status() == QSoundEffect::Error
        || effect->sound->status() == QSoundEffect::Null) {
        return StartDefaultInsteadOf(file.path);
    }
    effect->lastUse = ++m_clock;
    QSoundEffect* sound = effect->sound.get();
    if (m_current != nullptr && m_current != sound) {
        m_current->stop();
    }
    m_current = sound;
    // Asked again while still playing, the sound starts over.
    sound->stop();
    sound->play();
    return true;
}

bool QtSoundPlayer::StartDefaultInsteadOf(const QString& path)
{
    if (IsDefault(path)) {
        return false;
    }
    const std::optional<SoundFile> fallback = InspectSoundFile(m_defaultSound);
    return fallback && Start(*fallback);
}

QtSoundPlayer::Effect* QtSoundPlayer::EffectFor(const SoundFile& file)
{
    auto found = std::find_if(m_effects.begin(), m_effects.end(),
        [&](const auto& effect) { return effect->file.path == file.path; });
    if (found != m_effects.end()) {
        if ((*found)->file.stamp == file.stamp) {
            return found->get();
        }
        Forget(found);
    }
    auto effect = std::make_unique<Effect>();
    effect->file = file;
    QString source = file.path;
    // Without a place for copies the file itself plays; only the end of a sound may be lost.
    if (m_copies.isValid()) {
        const std::optional<QByteArray> bytes = ReadPlayableCopy(file);
        if (!bytes) {
            return nullptr;
        }
        // A fresh name for every copy: the audio library caches samples by name.
        effect->copy = m_copies.filePath(QString::number(++m_copyCount) + QStringLiteral(".wav"));
        QFile copy(effect->copy);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(*bytes) != bytes->size()
            || !copy.flush()) {
            return nullptr;
        }
        source = effect->copy;
    }
    if (m_effects.size() >= kMaxEffects) {
        RetireOldest();
    }
    effect->sound = std::make_unique<QSoundEffect>();
    QSoundEffect* sound = effect->sound.get();
    m_effects.push_back(std::move(effect));
    connect(sound, &QSoundEffect::statusChanged, this, [this, sound] { OnStatusChanged(sound); });
    sound->setSource(QUrl::fromLocalFile(source));
    return m_effects.back().get();
}

void QtSoundPlayer::RetireOldest()
{
    const auto oldest = std::min_element(m_effects.begin(), m_effects.end(),
        [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
    if (oldest != m_effects.end()) {
        Forget(oldest);
    }
}

void QtSoundPlayer::Forget(std::vector<std::unique_ptr<Effect>>::iterator effect)
{
    if ((*effect)->sound.get() == m_current) {
        m_current = nullptr;
    }
    m_effects.erase(effect);
}

void QtSoundPlayer::OnStatusChanged(QSoundEffect* sound)
{
    const auto effect = std::find_if(m_effects.begin(), m_effects.end(),
        [sound](const auto& candidate) { return candidate->sound.get() == sound; });
    const QSoundEffect::Status status = sound->status();
    if (effect != m_effects.end()
        && (status == QSoundEffect::Ready || status == QSoundEffect::Error)) {
        (*effect)->DropCopy();
    }
    // Only the sound asked for last matters: an older one was cut off anyway.
    if (sound != m_current || status != QSoundEffect::Error || effect == m_effects.end()) {
        return;
    }
    m_current = nullptr;
    // Not from inside the failed effect's own signal: starting the default may retire effects.
    const std::uint64_t request = m_requests;
    const QString failed = (*effect)->file.path;
    QMetaObject::invokeMethod(
        this,
        [this, request, failed] {
            if (request == m_requests) {
                StartDefaultInsteadOf(failed);
            }
        },
        Qt::QueuedConnection);
}

bool QtSoundPlayer::IsDefault(const QString& path) const
{
    return !m_defaultSound.isEmpty() && path == QFileInfo(m_defaultSound).absoluteFilePath();
}

} // namespace platform
