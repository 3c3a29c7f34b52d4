#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

// What the player can set: start speed, the four keys, block colour and sounds. It lives in
// memory only. The game record fills in the defaults when it is built.
class CGameSettings {
public:
    int m_nStartSpeed = 0;
    int m_nKeyDown = 0;
    int m_nKeyLeft = 0;
    int m_nKeyRight = 0;
    int m_nKeyRotate = 0;
    win::COLORREF m_crBlock = 0;
    int m_bSound = 0;
    CString m_strOperWav;
    CString m_strAddWav;
    CString m_strPassWav;
    CString m_strOverWav;
};
