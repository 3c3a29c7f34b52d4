#pragma once

#include <QString>

#include "engine/GameBoard.h"
#include "engine/GameControl.h"
#include "engine/GameSession.h"
#include "platform/CmdTarget.h"

// The one document: it owns the game for the whole run. Nothing of it is ever written or
// read; a file named on the command line only gives the window its title.
class CZaptile3Doc final : public CCmdTarget {
public:
    // The game's sounds go to `sounds` (not owned), the program's player; none, no sound.
    explicit CZaptile3Doc(platform::SoundPlayer* sounds = nullptr) : m_sounds(sounds)
    {
        m_session.ConnectSounds(sounds);
    }

    bool OnNewDocument();
    // Opens the file for reading and reads nothing from it. On failure answers false and
    // says why in `error`.
    bool OnOpenDocument(const QString& path, QString& error);

    // The document's name in the caption: the untitled name, or the opened file's name.
    QString GetTitle() const;
    QString GetPathName() const { return m_pathName; }

    bool OnCmdMsg(win::UINT id) override;

    // Where the game's sounds go: a game shown beside this one sounds there too.
    platform::SoundPlayer* Sounds() const { return m_sounds; }

    CGameBoard m_game;
    CGameControl m_control;
    // What hosts the game on m_game, with its painter and its sounds: the view hands it
    // every event.
    engine::GameSession m_session{m_game, m_control};

private:
    QString m_pathName;
    platform::SoundPlayer* m_sounds;
};
