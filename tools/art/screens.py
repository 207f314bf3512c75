"""Every face and layout of both programs, with the coordinates and colours
of our artwork. The kinds, names and ids of the lines are the programs'."""

import art
import widgets
from art import hexrgb, EDIT_TEXT, EDIT_BACK, LIST_FLAG, LIST_SELECT, CAPTION
from elements import Raw, Button, Edit, Static, Image, View, ListBox, Layout
from faces import Face, fleuron

LAYOUTS = []
FACES = []
TEXTURES = []      # pictures the faces use, drawn before the faces


def face(name, w, h, kind='popup', title=None, seed=1, program='chess'):
    f = Face(name, w, h, program, seed)
    f.kind, f.title = kind, title
    FACES.append(f)
    return f


def layout(name, f, x, y, elements, program='chess', sep=' '):
    lay = Layout(name, f, x, y, elements, program, sep)
    lay.program = program
    LAYOUTS.append(lay)
    for e in elements:
        decorate(f, e)
    return lay


def decorate(f, e):
    """Draws the display windows that edits, lists and views need on the face."""
    if isinstance(e, Edit) and not getattr(e, 'bare', False):
        l, t, r, b = e.rect
        d = f.fields if getattr(e, 'paged', False) else f.deco
        d += art.recess(l, t, r, b, hexrgb(e.back))
    elif isinstance(e, ListBox):
        f.deco += art.recess(*e.rect, fill=hexrgb(e.back)) + art.recess(*e.bar, fill='#140c07')
    elif isinstance(e, View) and e.rect:
        f.deco += art.recess(*e.rect, fill=hexrgb(e.back) if e.back else art.INK)
        if e.bar:
            f.deco += art.recess(*e.bar, fill='#140c07')


def plate(name, id, x, y, label, w=130, h=34, size=15, **kw):
    return Button(name, id, x, y, 'plate', w, h, label=label, size=size, **kw)


def paged_edit(name, id, rect):
    """An edit that only some pages of a dialog hold: its window frame is
    not on the face but in four thin pictures of the page."""
    e = Edit(name, id, rect, EDIT_TEXT, EDIT_BACK)
    e.paged = True
    return e


def edit_frame(prefix, rect, d=2):
    l, t, r, b = rect
    return [Image(prefix + 'T', l - d, t - d, r - l + 2 * d, d, None),
            Image(prefix + 'B', l - d, b, r - l + 2 * d, d, None),
            Image(prefix + 'L', l - d, t, d, b - t, None),
            Image(prefix + 'R', r, t, d, b - t, None)]


# ---------------------------------------------------------------- main window
MAIN = face('FACE2D', 800, 600, 'main', seed=1)
BOARD = (148, 35, 668, 555)     # the default skin's 520 x 520 board pictures


