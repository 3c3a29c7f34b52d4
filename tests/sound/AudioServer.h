#pragma once

// A private audio server for the test run, so that what the game plays can be heard on a
// machine with no sound card and no desktop session: PulseAudio with one null sink, recorded
// from that sink's monitor.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace soundtest {

class AudioServer {
public:
    static constexpr const char* kSink = "zaptest";

    // The server program, or empty when it is not installed.
    static QString Program();

    AudioServer() = default;
    ~AudioServer();
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    // Starts the server and waits until it answers; on failure `error` says why. A server
    // stopped with Stop starts again at the same address.
    bool Start(QString& error);
    // Ends the server, as when it crashes or the desktop session restarts it.
    void Stop();
    // What PULSE_SERVER and the tools' --server take.
    QString Address() const;
    // How many times the server found the stream of that name with nothing to play (an
    // underrun, heard as a hole in its sound), as its log says; -1 if the log cannot be read.
    int Underruns(const QString& stream) const;
    // How many streams play into the server (a player's open audio device is one); -1 if the
    // server cannot be asked.
    int PlayingStreams() const;

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
};

// The null sink's monitor as 16-bit mono samples, in blocks of 50 ms whose pitch is told by
// counting zero crossings: enough to tell the test tones apart and from silence.
class SinkListener {
public:
    static constexpr int kRate = 44'100;
    static constexpr std::int64_t kBlock = kRate / 20;

    explicit SinkListener(QString server);
    ~SinkListener();
    SinkListener(const SinkListener&) = delete;
    SinkListener& operator=(const SinkListener&) = delete;

    // Starts recording and waits for the first samples; on failure `error` says why.
    bool Start(QString& error);

    // Samples recorded so far: the position of "now" in the recording.
    std::int64_t Position() const { return static_cast<std::int64_t>(m_samples.size()); }

    // Waits for a block that starts at or after `from` and carries the tone; answers that
    // block's first sample.
    std::optional<std::int64_t> WaitForTone(
        int frequency, std::int64_t from, std::chrono::milliseconds timeout);
    // Waits until the recording ends in `quiet` of silence.
    bool WaitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout);
    // Waits until the recording reaches `sample`.
    bool WaitForPosition(std::int64_t sample, std::chrono::milliseconds timeout);
    // Ends the recording as Ctrl+C would, so that the recorder hands over what it still
    // holds, and keeps what was recorded.
    void Stop();
    const std::vector<std::int16_t>& Samples() const { return m_samples; }

    // The pitch of each whole block between two samples, in hertz; 0 is silence, and a
    // sound without a pitch is 1.
    std::vector<int> Pitches(std::int64_t from, std::int64_t to) const;
    static bool IsTone(int pitch, int frequency);
    // How many samples between two samples are sound, in steps of 5 ms.
    std::int64_t LoudSamples(std::int64_t from, std::int64_t to) const;

    // A sound of `length` samples that begins at or after `from`, as the recording has it
    // before `to`: where it begins (its first sample that is not silence) and the silent
    // stretches of at least `shortest` samples inside it (a busy machine's holes), each by
    // its length, until `length` samples of sound have been heard. Nothing if no sound
    // begins before `to`, and `whole` false if less than all of it was heard before `to`.
    struct Heard {
        std::int64_t begins = 0;
        std::vector<std::int64_t> holes;
        bool whole = false;
    };
    std::optional<Heard> HearWhole(
        std::int64_t from, std::int64_t to, std::int64_t length, std::int64_t shortest) const;

    // Where sounds begin from `from` on: sound after at least `quiet` of silence, with the
    // pitch of its first 60 ms (or less, if it is shorter).
    struct Onset {
        std::int64_t sample = 0;
        int pitch = 0;
    };
    std::vector<Onset> Onsets(std::int64_t from, std::chrono::milliseconds quiet) const;
    // Waits for a sound of this pitch to begin at or after `from`, after 80 ms of quiet;
    // answers where it begins. Suits sounds too short to fill a block.
    std::optional<std::int64_t> WaitForOnset(
        int frequency, std::int64_t from, std::chrono::milliseconds timeout);

private:
    int Pitch(std::int64_t block) const;
    int PitchOf(std::int64_t from, std::int64_t count) const;
    int PitchFromCrossings(std::int64_t from, std::int64_t most) const;
    int PitchOfLoudParts(std::int64_t from, std::int64_t count, std::int64_t part) const;
    void Read();

    QString m_server;
    QProcess m_recorder;
    std::vector<std::int16_t> m_samples;
    QByteArray m_pending;
};

} // namespace soundtest
