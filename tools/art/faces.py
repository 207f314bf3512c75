"""Faces: the backgrounds of the main window and of every dialog. A face is
drawn in two steps: the base (textures, panels, display windows) from which
the controls on it are cut, then the face itself (base plus lettering)."""

import art
from art import run, text

W, H = 800, 600


def text_left(t, x, cy, size, fill, w, h, font=art.SERIF_B, kern=0.0, shadow='#000000b0'):
    """Left-aligned lettering with its left edge at x and its middle at cy."""
    a = ['-font', font, '-pointsize', size, '-kerning', kern, '-gravity', 'West']
    if shadow:
        a += ['-fill', shadow, '-annotate', art.offset(x + 1, round(cy - h / 2) + 1), t]
    return a + ['-fill', fill, '-annotate', art.offset(x, round(cy - h / 2)), t, '-gravity', 'center']


def fleuron(cx, cy, span=40, color=art.BRASS):
    """A small tooled ornament: a diamond between two tapering rules."""
    return ['-stroke', 'none', '-fill', '#00000080',
            '-draw', 'polygon %d,%d %d,%d %d,%d %d,%d' % (cx + 1, cy - 3, cx + 5, cy + 1, cx + 1, cy + 5, cx - 3, cy + 1),
            '-fill', color,
            '-draw', 'polygon %d,%d %d,%d %d,%d %d,%d' % (cx, cy - 4, cx + 4, cy, cx, cy + 4, cx - 4, cy),
            '-draw', 'polygon %d,%d %d,%d %d,%d' % (cx - 7, cy, cx - span, cy - 1, cx - span, cy + 1),
            '-draw', 'polygon %d,%d %d,%d %d,%d' % (cx + 7, cy, cx + span, cy - 1, cx + span, cy + 1)]


def band(path, w, h, seed):
    """A walnut band with a brass edge below it."""
    art.wood(path, w, h, seed)


class Face:
    """One face picture. `deco` are drawing arguments for the base, `labels`
    for the lettering that goes on top of it."""

    def __init__(self, name, w, h, program='chess', seed=1):
        self.name, self.w, self.h, self.program, self.seed = name, w, h, program, seed
        self.deco, self.labels = [], []
        self.kind = 'popup'
        self.title = None
        self.fields = []
        self.inlay = None

    def base_path(self):
        return '.work/face_%s_base.png' % self.name.lower()

    def face_path(self):
        return '.work/face_%s.png' % self.name.lower()

    def fields_path(self):
        return '.work/face_%s_fields.png' % self.name.lower()

    def label(self, t, cx, cy, size=15, fill=art.GOLD, font=art.SERIF_B, kern=0.0):
        self.labels += text(t, cx, cy, size, fill, font, self.w, self.h, kern)

    def label_left(self, t, x, cy, size=15, fill=art.GOLD, font=art.SERIF_B, kern=0.0):
        self.labels += text_left(t, x, cy, size, fill, self.w, self.h, font, kern)

    def build(self):
        w, h = self.w, self.h
        tex = '.work/tex_%s.png' % self.name.lower()
        grain, relief = {'screen': (2.0, 0.4), 'main': (1.3, 0.8)}.get(self.kind, (1.6, 0.6))
        art.leather(tex, w, h, 100 + self.seed, grain=grain, relief=relief)
        a = [tex]
        if self.kind == 'main':
            wood = '.work/wood_%s.png' % self.name.lower()
            art.wood(wood, w, 26, 200 + self.seed)
            a += [wood, '-geometry', '+0+0', '-composite'] + art.rule(0, 26, w - 1, art.BRASS)
        elif self.kind == 'server':
            wood = '.work/wood_%s.png' % self.name.lower()
            art.wood(wood, w, 20, 200 + self.seed)
            a += [wood, '-geometry', '+0+0', '-composite'] + art.rule(0, 20, w - 1, art.BRASS)
            a += art.frame(3, 23, w - 4, h - 4)
        elif self.kind == 'panel':
            a += ['-fill', 'none', '-stroke', '#000000', '-draw', 'rectangle 0,0 %d,%d' % (w - 1, h - 1),
                  '-stroke', 'none'] + art.frame(2, 2, w - 3, h - 3)
        elif self.kind == 'screen':
            wood = '.work/wood_%s.png' % self.name.lower()
            art.wood(wood, w, 46, 200 + self.seed)
            a += [wood, '-geometry', '+0+0', '-composite']
            a += art.rule(0, 46, w - 1, art.BRASS) + art.frame(12, 58, w - 13, h - 13)
            a += art.frame(16, 62, w - 17, h - 17, '#7a5a2a')
            if self.inlay:
                x0, y0, x1, y1 = self.inlay
                a += ['-fill', '#0a050370', '-draw', 'roundrectangle %d,%d %d,%d 8,8' % (x0, y0, x1, y1)]
                a += ['-fill', 'none', '-stroke', '#00000090', '-draw', 'roundrectangle %d,%d %d,%d 8,8' % (x0 + 1, y0 + 1, x1 + 1, y1 + 1),
                      '-stroke', art.BRASS, '-draw', 'roundrectangle %d,%d %d,%d 8,8' % (x0, y0, x1, y1),
                      '-stroke', '#7a5a2a', '-draw', 'roundrectangle %d,%d %d,%d 6,6' % (x0 + 4, y0 + 4, x1 - 4, y1 - 4),
                      '-stroke', 'none']
        else:
            wood = '.work/wood_%s.png' % self.name.lower()
            art.wood(wood, w, h, 200 + self.seed)
            inner = '.work/in_%s.png' % self.name.lower()
            run(tex, '-crop', '%dx%d+7+7' % (w - 14, h - 14), '+repage', inner)
            a = [wood, inner, '-geometry', '+7+7', '-composite',
                 '-fill', 'none', '-strokewidth', 1,
                 '-stroke', '#ffd9a040', '-draw', 'line 0,0 %d,0' % (w - 1), '-draw', 'line 0,0 0,%d' % (h - 1),
                 '-stroke', '#00000090', '-draw', 'line 0,%d %d,%d' % (h - 1, w - 1, h - 1),
                 '-draw', 'line %d,0 %d,%d' % (w - 1, w - 1, h - 1),
                 '-stroke', '#000000a0', '-draw', 'rectangle 6,6 %d,%d' % (w - 7, h - 7), '-stroke', 'none']
            a += art.frame(11, 11, w - 12, h - 12)
        a += self.deco
        run(*a, '-depth', '8', self.base_path())
        if self.fields:
            run(self.base_path(), *self.fields, '-depth', '8', self.fields_path())
        lab = []
        if self.title:
            if self.kind == 'screen':
                lab += text(self.title, w / 2, 24, 26, art.GOLD, art.TITLE, w, h, 2.0, light=None)
                half = len(self.title) * 10 + 30
                lab += fleuron(w / 2 - half - 40, 24, 40) + fleuron(w / 2 + half + 40, 24, 40)
            else:
                lab += text(self.title, w / 2, 30, 20, art.GOLD, art.TITLE, w, h, 1.5)
                lab += art.rule(w // 2 - 90, 44, w // 2 + 90, art.BRASS)
        run(self.base_path(), *lab, *self.labels, '-depth', '8', self.face_path())
