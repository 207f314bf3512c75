#pragma once

#include "platform/res/Resources.h"

#include <sstream>
#include <string>
#include <vector>

// Reads the text resources of skin modules the way their grammar is laid
// down: word lines item by item (white space of any kind separates items,
// extra white space is harmless), and piece lines whole, up to a carriage
// return, at most MAX_LINE characters, the character after the CR skipped.
//
// Module texts are outside input: every read reports failure instead of
// leaving a value unset, and once one read fails the stream stays failed, so
// a reader checks once at the end of a group of reads.
class SkinTextStream {
public:
    // Longest piece line read whole (without its CR).
    static constexpr int MAX_LINE = 511;
    // Coordinates beyond this magnitude are refused: no picture is that large
    // and the drawing code multiplies them without overflow checks.
    static constexpr int MAX_COORDINATE = 1 << 20;

    explicit SkinTextStream(plat::ResourceBytes bytes);
    SkinTextStream(const SkinTextStream&) = delete;
    SkinTextStream& operator=(const SkinTextStream&) = delete;

    bool Word(std::string& word);
    bool Int(int& value);   // decimal, within +-MAX_COORDINATE
    bool Real(double& value); // decimal, point and exponent allowed, finite
    // The line end of a word line: the next two characters, whatever they are.
    bool SkipLineEnd();
    // Everything up to and including the next line feed (or the end of the
    // text): the rest of a word line whatever follows its last item, before
    // lines that are read whole.
    bool SkipPastLineEnd();
    // A piece line: fails for a line longer than MAX_LINE or one without a CR.
    bool Line(std::string& line);

    bool Ok() const { return !m_failed; }

    // A piece line split into its items.
    static std::vector<std::string> Items(const std::string& line);
    // Appends name to a list of picture names unless it is there already.
    static void AddName(std::vector<std::string>& names, const std::string& name);

private:
    bool Fail();

    std::istringstream m_in;
    bool m_failed = false;
};