def main_face():
    f = MAIN
    bx0, by0, bx1, by1 = BOARD
    f.deco += ['(', '.work/wood_frame.png', ')', '-geometry', '+%d+%d' % (bx0 - 9, by0 - 8), '-composite']
    f.deco += ['-stroke', 'none', '-fill', '#00000080',
               '-draw', 'rectangle %d,%d %d,%d' % (bx0 - 9, by1 + 7, bx1 + 8, by1 + 8),
               '-draw', 'rectangle %d,%d %d,%d' % (bx1 + 7, by0 - 8, bx1 + 8, by1 + 8),
               '-fill', '#ffd9a030',
               '-draw', 'rectangle %d,%d %d,%d' % (bx0 - 9, by0 - 8, bx1 + 8, by0 - 8),
               '-draw', 'rectangle %d,%d %d,%d' % (bx0 - 9, by0 - 8, bx0 - 9, by1 + 8)]
    f.deco += art.frame(bx0 - 4, by0 - 4, bx1 + 3, by1 + 3) + art.recess(bx0, by0, bx1, by1, '#100a06', 3)
    # side panels
    f.deco += art.frame(4, 33, 133, 557) + art.frame(681, 33, 795, 557)
    # the thinking lamp plate under the turn animation
    f.deco += art.recess(8, 47, 132, 91, '#1a100a', 2)
    f.deco += art.recess(46, 114, 114, 131) + art.recess(46, 154, 114, 171)
    f.deco += art.frame(22, 190, 127, 236)
    f.deco += art.recess(48, 244, 122, 264)
    # the move list and the captured pieces show pieces of both colours: a lighter ground
    f.deco += art.recess(680, 192, 790, 346, '#3a281b', 2)
    f.deco += art.recess(52, 570, 394, 588, '#3a281b') + art.recess(400, 570, 774, 588, '#3a281b')
    f.labels += art.text('TARSELLON', 408, 14, 17, art.GOLD, art.TITLE, 800, 600, 6.0)
    f.labels += fleuron(408 - 150, 14, 40) + fleuron(408 + 150, 14, 40)
    f.label('WHITE', 80, 105, 10, art.GOLD, kern=2.5)
    f.label('BLACK', 80, 145, 10, art.GOLD, kern=2.5)
    f.label('TO MOVE', 75, 184, 9, art.GOLD_DIM, kern=2.0)
    f.label_left('MOVE', 12, 254, 9, art.GOLD_DIM, kern=0.5)
    f.labels += fleuron(74, 311, 40)
    f.label('BOARD', 74, 339, 10, art.GOLD, kern=2.5)
    f.label('OPTIONS', 74, 425, 10, art.GOLD, kern=2.5)
    f.labels += fleuron(74, 551, 40)
    f.label('GAME', 738, 72, 10, art.GOLD, kern=2.5)
    f.label('MOVES', 738, 180, 10, art.GOLD, kern=2.5)
    f.label('HINTS', 738, 394, 10, art.GOLD, kern=2.5)
    f.labels += fleuron(738, 470, 34) + fleuron(738, 160, 34) + fleuron(738, 48, 34)
    f.labels += fleuron(26, 579, 16) + fleuron(787, 579, 8)
    f.labels += art.text(THINK, 70, 63, 10, '#6b5232', art.SERIF_B, 800, 600, 2.5)
    for cx, cy in LAMPS:
        f.labels += lamp(cx, cy, False)


THINK = 'THINKING'
LAMPS = [(50, 79), (70, 79), (90, 79)]


def lamp(cx, cy, lit):
    if lit:
        return ['-stroke', 'none', '-fill', '#ffb43c', '-draw', 'circle %d,%d %d,%d' % (cx, cy, cx + 3, cy),
                '-fill', '#fff6d8', '-draw', 'circle %d,%d %d,%d' % (cx, cy, cx + 1, cy)]
    return ['-stroke', 'none', '-fill', '#3a2512', '-draw', 'circle %d,%d %d,%d' % (cx, cy, cx + 3, cy)]


def menu(name, id, x, y, label, w, h=16):
    return Button(name, id, x, y, 'menu', w, h, label=label)


R, L = 100, 112      # widths of the right and left column items
MAIN_LAYOUT = layout('BUTTONS', MAIN, 0, 0, [
    menu('NEW_GAME', 2010, 687, 85, 'NEW GAME', R),
    menu('LOAD_GAME', 2008, 687, 101, 'LOAD', R),
    menu('SAVE_GAME', 2012, 687, 117, 'SAVE', R),
    menu('EXIT', 2000, 687, 133, 'EXIT', R),
    Button('UNDO_MOVE', 2046, 687, 358, 'arrow', 52, 22, label='UNDO', left=True),
    Button('REDO_MOVE', 2047, 742, 358, 'arrow', 52, 22, label='REDO', left=False),
    menu('HILIGHT', 2055, 18, 473, 'HIGHLIGHTS', L),
    menu('SHOW_HINT', 2004, 687, 405, 'SHOW HINT', R),
    menu('ACCEPT', 2040, 687, 405, 'ACCEPT HINT', R),
    menu('ANOTHER', 2041, 687, 421, 'ANOTHER HINT', R),
    menu('PREFERENCES', 2051, 18, 436, 'PREFERENCES', L),
    menu('SEARCH', 2042, 18, 452, 'SEARCH LIMITS', L),
    menu('SOUND_FX', 2053, 18, 496, 'SOUND', L),
    menu('VISUAL_FX', 2060, 18, 512, 'VISUAL EFFECTS', L),
    menu('2D_3D_VIEW', 2050, 18, 350, '2D / 3D VIEW', L),
    menu('SKINS', 2054, 18, 528, 'SKINS', L),
    menu('ROTATE_BOARD', 2029, 18, 366, 'ROTATE BOARD', L),
    menu('PAUSE', 2052, 18, 281, 'PAUSE', L),
    Button('QTR', 2100, 687, 494, 'emblem', 100, 56, label='WEBSITE'),
    Raw('display 148 35 1 board'),
    Raw('log 680 192 790 346 digits'),
    Raw('clock 46 114 114 131 46 154 114 171 digits'),
    Raw('figs 52 570 394 588 400 570 774 588'),
    Raw('blink anim'),
    Raw('info 48 244 122 264 digits'),
    Raw('//jbut SERVER          2058       44  401'),
    Raw('//jbut NETWORK         2014       44  270'),
])
MAIN_LAYOUT.bare_face = True
MAIN_LAYOUT.aligned = True


