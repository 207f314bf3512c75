"""Layout lines and the pictures they need. Each element writes its own line
of the layout text and names the pictures it uses with how to draw them."""


class Element:
    pictures = ()

    def line(self):
        raise NotImplementedError


class Raw(Element):
    """A line written as it stands (comments, the server's caption)."""

    def __init__(self, text):
        self.text = text

    def line(self):
        return self.text


class Button(Element):
    """`jbut` or `jbutd`: NAME is the pressed or checked picture, NAME_ the
    resting one, NAMED the marked one; `look` says how they are drawn.
    `sep` separates the words (the new-game layout uses tabs)."""

    def __init__(self, name, id, x, y, look, w, h, kind=None, marked=False, sep=' ', **opts):
        self.name, self.id, self.x, self.y = name, id, x, y
        self.look, self.w, self.h, self.kind, self.marked, self.sep = look, w, h, kind, marked, sep
        self.opts = opts

    override = None        # the line as it stands, when it is written specially

    def line(self):
        if self.override:
            return self.override
        words = ['jbutd' if self.marked else 'jbut']
        if self.kind:
            words.append(self.kind)
        words += [self.name, str(self.id), str(self.x), str(self.y)]
        return self.sep.join(words)


class Edit(Element):
    def __init__(self, name, id, rect, text, back, readonly=0):
        self.name, self.id, self.rect, self.text, self.back, self.readonly = name, id, rect, text, back, readonly

    def line(self):
        return 'edit %s %d %d %d %d %d %d %d %d %d %d %d %d' % (
            (self.name, self.readonly, self.id) + tuple(self.rect) + tuple(self.text) + tuple(self.back))


class Static(Element):
    def __init__(self, name, rect, colour):
        self.name, self.rect, self.colour = name, rect, colour

    def line(self):
        return 'static %s %d %d %d %d %d %d %d' % ((self.name,) + tuple(self.rect) + tuple(self.colour))


class Image(Element):
    """A picture view; the picture is a label cut from the face."""

    def __init__(self, name, x, y, w, h, label, size=15):
        self.name, self.x, self.y, self.w, self.h, self.label, self.size = name, x, y, w, h, label, size

    def line(self):
        return 'image %s %d %d' % (self.name, self.x, self.y)


class View(Element):
    """A `view` line; `rect` is where the face shows a display window for it
    (None: nothing drawn), `back` its colour, `bar` a scroll groove."""

    def __init__(self, rest, rect=None, back=None, bar=None):
        self.rest, self.rect, self.back, self.bar = rest, rect, back, bar

    def line(self):
        return 'view ' + self.rest


class ListBox(Element):
    def __init__(self, rect, back, text, flagged, selected, thumb, bar, server=False):
        self.rect, self.back, self.text, self.flagged, self.selected = rect, back, text, flagged, selected
        self.thumb, self.bar, self.server = thumb, bar, server

    def line(self):
        colours = [self.back, self.text, self.selected] if self.server else \
            [self.back, self.text, self.flagged, self.selected]
        words = ['listbox'] + [str(v) for v in self.rect]
        for c in colours:
            words += [str(v) for v in c]
        words.append(self.thumb)
        words += [str(v) for v in self.bar]
        return ' '.join(words)


class Layout:
    """A layout resource: the face line, then the element lines."""

    def __init__(self, name, face, x, y, elements, program='chess', sep=' '):
        self.name, self.face, self.x, self.y, self.elements = name, face, x, y, elements
        self.program, self.sep = program, sep

    bare_face = False      # the main window's face line names the picture only
    aligned = False        # words aligned in columns with runs of blanks

    def text(self):
        if self.bare_face:
            lines = ['face ' + self.face.name]
        else:
            lines = [self.sep.join(['face', self.face.name, str(self.x), str(self.y)])]
        for e in self.elements:
            if self.aligned and isinstance(e, Button) and not e.kind:
                lines.append('jbut %-14s %5d %5d %5d' % (e.name, e.id, e.x, e.y))
            else:
                lines.append(e.line())
        return '\r\n'.join(lines) + '\r\n'
