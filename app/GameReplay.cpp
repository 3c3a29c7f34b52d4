#include "GameReplay.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "GameScript.h"
#include "StateDump.h"
#include "zaptile3Doc.h"
#include "zaptile3View.h"

namespace {

// Scripts are text of a few bytes an event; anything larger than this is not one.
constexpr qint64 kMaxScriptSize = 256 * 1024 * 1024;

// Reads a regular file whole, without blocking on a pipe; empty error on success.
std::string ReadScript(const QString& path, std::string& error)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return {};
    }
    std::string text;
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "is a directory" : "not a regular file";
    } else if (info.st_size > kMaxScriptSize) {
        error = "too large for a game script";
    } else {
        char buffer[65536];
        ssize_t got = 0;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        if (got < 0) {
            error = std::strerror(errno);
        }
    }
    ::close(fd);
    return text;
}

void Run(CZaptile3View& view, const replay::GameEvent& event)
{
    using Kind = replay::GameEvent::Kind;
    const auto& v = event.values;
    switch (event.kind) {
    case Kind::Start:
        view.OnGameStart();
        break;
    case Kind::Pause:
        view.OnGamePause();
        break;
    case Kind::Stop:
        view.OnGameStop();
        break;
    case Kind::Paint:
        view.Repaint();
        break;
    case Kind::Tick:
        for (std::uint32_t i = 0; i < event.count; ++i) {
            view.OnTimer(1);
        }
        break;
    case Kind::Key:
        for (std::uint32_t i = 0; i < event.count; ++i) {
            view.OnKeyDown(v[0], 1, 0);
        }
        break;
    case Kind::Speed: {
        auto dc = view.GetDC();
        view.ApplySpeed(dc, static_cast<int>(v[0]));
        break;
    }
    case Kind::Color: {
        auto dc = view.GetDC();
        view.ApplyColor(dc, static_cast<COLORREF>(v[0]));
        break;
    }
    case Kind::Keys:
        view.ApplyKeys(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
            static_cast<int>(v[3]));
        break;
    case Kind::Sound:
        view.ApplySoundSwitch(static_cast<int>(v[0]));
        break;
    }
}

} // namespace

bool SoundLog::Play(std::string_view sound, DWORD flags)
{
    m_names.emplace_back(sound);
    return m_next != nullptr && m_next->Play(sound, flags);
}

QImage BoardImage(const CZaptile3View& view)
{
    const QImage& surface = view.Surface();
    const qreal ratio = surface.devicePixelRatio();
    const QSize board = platform::WindowSurface::kMinimumSize;
    QImage image = surface.copy(QRect(QPoint(0, 0), board * ratio));
    if (ratio != 1.0) {
        image = image.scaled(board, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    image.setDevicePixelRatio(1.0);
    return image;
}

bool SavePicture(const QImage& image, const QString& path, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

ReplayResult RunReplay(const ReplayOptions& options)
{
    const std::string scriptName = options.script.toStdString();
    std::string readError;
    const std::string text = ReadScript(options.script, readError);
    if (!readError.empty()) {
        std::fprintf(
            stderr, "%s:0: cannot read the script: %s\n", scriptName.c_str(), readError.c_str());
        return {2};
    }
    std::istringstream in(text);
    const replay::ParsedScript script = replay::ParseScript(in);
    if (script.error) {
        std::fprintf(stderr, "%s:%d: %s\n", scriptName.c_str(), script.error->line,
            script.error->message.c_str());
        return {2};
    }

    SoundLog sounds;
    platform::ScopedSoundPlayer installed(sounds);
    CZaptile3Doc document;
    CZaptile3View view(document);
    view.resize(platform::WindowSurface::kMinimumSize);
    // The board as a freshly shown window paints it.
    view.GetDC();
    for (const replay::GameEvent& event : script.events) {
        Run(view, event);
    }

    const CGameBoard& game = document.m_game;
    if (!options.screenshot.isEmpty()) {
        QString error;
        if (!SavePicture(BoardImage(view), options.screenshot, error)) {
            std::fprintf(stderr, "zaptile3: cannot write %s: %s\n", qPrintable(options.screenshot),
                qPrintable(error));
            return {1, game.m_nScore, game.m_nSpeed};
        }
    }
    if (options.dumpState) {
        std::printf("%s\n", replay::DumpState(game, sounds.Names()).c_str());
        std::fflush(stdout);
    }
    return {0, game.m_nScore, game.m_nSpeed};
}