# ---------------------------------------------------------------- small boxes
def ok_cancel(ok, ok_id, cancel, cancel_id, w, y, ok_label='OK', cancel_label='CANCEL', bw=130):
    gap = 30
    x0 = (w - 2 * bw - gap) // 2
    return [plate(ok, ok_id, x0, y, ok_label, bw), plate(cancel, cancel_id, x0 + bw + gap, y, cancel_label, bw)]


f = face('EXITDLG', 340, 160, title='Leave the Game', seed=2)
f.label('Do you really want to stop playing?', 170, 72, 15, art.GOLD_DIM, art.SERIF_I)
layout('EXIT', f, 238, 215, ok_cancel('OK_EXIT', 2000, 'CANCEL_EXIT', 2001, 340, 104, 'EXIT', 'STAY'))

f = face('message', 400, 60, seed=3)
layout('MESSAGE', f, 208, 265, [Static('msg', (16, 14, 384, 46), CAPTION)])

# new game: a pair of kings on the left, the choices on the right
f = face('NEWGAME', 640, 410, title='New Game', seed=4)
f.deco += art.frame(34, 70, 360, 380, '#7a5a2a')
f.labels += widgets.piece_args('K', False, 150, 220, 200, 640, 410) + widgets.piece_args('K', True, 250, 232, 200, 640, 410)
f.label('Choose how to play', 197, 360, 14, art.GOLD_DIM, art.SERIF_I)
layout('NEW_GAME', f, 80, 95, [
    plate('BLACK', 2000, 408, 202, 'PLAY BLACK', 200, 36),
    plate('WHITE', 2001, 408, 158, 'PLAY WHITE', 200, 36),
    plate('NEW_CANCEL', 2002, 408, 348, 'CANCEL', 200, 36),
    plate('NEWNETWORK', 2003, 408, 290, 'NETWORK GAME', 200, 36),
    plate('2PLAYER', 2004, 408, 246, 'TWO PLAYERS', 200, 36),
], sep='\t')

# promotion
f = face('PROMOTETO', 300, 176, title='Promote to', seed=5)
for color, prefix, lay in ((True, 'W', 'PROMOTEW'), (False, 'B', 'PROMOTEB')):
    tiles = [Button('%s%d' % (prefix, i + 1), 2001 + i, 26 + 64 * i, 56, 'piece', 56, 56, kind='radio',
                    piece=p, white=color) for i, p in enumerate('QRNB')]
    layout(lay, f, 250, 200, tiles + [plate('PROMOTE_OK', 2005, 95, 124, 'OK', 110, 32)])

# search presets
f = face('FPRESETS', 360, 330, title='Presets', seed=6)
layout('AIPRESETS', f, 228, 125, [
    plate('EASY', 2000, 50, 62, 'BEGINNER \u2013 1 PLY', 260, 34, 13),
    plate('MID', 2001, 50, 104, 'CLUB \u2013 3 PLIES', 260, 34, 13),
    plate('HD', 2002, 50, 146, 'EXPERT \u2013 100 S A MOVE', 260, 34, 13),
    plate('GM', 2003, 50, 188, 'MASTER \u2013 100 MIN GAME', 260, 34, 13),
    plate('AICANCEL', 2004, 100, 262, 'CANCEL', 160, 34),
])


