#include "window/WatchedGame.h"

#include "window/zaptile3Doc.h"

namespace window {

WatchedGame::WatchedGame(platform::SoundPlayer* sounds) : m_sounds(sounds) { }

WatchedGame::~WatchedGame() { Close(); }

CZaptile3View& WatchedGame::Open(
    QWidget* host, CZaptile3View::Driver driver, const CGameSettings* settings)
{
    Close();
    m_document = std::make_unique<CZaptile3Doc>(m_sounds);
    if (settings != nullptr) {
        CGameBoard& game = m_document->m_game;
        game.m_settings = *settings;
        game.Reset();
    }
    // The view sees the game as it starts: the settings are in place first.
    m_view = new CZaptile3View(*m_document, host);
    m_view->SetDriver(driver);
    m_view->resize(host ? host->size() : QSize());
    m_view->GetDC();
    return *m_view;
}

void WatchedGame::Close()
{
    // The view refers to the game: it goes first.
    delete m_view.data();
    m_document.reset();
}

} // namespace window
