#pragma once

// The move list's scrolling: a thumb moved over a track between 0 and its
// maximum (the track's height less the thumb's) picks the first visible
// entry in proportion, over the entries that do not fit. Plain arithmetic;
// the view draws and moves it.
class CLogScroll {
public:
    // The list's first line starts this far down, so that many pixels fewer
    // hold lines.
    static constexpr int TOP_MARGIN = 5;

    // Lines of lineHeight pixels that fit a view clientHeight pixels high.
    static int VisibleLines(int clientHeight, int lineHeight);

    // Thumb at the top, first entry first.
    void Reset(int thumbMaximum);
    // The scroll range and the first visible entry for count entries of
    // which visibleLines fit: range = count - visibleLines and the first
    // visible entry range * position / maximum; when everything fits the
    // range is 1 and the first entry is shown first.
    void UpdateRange(int count, int visibleLines);
    // Moves the thumb to position, kept within 0 ... maximum; answers how
    // far it moved (0: it stayed, and nothing changed).
    int MoveThumb(int position, int count, int visibleLines);
    // Sets the position alone (kept within 0 ... maximum).
    void SetThumbPosition(int position);
    // The thumb at the bottom: the last entries show.
    int ScrollToEnd(int count, int visibleLines);

    int GetFirstVisible() const { return m_firstVisible; }
    int GetThumbPosition() const { return m_thumbPosition; }
    int GetThumbMaximum() const { return m_thumbMaximum; }
    int GetThumbMinimum() const { return 0; }
    int GetScrollRange() const { return m_scrollRange; }

private:
    int m_firstVisible = 0;
    int m_thumbPosition = 0;
    int m_thumbMaximum = 0;
    int m_scrollRange = 1;
};