# ---------------------------------------------------------------- settings screens
def checks(f, items, x=236, y0=150, dy=50):
    """Check boxes with their meaning written on the face beside them."""
    out = []
    for i, (name, id, label) in enumerate(items):
        y = y0 + dy * i
        out.append(Button(name, id, x, y, 'box', 22, 22, kind='check'))
        f.label_left(label, x + 36, y + 11, 17, art.GOLD)
    return out


def screen(name, title, seed, subtitle=None, inlay=(150, 118, 650, 460)):
    f = face(name, 800, 600, 'screen', title, seed)
    f.inlay = inlay
    if subtitle:
        f.label(subtitle, 400, 92, 15, art.GOLD_DIM, art.SERIF_I)
    return f


OKC = lambda: ok_cancel('PREF_OK', 2008, 'PREF_CANCEL', 2009, 800, 500)

f = screen('PREFERENCES1', 'Preferences', 10, 'How the computer plays')
layout('PREFERENCES', f, 0, 0, checks(f, [
    ('CHECK_BOX_1', 2007, 'Show the computer\u2019s move before it is made'),
    ('CHECK_BOX_2', 2003, 'The computer may resign a lost game'),
    ('CHECK_BOX_3', 2004, 'Play from the opening book'),
    ('CHECK_BOX_4', 2005, 'Think while you think'),
    ('CHECK_BOX_5', 2006, 'Vary the computer\u2019s moves'),
]) + OKC())

f = screen('soundfx', 'Sound', 11, 'Sound effects and background music')
f.label_left('Music folder', 236, 283, 17, art.GOLD)
layout('SOUNDFX', f, 0, 0, checks(f, [
    ('CHECK_BOX_1', 2007, 'A sound after every move'),
    ('CHECK_BOX_3', 2004, 'Background music'),
], y0=160, dy=56) + [
    Edit('FOLDER', 2007, (236, 302, 500, 324), EDIT_TEXT, EDIT_BACK),
    plate('PATH', 2005, 516, 297, 'BROWSE\u2026', 110, 32, 13),
] + OKC())

f = screen('VISUALFX', 'Visual Effects', 12, 'How the board is drawn')
layout('VISUALFX', f, 0, 0, checks(f, [
    ('CHECK_BOX_1', 2001, 'Shadows under the pieces'),
    ('CHECK_BOX_2', 2002, 'Reflections in the board'),
    ('CHECK_BOX_3', 2003, 'Smooth scaling of the pieces'),
    ('CHECK_BOX_4', 2004, 'Mark the computer\u2019s move'),
], y0=160, dy=56) + OKC())

f = screen('highlight', 'Highlights', 13, 'Which squares the board marks')
layout('HIGHLIGHT', f, 0, 0, checks(f, [
    ('CHECK_BOX_1', 2001, 'The picked piece and the square under it'),
    ('CHECK_BOX_2', 2002, 'Every square the picked piece may go to'),
    ('CHECK_BOX_3', 2004, 'The hint move'),
    ('CHECK_BOX_4', 2005, 'Let the marks fade away'),
], y0=160, dy=56) + OKC())

# search limits: one face, four pages
f = screen('FSEARCH', 'Search Limits', 14, 'How long the computer thinks')
RADIOS = [('RADIO_BUTT_1', 2000, 'Fixed depth'), ('RADIO_BUTT_2', 2001, 'Time per move'),
          ('RADIO_BUTT_3', 2002, 'Time for the game'), ('RADIO_BUTT_4', 2003, 'Moves in a time')]
PLY = (430, 330, 500, 352)
MIN = (430, 364, 500, 386)
f.fields += art.recess(*PLY) + art.recess(*MIN)
PAGE_LABEL = {1: ('S_PLIES', 'Depth in plies'), 2: ('S_SECONDS', 'Seconds per move'),
              3: ('S_MINUTES', 'Minutes for the game'), 4: ('S_MOVES', 'Moves')}
