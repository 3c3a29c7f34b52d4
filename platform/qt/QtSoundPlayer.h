#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "PlaySound.h"

class QSoundEffect;

namespace platform {

// What a sound file was when it was looked at; a file that changes behind its name is
// loaded again.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0; // nanoseconds since the epoch

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A file that may be handed to the audio library: a regular WAV file of bounded size, laid out
// so that the library reads it to the end without waiting for more or guessing.
struct SoundFile {
    QString path; // absolute
    FileStamp stamp;
};

// Larger files are refused: a sound is read into memory whole before it plays.
inline constexpr std::int64_t kMaxSoundFileSize = std::int64_t{16} * 1024 * 1024;

// Looks at the file without ever waiting on it: FIFOs, devices and folders are refused by
// what the open file is, not by what the name was a moment before.
std::optional<SoundFile> InspectSoundFile(const QString& path);

// Plays the game's sounds through the desktop's audio server, one at a time: a new request
// cuts off the sound still playing. A name the game cannot play, for whatever reason, plays
// the default sound instead, so a bad choice in the sound settings is heard and never stalls
// the game. Everything runs on the user-interface thread; loading happens in the audio
// library's own thread.
class QtSoundPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT

public:
    // `dataFolder` is where the program keeps its sounds; `defaultSound` is played whenever
    // the requested one cannot be.
    QtSoundPlayer(QString dataFolder, QString defaultSound, QObject* parent = nullptr);
    ~QtSoundPlayer() override;

    QtSoundPlayer(const QtSoundPlayer&) = delete;
    QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

    // Starts the sound and returns at once; false when nothing could be started (no audio
    // output, or not even the default sound is playable).
    bool Play(std::string_view sound, DWORD flags) override;

    // The file that a request for `sound` plays: a relative name is looked for in the data
    // folder, then in the current folder; anything unplayable gives the default sound. Empty
    // when the default sound is unplayable too.
    QString Resolve(std::string_view sound) const;

private:
    struct Effect;

    std::optional<SoundFile> Find(std::string_view sound) const;
    bool HasAudioOutput();
    bool Start(const SoundFile& file);
    bool StartDefaultInsteadOf(const QString& path);
    Effect* EffectFor(const SoundFile& file);
    void RetireOldest();
    void Forget(std::vector<std::unique_ptr<Effect>>::iterator effect);
    void OnStatusChanged(QSoundEffect* sound);
    bool IsDefault(const QString& path) const;

    QString m_dataFolder;
    QString m_defaultSound;
    QTemporaryDir m_copies; // what the audio library reads: copies made from checked files
    std::uint64_t m_copyCount = 0;
    std::vector<std::unique_ptr<Effect>> m_effects;
    QSoundEffect* m_current = nullptr; // the effect asked to play last, if it still exists
    std::uint64_t m_clock = 0;         // orders the effects by last use
    std::uint64_t m_requests = 0;      // counts the requests, so that a late fallback can tell
    bool m_toldNoOutput = false;
};

} // namespace platform
