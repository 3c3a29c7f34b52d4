#pragma once

#include <QImage>
#include <QString>

#include <string>
#include <vector>

#include "PlaySound.h"

class CZaptile3View;

// Asks the next player for each sound and writes down every name asked for; with no next
// player it only writes them down (a replay plays no sound).
class SoundLog final : public platform::SoundPlayer {
public:
    explicit SoundLog(platform::SoundPlayer* next = nullptr) : m_next(next) { }
    bool Play(std::string_view sound, DWORD flags) override;
    const std::vector<std::string>& Names() const { return m_names; }

private:
    platform::SoundPlayer* m_next;
    std::vector<std::string> m_names;
};

// The board as the view shows it: the top-left 460 x 660 of its surface, at one pixel per
// unit.
QImage BoardImage(const CZaptile3View& view);

// Writes a picture as PNG without leaving a half-written file; false, and why, on failure.
bool SavePicture(const QImage& image, const QString& path, QString& error);

struct ReplayOptions {
    QString script;
    QString screenshot;     // empty: none
    bool dumpState = false; // the state as JSON on standard output
};

// What a replay ended with.
struct ReplayResult {
    int exitCode = 0;
    int score = 0;
    int speed = 0;
};

// Plays a game script through the view's handlers, with no timer firing in between and no
// sound, then writes what the options ask for. A script that cannot be read or is wrong
// ends with "FILE:LINE: what is wrong" on standard error and exit code 2, writing nothing.
ReplayResult RunReplay(const ReplayOptions& options);