for page in range(1, 5):
    els = [Button(n, i, 250, 150 + 40 * k, 'radio', 300, 30, kind='radio', label=t)
           for k, (n, i, t) in enumerate(RADIOS[:4 if page == 4 else 3])]
    lab, text_ = PAGE_LABEL[page]
    els += [Image(lab, 250, 330, 170, 22, text_)] + edit_frame('S_PLYF', PLY) + [paged_edit('PLY', 2020, PLY)]
    if page == 4:
        els += [Image('S_INMIN', 250, 364, 170, 22, 'in minutes')] + edit_frame('S_MINF', MIN)
        els += [paged_edit('MINUTES', 2021, MIN), plate('SECONDARY', 2004, 520, 346, 'THEN\u2026', 70, 28, 12)]
    els += [plate('PRESETS', 2010, 335, 420, 'PRESETS\u2026', 130, 34)]
    els += ok_cancel('SOK', 2005, 'SCANCEL', 2006, 800, 500)
    layout('SEARCH%d' % page, f, 0, 0, els)

f = face('FSECOND', 440, 300, title='After the First Period', seed=15)
SPLY = (250, 190, 320, 212)
SMIN = (250, 222, 320, 244)
f.fields += art.recess(*SPLY) + art.recess(*SMIN)
RADIOS2 = [('RADIO_BUTT2_1', 2000, 'No further limit'), ('RADIO_BUTT2_2', 2001, 'Time for the rest'),
           ('RADIO_BUTT2_3', 2002, 'Moves in a time')]
SEC_LABEL = {2: ('S2_MINUTES', 'Minutes'), 3: ('S2_MOVES', 'Moves')}
for page in range(1, 4):
    els = [Button(n, i, 90, 62 + 36 * k, 'radio', 260, 28, kind='radio', label=t, size=14)
           for k, (n, i, t) in enumerate(RADIOS2)]
    if page >= 2:
        lab, text_ = SEC_LABEL[page]
        els += [Image(lab, 90, 190, 150, 22, text_)] + edit_frame('S2_PLYF', SPLY) + [paged_edit('PLY', 2020, SPLY)]
    if page == 3:
        els += [Image('S2_INMIN', 90, 222, 150, 22, 'in minutes')] + edit_frame('S2_MINF', SMIN)
        els += [paged_edit('MINUTES', 2021, SMIN)]
    els += ok_cancel('SECONDARY_OK', 2003, 'SECONDARY_CANCEL', 2004, 440, 252, bw=120)
    layout('SECONDARY%d' % page, f, 180, 140, els)

# skins
f = screen('SKIN_DLG', 'Skins', 16, 'Choose a part, then step through the skins', (90, 118, 720, 360))
layout('SKINS', f, 0, 0, [
    Button('BOARD', 2000, 120, 150, 'radio', 180, 30, kind='radio', label='Board'),
    Button('2DPIECES', 2001, 120, 190, 'radio', 180, 30, kind='radio', label='Flat pieces'),
    Button('3DPIECES', 2002, 120, 230, 'radio', 180, 30, kind='radio', label='Carved pieces'),
    plate('DOWN', 2004, 373, 300, '\u2039 PREVIOUS', 130, 34),
    plate('UP', 2003, 527, 300, 'NEXT \u203a', 130, 34),
    plate('SKINOK', 2005, 255, 500, 'OK'),
    plate('SKINCANCEL', 2006, 415, 500, 'CANCEL'),
    View('333 148 696 269', (333, 148, 696, 269), (20, 38, 48)),
])

# ---------------------------------------------------------------- board slots
ROMAN = ['I', 'II', 'III', 'IV', 'V', 'VI']


