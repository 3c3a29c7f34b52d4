#pragma once

#include <QPointer>

#include <memory>

#include "window/zaptile3View.h"

class CGameSettings;
class CZaptile3Doc;
class QWidget;

namespace platform {
class SoundPlayer;
}

namespace window {

// A fresh game, as a fresh program deals it, on a view of its own inside the window that
// shows it: what a stored game and the computer's game are each played on. It sounds on the
// program's player, as the player's own game does.
class WatchedGame final {
public:
    // `sounds` is not owned; none, no sound.
    explicit WatchedGame(platform::SoundPlayer* sounds);
    ~WatchedGame();
    WatchedGame(const WatchedGame&) = delete;
    WatchedGame& operator=(const WatchedGame&) = delete;

    // Lets go of what was open and makes a fresh game, with `settings` when given, and its
    // view: a child of `host`, as large, moved by `driver`, painted once.
    CZaptile3View& Open(
        QWidget* host, CZaptile3View::Driver driver, const CGameSettings* settings = nullptr);
    // Lets go of the view and the game.
    void Close();

    bool IsOpen() const { return m_view != nullptr; }
    CZaptile3View* View() const { return m_view.data(); }
    // The game, while it is open.
    CZaptile3Doc& Document() const { return *m_document; }

private:
    platform::SoundPlayer* m_sounds;
    std::unique_ptr<CZaptile3Doc> m_document;
    QPointer<CZaptile3View> m_view;
};

} // namespace window
