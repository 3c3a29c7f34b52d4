#pragma once

// Resource and command ids of the program, and the standard ones it shares with the
// window system it was first written for.

#include "platform/DialogTemplateTypes.h"
#include "platform/WinTypes.h"

// The main resource set: menu, accelerators, icon, toolbar and the document template string.
inline constexpr win::UINT IDR_MAINFRAME = 128;

// Dialogs and pictures.
inline constexpr win::UINT IDD_ABOUTBOX = 100;
inline constexpr win::UINT IDD_SPEEDSET = 130;
inline constexpr win::UINT IDD_KEYSET = 132;
inline constexpr win::UINT IDD_SOUNDSET = 142;
inline constexpr win::UINT IDD_SCORENAME = 150;
inline constexpr win::UINT IDD_SCORES = 151;
inline constexpr win::UINT IDB_LOGO = 134;

// The game's own commands.
inline constexpr win::UINT ID_GAME_START = 32771;
inline constexpr win::UINT ID_GAME_STOP = 32772;
inline constexpr win::UINT ID_GAME_PAUSE = 32773;
inline constexpr win::UINT ID_SET_SPEED = 32774;
inline constexpr win::UINT ID_SET_KEYS = 32782;
inline constexpr win::UINT ID_SET_COLOR = 32783;
inline constexpr win::UINT ID_HELP_DEVNOTES = 32786;
inline constexpr win::UINT ID_HELP_USAGE = 32787;
inline constexpr win::UINT ID_SET_SOUND = 32788;
inline constexpr win::UINT ID_GAME_SCORES = 32789;
inline constexpr win::UINT ID_GAME_DEMO = 32790;
// The pace of the computer's game: the submenu (for its prompt) and its three choices.
inline constexpr win::UINT ID_DEMO_PACE = 32800;
inline constexpr win::UINT ID_DEMO_PACE_SLOW = 32801;
inline constexpr win::UINT ID_DEMO_PACE_NORMAL = 32802;
inline constexpr win::UINT ID_DEMO_PACE_FAST = 32803;
inline constexpr win::UINT ID_GAME_HINT = 32799;
// The zoom of the board: the submenu of the View menu (for its prompt) and its choices.
inline constexpr win::UINT ID_VIEW_ZOOM = 32804;
inline constexpr win::UINT ID_VIEW_ZOOM_100 = 32805;
inline constexpr win::UINT ID_VIEW_ZOOM_150 = 32806;
inline constexpr win::UINT ID_VIEW_ZOOM_200 = 32807;
inline constexpr win::UINT ID_VIEW_ZOOM_FIT = 32808;

// Standard commands.
inline constexpr win::UINT ID_APP_ABOUT = 57664;
inline constexpr win::UINT ID_APP_EXIT = 57665;
inline constexpr win::UINT ID_NEXT_PANE = 57680;
inline constexpr win::UINT ID_PREV_PANE = 57681;

// The bars; the View menu's two commands carry the ids of the bars they show and hide.
inline constexpr win::UINT AFX_IDW_TOOLBAR = 59392;
inline constexpr win::UINT AFX_IDW_STATUS_BAR = 59393;
inline constexpr win::UINT ID_VIEW_TOOLBAR = AFX_IDW_TOOLBAR;
inline constexpr win::UINT ID_VIEW_STATUS_BAR = AFX_IDW_STATUS_BAR;

// Status bar panes.
inline constexpr win::UINT ID_SEPARATOR = 0;
inline constexpr win::UINT ID_INDICATOR_EXT = 59136;
inline constexpr win::UINT ID_INDICATOR_CAPS = 59137;
inline constexpr win::UINT ID_INDICATOR_NUM = 59138;
inline constexpr win::UINT ID_INDICATOR_SCRL = 59139;
inline constexpr win::UINT ID_INDICATOR_OVR = 59140;
inline constexpr win::UINT ID_INDICATOR_REC = 59141;

// Strings.
inline constexpr win::UINT AFX_IDS_APP_TITLE = 57344;
inline constexpr win::UINT AFX_IDS_IDLEMESSAGE = 57345;
inline constexpr win::UINT AFX_IDS_UNTITLED = 61443;
// What a help command says when it cannot show its document.
inline constexpr win::UINT IDS_HELP_NOT_FOUND = 33000;
inline constexpr win::UINT IDS_HELP_CANNOT_OPEN = 33001;