def slots(name, title, hint, seed, save):
    f = screen(name, title, seed, hint, (190, 116, 610, 406))
    els = [plate('load_cancel', 2007, 335, 470, 'CLOSE', 130, 34),
           plate('GAME_POSITION', 2008, 300, 524, 'POSITION EDITOR', 200, 34, 14)]
    for i in range(6):
        y = 136 + 44 * i
        els.append(Edit('EDIT%d' % (i + 1), 2001 + i, (280, y, 580, y + 22), EDIT_TEXT, EDIT_BACK))
        f.label(ROMAN[i], 245, y + 11, 17, art.GOLD, art.TITLE)
    if save:
        els.append(Image('SAVE_MSG', 290, 412, 220, 40, 'Position saved', 18))
    return f, els


f, els = slots('LOAD_DLG1', 'Load Position', 'Pick a slot and press Enter', 17, False)
layout('LOADBOARD', f, 0, 0, els)
layout('LOAD', f, 0, 0, els)
f, els = slots('SAVE_DLG1', 'Save Position', 'Type a name into a slot and press Enter', 18, True)
layout('SAVEBOARD', f, 0, 0, els)
layout('SAVE', f, 0, 0, els)

# ---------------------------------------------------------------- position editor
f = screen('GAMEPOSITION', 'Position Editor', 19, inlay=None)
EDITOR = (102, 69, 374, 345)


def editor_squares(w, h):
    art.wood('.work/editor_light.png', w, h, 61, dark='#b8915e', light='#e6cb9c')
    art.wood('.work/editor_dark.png', w, h, 62, dark='#4a2412', light='#7e4a28')
    mask = ['-size', '%dx%d' % (w, h), 'xc:white', '-fill', 'black']
    for row in range(8):
        for col in range(8):
            if (row + col) % 2:
                x0, x1 = w * col // 8, w * (col + 1) // 8
                y0, y1 = h * row // 8, h * (row + 1) // 8
                mask += ['-draw', 'rectangle %d,%d %d,%d' % (x0, y0, x1 - 1, y1 - 1)]
    art.run(*mask, '.work/editor_mask.png')
    art.run('.work/editor_dark.png', '.work/editor_light.png', '.work/editor_mask.png', '-composite',
            '.work/editor_board.png')


def editor_board(f):
    l, t, r, b = EDITOR
    f.deco += art.recess(l, t, r, b, '#000000', 4)
    # maple and walnut squares: two grains laid through a checker mask (a8 light, a1 dark)
    TEXTURES.append(lambda: editor_squares(r - l, b - t))
    f.deco += ['.work/editor_board.png', '-geometry', '+%d+%d' % (l, t), '-composite']
    for i in range(8):
        cx = l + (r - l) * (2 * i + 1) // 16
        cy = t + (b - t) * (2 * i + 1) // 16
        f.label('abcdefgh'[i], cx, b + 12, 12, art.GOLD_DIM, art.SERIF_B)
        f.label(str(8 - i), l - 12, cy, 12, art.GOLD_DIM, art.SERIF_B)


editor_board(f)
f.label_left('White', 452, 83, 15)
f.label_left('Black', 452, 127, 15)
f.label('Side to move', 640, 214, 13, art.GOLD_DIM, art.SERIF_I)
ORDER = 'KQBNRP'        # palette order: king, queen, bishop, knight, rook, pawn
XS = [728, 688, 648, 608, 568, 528]
palette = []
for colour, prefix, y, base_id in ((False, 'B', 107, 2010), (True, 'W', 63, 2020)):
    for i, p in enumerate(ORDER):
        palette.append(Button('%s%dE' % (prefix, i + 1), base_id + i, XS[i], y, 'piece', 38, 40, kind='radio',
                              marked=True, piece=p, white=colour))
