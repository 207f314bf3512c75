#pragma once

#include "net/NetCommands.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/Messages.h"

// Command ids of the game: the document's commands, the commands that cross
// classes, and the main window's layout buttons (ids 2000-2100 are the
// buttons of the layout "BUTTONS"; their names are their pictures').

// The document's commands.
constexpr UINT ID_LOAD_BOARD = 1024;
constexpr UINT ID_SAVE_BOARD = 1025;
constexpr UINT ID_LOAD_GAME = 1026;
constexpr UINT ID_SAVE_GAME = 1027;
constexpr UINT ID_DOC_EXIT = 1028;
constexpr UINT ID_TAKE_BACK = 1030;
constexpr UINT ID_FORWARD = 1031;
constexpr UINT ID_HINT = 1032;
constexpr UINT ID_ROTATE = 1034;
constexpr UINT ID_SHOW_MOVES = 1035;
constexpr UINT ID_NEW = 1036;
constexpr UINT ID_RESUME_CLOCK = 1038;
constexpr UINT ID_RESET_CLOCK = 1039;
constexpr UINT ID_COMPUTER_PLAYS_SIDE = 1042;
constexpr UINT ID_USER_MOVE = 1043;
constexpr UINT ID_THINK_WHEN_IDLE = 1044;
constexpr UINT ID_NO_COMMAND = 1046;      // the pending command when none is pending
constexpr UINT ID_LOSE_ON_TIME = 1047;
constexpr UINT ID_LOAD_BOARD_FILE = 1048; // stored as pending by the board-file loader; no handler
constexpr UINT ID_SAVE_BOARD_FILE = 1049;
constexpr UINT ID_SEND_MESSAGE = 1050;
constexpr UINT ID_GIVE_UP = 1051;
constexpr UINT ID_REMIND = 1052;
constexpr UINT ID_POSITION_EDITOR = 1053;
// ID_CONNECTION_BROKEN (1013) and the network dialogs' results: net/NetCommands.h.

// Layout buttons of the main window, and the commands of the same range.
constexpr UINT ID_EXIT = 2000;            // EXIT
constexpr UINT ID_SHOW_HINT = 2004;       // SHOW_HINT
constexpr UINT ID_HISTORY = 2006;
constexpr UINT ID_LOAD_GAME_BUTTON = 2008; // LOAD_GAME
constexpr UINT ID_NEW_GAME = 2010;        // NEW_GAME
constexpr UINT ID_SAVE_GAME_BUTTON = 2012; // SAVE_GAME
constexpr UINT ID_NET_OPTIONS = 2014;
constexpr UINT ID_BOARD_STATUS = 2015;    // taken by the board view; does nothing
constexpr UINT ID_ROTATE_BOARD = 2029;    // ROTATE_BOARD
constexpr UINT ID_HELP = 2031;
constexpr UINT ID_ACCEPT_HINT = 2040;     // ACCEPT
constexpr UINT ID_ANOTHER_HINT = 2041;    // ANOTHER
constexpr UINT ID_SEARCH_LIMITS = 2042;   // SEARCH
constexpr UINT ID_NETWORK = 2043;
constexpr UINT ID_CREDITS = 2044;
constexpr UINT ID_GO = 2045;              // the engine moves
constexpr UINT ID_UNDO_MOVE = 2046;       // UNDO_MOVE
constexpr UINT ID_REDO_MOVE = 2047;       // REDO_MOVE
constexpr UINT ID_CHANGE_SIDE = 2048;
constexpr UINT ID_2D_3D_VIEW = 2050;      // 2D_3D_VIEW
constexpr UINT ID_PREFERENCES = 2051;     // PREFERENCES
constexpr UINT ID_PAUSE = 2052;           // PAUSE
constexpr UINT ID_SOUND_FX = 2053;        // SOUND_FX
constexpr UINT ID_SKINS = 2054;           // SKINS
constexpr UINT ID_HIGHLIGHT = 2055;       // HILIGHT
constexpr UINT ID_RULES = 2056;
constexpr UINT ID_FACE_VIDEO = 2057;
constexpr UINT ID_SERVER = 2058;
constexpr UINT ID_VISUAL_FX = 2060;       // VISUAL_FX
constexpr UINT ID_PROBLEMS = 2080;
constexpr UINT ID_WEBSITE = 2100;         // QTR

// An incoming network offer, posted to the board view.
constexpr UINT WM_NETOFFER = WM_USER + 29;

// Control ids of the main window's views.
constexpr UINT IDC_BOARD_VIEW = 100;
constexpr UINT IDC_CLOCK_VIEW = 101;
constexpr UINT IDC_LOG_VIEW = 102;
constexpr UINT IDC_FIGURES_VIEW = 105;
constexpr UINT IDC_BLINK_VIEW = 105;
constexpr UINT IDC_PLAYER_INFO = 120;
constexpr UINT IDC_SPLASH = 200;

// GameMode and PlayerKind.
constexpr int GAME_MODE_ENGINE = 0;
constexpr int GAME_MODE_TWO_PLAYERS = 1;
constexpr int GAME_MODE_NETWORK = 2;
constexpr int PLAYER_ENGINE = 0;
constexpr int PLAYER_LOCAL = 1;
constexpr int PLAYER_NETWORK = 2;