ed = [
    plate('INITPOS', 2000, 277, 392, 'INITIAL', 73, 26, 11),
    plate('CURRGAME', 2001, 116, 392, 'CURRENT', 73, 26, 11),
    plate('CLEARALL', 2002, 202, 392, 'CLEAR', 73, 26, 11),
    plate('START', 2004, 536, 327, 'PLAY POSITION', 180, 40, 15),
    plate('LOAD', 2005, 275, 494, 'LOAD FILE', 90, 30, 12),
    plate('SAVE', 2006, 184, 494, 'SAVE FILE', 86, 30, 12),
    plate('CLOSE', 2030, 563, 551, 'CLOSE', 140, 32),
    plate('QUICLOAD', 2031, 101, 551, 'LOAD SLOT\u2026', 140, 32, 13),
    plate('QUICSAVE', 2032, 253, 551, 'SAVE TO SLOT\u2026', 140, 32, 13),
]
ere = Button('ERE', 2008, 609, 157, 'radio', 100, 28, kind='radio', label='Eraser', size=14)
bw = Button('BW', 2037, 581, 228, 'radio', 130, 28, kind='check', label='Black', size=14, square=True)
gp = layout('GAMEPOSITION', f, 0, 0, ed + [ere] + palette + [bw, View('102 69 374 345')])
ere.override = 'jbut  radio ERE 2008 609 157'

# ---------------------------------------------------------------- network
f = face('ERROR_MSG', 420, 176, title='Network', seed=20)
layout('NET_ERROR', f, 198, 205, [plate('NETMSG_OK', 2000, 145, 118, 'OK'),
                                   Static('msg', (20, 60, 400, 92), CAPTION)])

f = face('DNT_AGREE_MSG', 320, 170, title='Challenge', seed=21)
f.label('Your offer was declined.', 160, 80, 16, art.GOLD_DIM, art.SERIF_I)
layout('DNT_AGREE', f, 248, 210, [plate('NETMSG_OK', 2000, 95, 112, 'OK')])

f = face('NET_AGREE_MSG', 320, 170, title='Challenge', seed=22)
f.label('Your offer was accepted.', 160, 80, 16, art.GOLD_DIM, art.SERIF_I)
layout('NET_AGREE', f, 248, 210, [plate('NETMSG_OK', 2000, 95, 112, 'OK')])

f = face('NET_NEW', 420, 176, title='Challenge', seed=23)
layout('NET_NEW', f, 198, 205, [
    plate('NET_ACCEPT', 2000, 55, 118, 'ACCEPT', 140, 34),
    plate('DONT_ACCEPT', 2001, 225, 118, 'DECLINE', 140, 34),
    Static('msg', (20, 60, 400, 92), CAPTION)])

f = face('NET_IP', 460, 330, title='Play on the Network', seed=24)
f.label('Your name', 230, 72, 15)
f.label('Server address', 230, 140, 15)
layout('NET_IP', f, 178, 130, [
    Edit('NAME', 2002, (60, 86, 400, 108), EDIT_TEXT, EDIT_BACK),
    Edit('IP1', 2003, (60, 154, 400, 176), EDIT_TEXT, EDIT_BACK),
    plate('SERV_LIST', 2004, 145, 198, 'SERVER LIST\u2026', 170, 32, 13),
    plate('CONNECT', 2000, 85, 264, 'CONNECT'),
    plate('NET_CANCEL', 2001, 245, 264, 'CANCEL')])

f = face('RegisterDlg', 460, 380, title='New Player', seed=25)
f.label('Your name', 230, 72, 15)
f.label('Password', 230, 140, 15)
f.label('Password again', 230, 208, 15)
layout('REGISTERDLG', f, 178, 105, [
    Edit('NAME', 2001, (60, 86, 400, 108), EDIT_TEXT, EDIT_BACK),
    Edit('PASS1', 2002, (60, 154, 400, 176), EDIT_TEXT, EDIT_BACK),
    Edit('PASS2', 2003, (60, 222, 400, 244), EDIT_TEXT, EDIT_BACK),
    plate('NETMSG_OK', 2004, 85, 312, 'OK'),
    plate('NET_CANCEL', 2005, 245, 312, 'CANCEL')])

f = face('NETSERV', 520, 380, title='Servers', seed=26)
layout('SERVLIST', f, 148, 105, [
    ListBox((30, 60, 468, 240), EDIT_BACK, EDIT_TEXT, LIST_FLAG, LIST_SELECT, 'SCROLL_BAR', (474, 60, 490, 240)),
    plate('ADD', 2000, 45, 256, 'ADD', 130, 30, 13),
    plate('REN', 2002, 195, 256, 'RENAME', 130, 30, 13),
    plate('DEL', 2001, 345, 256, 'DELETE', 130, 30, 13),
    plate('USE', 2003, 115, 310, 'USE'),
    plate('SERVCANCEL', 2004, 275, 310, 'CANCEL')])

f = face('PLAYERS_DLG', 420, 310, title='Players', seed=27)
layout('PLAYERS_LIST', f, 198, 140, [
    ListBox((28, 60, 370, 232), EDIT_BACK, EDIT_TEXT, LIST_FLAG, LIST_SELECT, 'SCROLL_BAR', (376, 60, 392, 232)),
    plate('NETMSG_OK', 2000, 145, 252, 'OK')])

f = face('SEND_MESSAGE', 380, 150, title='Message', seed=28)
layout('SEND_MESSAGE', f, 210, 222, [
    plate('CLOSECANCEL', 2000, 200, 96, 'CLOSE', 110, 32),
    plate('SEND', 2001, 70, 96, 'SEND', 110, 32),
    plate('REPLY', 2002, 70, 96, 'REPLY', 110, 32),
    Edit('EDIT1', 2001, (20, 54, 360, 76), EDIT_TEXT, EDIT_BACK)])

# the chat window stays open beside the game, over the far edge of the board
f = face('CHATDLG', 512, 128, 'panel', seed=29)
CHAT_BACK = (22, 14, 9)
cf = (12, 32, 306, 94)
pl = (334, 32, 486, 108)
layout('CHATDLG', f, 144, 30, [
    Button('TOP20', 2000, 64, 8, 'tab', 60, 20, kind='check', label='TOP 20'),
    Button('STATISTIC', 2001, 126, 8, 'tab', 80, 20, kind='check', label='STATISTICS'),
    Button('NEWS', 2002, 208, 8, 'tab', 50, 20, kind='check', label='NEWS'),
    Button('CHAT', 2003, 12, 8, 'tab', 50, 20, kind='check', label='CHAT'),
    Button('NAME', 2004, 334, 8, 'tab', 52, 20, kind='check', label='NAME'),
    Button('RATING', 2005, 388, 8, 'tab', 60, 20, kind='check', label='RATING'),
    Button('ONE', 2006, 450, 8, 'tab', 36, 20, kind='check', label='ONE'),
    View('chatfield %d %d %d %d %d %d %d %d %d %d SLIDER_CHAT 308 32 322 94' % (cf + EDIT_TEXT + CHAT_BACK),
         cf, CHAT_BACK, (308, 32, 322, 94)),
    View('players %d %d %d %d %d %d %d %d %d %d SLIDER_CHAT 488 32 502 108 netgame sendmessage'
         % (pl + EDIT_TEXT + CHAT_BACK), pl, CHAT_BACK, (488, 32, 502, 108)),
    Edit('chatmessage', 2007, (12, 100, 306, 118), EDIT_TEXT, CHAT_BACK)])

# ---------------------------------------------------------------- server
SERVER_BACK = (22, 14, 9)
SERVER_TEXT = (240, 216, 160)
f = face('FACE', 242, 486, program='server', seed=30)
f.kind = 'server'
f.label('CHESS SERVER', 121, 10, 10, art.GOLD, art.SERIF_B, 2.0)
f.deco += art.recess(11, 29, 210, 438, hexrgb(SERVER_BACK)) + art.recess(215, 29, 230, 438, '#140c07')


def sbutton(name, id, x, w, label):
    return Button(name, id, x, 454, 'server', w, 22, label=label, size=10)


layout('SERV', f, 0, 0, [
    Raw('caption 0 0 230 17'),
    sbutton('SERVIP', 2000, 12, 74, 'TEST'),
    sbutton('HISTORY', 2001, 89, 61, 'PLAYERS'),
    sbutton('MIN', 2002, 153, 37, 'HIDE'),
    sbutton('EXIT', 2003, 193, 37, 'EXIT'),
    Raw('view 11 29 210 438 %d %d %d %d %d %d scroll 215 29 230 438' % (SERVER_BACK + SERVER_TEXT)),
], program='server')
