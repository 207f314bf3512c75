// The layouts and pictures the programs carry: every layout holds the lines
// its dialog relies on, every picture a layout names exists in the same
// program with the sizes the code expects, and the texts keep their CR LF.

#include <gtest/gtest.h>

#include <set>

#include "tests/resources/ResourceFiles.h"

using namespace resfiles;

namespace {

// The size of a picture in pixels; -1 in both fields stands for a picture that could not be read.
struct Size {
    int w = -1;
    int h = -1;
};

// Holds the two programs for the whole suite and turns resource names into texts and picture
// sizes. The helpers record a failure and return a placeholder instead of stopping, so one run can
// report several broken pictures.
class ShippedLayouts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The manifests are read once for all tests of the suite, which treat the result as
        // read-only.
        s_chess = new Program(LoadProgram("chess"));
        s_server = new Program(LoadProgram("server"));
    }
    static void TearDownTestSuite()
    {
        delete s_chess;
        delete s_server;
    }
    // Any name other than "server" selects the chess program.
    static const Program& Of(const std::string& program) { return program == "server" ? *s_server : *s_chess; }

    // Gives an empty string both for a name that is not in the manifests and for a file that can't
    // be read, so callers test for emptiness before relying on the content.
    static std::string Text(const std::string& program, const std::string& name)
    {
        const Entry* e = Of(program).Find("TXT", name);
        if (!e)
            return {};
        return ReadFile(ResourceDir() + "/" + e->path).value_or(std::string());
    }

    // The picture's size, or -1 x -1 (with a failure) when it is missing or unreadable.
    static Size PictureSize(const std::string& program, const std::string& name, const std::string& where)
    {
        // The lower-case type is fine here, because Find converts type and name to upper case.
        const Entry* e = Of(program).Find("jpeg", name);
        if (!e) {
            ADD_FAILURE() << where << ": no picture " << name << " in " << program;
            return {};
        }
        auto bytes = ReadFile(ResourceDir() + "/" + e->path);
        // A file that can't be opened and one whose header can't be decoded end in the same
        // failure below.
        auto pic = bytes ? ReadJpeg(*bytes) : std::nullopt;
        if (!pic) {
            ADD_FAILURE() << where << ": " << e->path << " is not a readable JPEG";
            return {};
        }
        return Size{pic->width, pic->height};
    }

    // NAME, NAME_ (and NAMED) exist with one size; that size is returned.
    static Size ButtonSize(const std::string& program, const std::string& name, bool marked, const std::string& where)
    {
        Size a = PictureSize(program, name, where);
        Size b = PictureSize(program, name + "_", where);
        // When both pictures are missing their sizes are equal at -1 and this check passes, but
        // PictureSize has already recorded a failure for each.
        EXPECT_TRUE(a.w == b.w && a.h == b.h) << where << ": " << name << " and " << name << "_ differ in size";
        // A marked button, written jbutd in a layout, has a third picture for its marked state.
        if (marked) {
            Size d = PictureSize(program, name + "D", where);
            EXPECT_TRUE(a.w == d.w && a.h == d.h) << where << ": " << name << "D differs in size";
        }
        return a;
    }

    static Program* s_chess;
    static Program* s_server;
};

Program* ShippedLayouts::s_chess = nullptr;
Program* ShippedLayouts::s_server = nullptr;

// Reads word i as a number. A word that isn't there gives -99999, which lies outside any face and
// so fails the bounds checks instead of passing as 0. A word that is present but not numeric does
// give 0, as atoi does.
int Num(const std::vector<std::string>& w, size_t i)
{
    return i < w.size() ? std::atoi(w[i].c_str()) : -99999;
}

void ExpectInside(int l, int t, int r, int b, Size face, const std::string& where)
{
    // Right and bottom are exclusive and may equal the face's size: a picture 100 wide at x 700
    // just fits a face of 800. The strict comparisons reject empty rectangles, including those
    // built from a size of -1, where the right edge falls to the left of the left one.
    EXPECT_TRUE(l >= 0 && t >= 0 && r <= face.w && b <= face.h && l < r && t < b)
        << where << ": (" << l << "," << t << ")-(" << r << "," << b << ") outside the face " << face.w << "x"
        << face.h;
}

// One parsed button line: jbut [check|radio] [left|right|type] NAME id x y
struct ButtonLine {
    // The kind stays empty for a plain push button, and an id of -1 matches no button.
    std::string kind, name;
    int id = -1, x = 0, y = 0;
};

// Reads the words after the keyword from left to right, with i moving past each optional word that
// is present. "jbut radio ERE 2008 609 157" gives kind radio, name ERE, id 2008 and position (609,
// 157); without "radio" the kind is empty and the other values are the same.
ButtonLine ParseButton(const std::vector<std::string>& w)
{
    ButtonLine b;
    size_t i = 1;
    if (i < w.size() && (w[i] == "check" || w[i] == "radio"))
        b.kind = w[i++];
    // If a line has a word of both groups, the second replaces the first as the kind.
    if (i < w.size() && (w[i] == "left" || w[i] == "right" || w[i] == "type"))
        b.kind = w[i++];
    if (i < w.size())
        b.name = w[i++];
    // i is now just past the name, wherever the optional words have put it. Words missing from a
    // short line become -99999.
    b.id = Num(w, i);
    b.x = Num(w, i + 1);
    b.y = Num(w, i + 2);
    return b;
}

// Every dialog layout of both programs (the main window, the digit font and
// the frame list have grammars of their own and are checked below).
const std::vector<std::pair<std::string, std::string>> kDialogs = {
    {"chess", "AIPRESETS"},    {"chess", "CHATDLG"},     {"chess", "DNT_AGREE"},    {"chess", "EXIT"},
    {"chess", "GAMEPOSITION"}, {"chess", "HIGHLIGHT"},   {"chess", "LOADBOARD"},    {"chess", "SAVEBOARD"},
    {"chess", "LOAD"},         {"chess", "SAVE"},        {"chess", "MESSAGE"},      {"chess", "NET_ERROR"},
    {"chess", "NET_IP"},       {"chess", "NET_NEW"},     {"chess", "NEW_GAME"},     {"chess", "PREFERENCES"},
    {"chess", "SOUNDFX"},      {"chess", "VISUALFX"},    {"chess", "PROMOTEB"},     {"chess", "PROMOTEW"},
    {"chess", "REGISTERDLG"},  {"chess", "SEARCH1"},     {"chess", "SEARCH2"},      {"chess", "SEARCH3"},
    {"chess", "SEARCH4"},      {"chess", "SECONDARY1"},  {"chess", "SECONDARY2"},   {"chess", "SECONDARY3"},
    {"chess", "SEND_MESSAGE"}, {"chess", "SERVLIST"},    {"chess", "SKINS"},        {"chess", "PLAYERS_LIST"},
    {"chess", "NET_AGREE"},    {"server", "SERV"},
};

}  // namespace

TEST_F(ShippedLayouts, ManifestsNameExistingFilesOnce)
{
    for (const Program* p : {s_chess, s_server}) {
        // A directory that wasn't found loads as a program without entries, and the loops over
        // entries in the tests would then pass without checking anything.
        EXPECT_FALSE(p->entries.empty());
        // The message needs its own test for emptiness, since duplicates[0] does not exist when
        // the list is empty.
        EXPECT_TRUE(p->duplicates.empty()) << "listed twice: " << (p->duplicates.empty() ? "" : p->duplicates[0]);
        for (const auto& [key, e] : p->entries)
            EXPECT_TRUE(ReadFile(ResourceDir() + "/" + e.path).has_value()) << key << ": missing " << e.path;
    }
}

TEST_F(ShippedLayouts, PicturesAreBaselineGreyOrFullChromaColour)
{
    for (const Program* p : {s_chess, s_server})
        for (const auto& [key, e] : p->entries) {
            if (Upper(e.type) != "JPEG")
                continue;
            auto bytes = ReadFile(ResourceDir() + "/" + e.path);
            auto pic = bytes ? ReadJpeg(*bytes) : std::nullopt;
            // Must be an ASSERT, because the lines below dereference the picture.
            ASSERT_TRUE(pic.has_value()) << e.path;
            EXPECT_TRUE(pic->baseline) << e.path;
            EXPECT_TRUE(pic->components == 1 || pic->components == 3) << e.path << ": " << pic->components;
            // A grey picture has a single component, so subsampling matters for colour alone.
            if (pic->components == 3) {
                EXPECT_TRUE(pic->fullChroma) << e.path << " has subsampled colour";
            }
        }
}

TEST_F(ShippedLayouts, TextsUseCrLfLineEnds)
{
    for (const Program* p : {s_chess, s_server})
        for (const auto& [key, e] : p->entries) {
            if (Upper(e.type) != "TXT")
                continue;
            std::string t = ReadFile(ResourceDir() + "/" + e.path).value_or("");
            // An unreadable file also arrives here as an empty string. The checks of the last
            // characters below need a text that isn't empty.
            ASSERT_FALSE(t.empty()) << e.path;
            for (size_t i = 0; i < t.size(); ++i) {
                if (t[i] == '\n') {
                    // Stops at the first bare line feed, since a file saved with the wrong line
                    // ends would otherwise report one failure per line.
                    ASSERT_TRUE(i > 0 && t[i - 1] == '\r') << e.path << ": bare line feed at byte " << i;
                }
            }
            // the digit font ends right after its last number; every other text ends its last line
            if (Upper(e.name) == "DIGITS") {
                EXPECT_NE(t.back(), '\n') << e.path;
            } else {
                EXPECT_EQ(t.substr(t.size() - 2), "\r\n") << e.path;
            }
        }
}

TEST_F(ShippedLayouts, LayoutsOfDialogsThatNothingOpensAreAbsent)
{
    // The mixed case doesn't matter, as Find compares in upper case.
    for (const char* name : {"avidlg", "Help", "history", "netoptions"})
        EXPECT_EQ(s_chess->Find("TXT", name), nullptr) << name;
}

TEST_F(ShippedLayouts, EveryPictureADialogNamesExistsAndFitsItsFace)
{
    // Each layout is checked in two steps: the first line gives the face picture and with it the
    // bounds, then the other lines are tested against those bounds by their keyword. A keyword
    // without a branch below is passed over without a check.
    for (const auto& [program, name] : kDialogs) {
        std::string text = Text(program, name);
        ASSERT_FALSE(text.empty()) << "no layout " << name;
        auto lines = Lines(text);
        auto face = Words(lines.at(0));
        // The face line has four words: the keyword, the picture, and the x and y at which the
        // dialog opens.
        ASSERT_EQ(face.size(), 4u) << name << ": face line";
        EXPECT_EQ(face[0], "face") << name;
        Size fs = PictureSize(program, face[1], name);
        // a dialog of the game opens on the main window's face
        if (program == "chess") {
            // Position plus size must stay within 800 x 600, so a face of 800 x 600 can only open
            // at (0, 0).
            EXPECT_TRUE(Num(face, 2) >= 0 && Num(face, 3) >= 0 && Num(face, 2) + fs.w <= 800 &&
                        Num(face, 3) + fs.h <= 600)
                << name << " does not fit on the main face";
        }
        for (size_t n = 1; n < lines.size(); ++n) {
            auto w = Words(lines[n]);
            if (w.empty())
                continue;
            std::string where = name + " line " + std::to_string(n + 1);
            const std::string& k = w[0];
            if (k == "jbut" || k == "jbutd") {
                ButtonLine b = ParseButton(w);
                // A jbutd line needs the third, marked picture as well as the two a jbut line
                // needs.
                Size s = ButtonSize(program, b.name, k == "jbutd", where);
                // The layout gives a button's top-left corner only; the other corner comes from
                // the size of its picture.
                ExpectInside(b.x, b.y, b.x + s.w, b.y + s.h, fs, where + " " + b.name);
            } else if (k == "image") {
                Size s = PictureSize(program, w.at(1), where);
                // An image line is like a button without states: its name is word 1, its corner
                // words 2 and 3, and its extent is that of the picture.
                ExpectInside(Num(w, 2), Num(w, 3), Num(w, 2) + s.w, Num(w, 3) + s.h, fs, where + " " + w[1]);
            } else if (k == "edit") {
                // The count is checked first so that a shortened line is reported as such and not
                // as a wrong rectangle. The rectangle is in words 4 to 7, after the name, one
                // further word and the id.
                ASSERT_GE(w.size(), 14u) << where;
                ExpectInside(Num(w, 4), Num(w, 5), Num(w, 6), Num(w, 7), fs, where + " " + w[1]);
            } else if (k == "static") {
                ASSERT_GE(w.size(), 9u) << where;
                ExpectInside(Num(w, 2), Num(w, 3), Num(w, 4), Num(w, 5), fs, where + " " + w[1]);
                // the caption is drawn 5 pixels down in a line of about 16 pixels
                EXPECT_GE(Num(w, 5) - Num(w, 3), 22) << where << ": caption cut off";
            } else if (k == "listbox") {
                // The list's own rectangle is in words 1 to 4. The scroll bar comes last: its
                // thumb picture is word 17 and its rectangle words 18 to 21, which makes 22 words
                // with the keyword.
                ASSERT_EQ(w.size(), 22u) << where;
                ExpectInside(Num(w, 1), Num(w, 2), Num(w, 3), Num(w, 4), fs, where);
                ExpectInside(Num(w, 18), Num(w, 19), Num(w, 20), Num(w, 21), fs, where + " bar");
                Size t = PictureSize(program, w[17], where);
                EXPECT_LE(t.w, Num(w, 20) - Num(w, 18)) << where << ": thumb wider than its bar";
            } else if (k == "view") {
                // views whose lines name pictures: the chat window's two and the server's log
                size_t r = (w.size() > 1 && (w[1] == "chatfield" || w[1] == "players")) ? 2 : 1;
                // r is the index of the first rectangle word: 2 for the two views that have a name
                // before their numbers, otherwise 1.
                ASSERT_GE(w.size(), r + 4) << where;
                ExpectInside(Num(w, r), Num(w, r + 1), Num(w, r + 2), Num(w, r + 3), fs, where);
                // The scroll bar is optional. A line that has one names the thumb at r + 10 and
                // gives the bar's rectangle at r + 11 to r + 14, so it needs at least r + 15
                // words: 17 for the chat window's views, 16 for others.
                if (w.size() >= r + 15) {
                    Size t = PictureSize(program, w[r + 10], where);
                    ExpectInside(Num(w, r + 11), Num(w, r + 12), Num(w, r + 13), Num(w, r + 14), fs, where + " bar");
                    EXPECT_LE(t.w, Num(w, r + 13) - Num(w, r + 11)) << where << ": thumb wider than its bar";
                    // The words after the bar's rectangle are names of icons, as many as the line
                    // holds.
                    for (size_t i = r + 15; i < w.size(); ++i) {
                        Size icon = PictureSize(program, w[i], where);
                        EXPECT_LE(icon.w, 10) << where << ": icon " << w[i] << " wider than its column";
                    }
                }
            }
        }
    }
}

namespace {

// A line a dialog relies on: its keyword, the kind word of a button ("" for a
// push button), the name (the first word of a view line) and the id (-1: none).
struct Required {
    std::string layout;
    std::string keyword;
    std::string kind;
    std::string name;
    int id;
};

// Builds the table of lines that must be present. It is a minimum: a layout may hold further lines
// without failing. Names are compared exactly, so their case here must be that of the layout text.
std::vector<Required> RequiredLines()
{
    std::vector<Required> r = {
        {"EXIT", "jbut", "", "OK_EXIT", 2000}, {"EXIT", "jbut", "", "CANCEL_EXIT", 2001},
        {"NEW_GAME", "jbut", "", "BLACK", 2000}, {"NEW_GAME", "jbut", "", "WHITE", 2001},
        {"NEW_GAME", "jbut", "", "NEW_CANCEL", 2002}, {"NEW_GAME", "jbut", "", "NEWNETWORK", 2003},
        {"NEW_GAME", "jbut", "", "2PLAYER", 2004},
        {"PROMOTEW", "face", "", "PROMOTETO", -1}, {"PROMOTEB", "face", "", "PROMOTETO", -1},
        {"PROMOTEW", "jbut", "", "PROMOTE_OK", 2005}, {"PROMOTEB", "jbut", "", "PROMOTE_OK", 2005},
        {"AIPRESETS", "jbut", "", "EASY", 2000}, {"AIPRESETS", "jbut", "", "MID", 2001},
        {"AIPRESETS", "jbut", "", "HD", 2002}, {"AIPRESETS", "jbut", "", "GM", 2003},
        {"AIPRESETS", "jbut", "", "AICANCEL", 2004},
        {"SKINS", "face", "", "SKIN_DLG", -1}, {"SKINS", "jbut", "radio", "BOARD", 2000},
        {"SKINS", "jbut", "radio", "2DPIECES", 2001}, {"SKINS", "jbut", "radio", "3DPIECES", 2002},
        {"SKINS", "jbut", "", "UP", 2003}, {"SKINS", "jbut", "", "DOWN", 2004}, {"SKINS", "jbut", "", "SKINOK", 2005},
        {"SKINS", "jbut", "", "SKINCANCEL", 2006}, {"SKINS", "view", "", "333", -1},
        {"PREFERENCES", "face", "", "PREFERENCES1", -1}, {"PREFERENCES", "jbut", "check", "CHECK_BOX_1", 2007},
        {"PREFERENCES", "jbut", "check", "CHECK_BOX_2", 2003}, {"PREFERENCES", "jbut", "check", "CHECK_BOX_3", 2004},
        {"PREFERENCES", "jbut", "check", "CHECK_BOX_4", 2005}, {"PREFERENCES", "jbut", "check", "CHECK_BOX_5", 2006},
        {"SOUNDFX", "face", "", "soundfx", -1}, {"SOUNDFX", "jbut", "check", "CHECK_BOX_1", 2007},
        {"SOUNDFX", "jbut", "check", "CHECK_BOX_3", 2004}, {"SOUNDFX", "edit", "", "FOLDER", 2007},
        {"SOUNDFX", "jbut", "", "PATH", 2005},
        {"VISUALFX", "face", "", "VISUALFX", -1}, {"VISUALFX", "jbut", "check", "CHECK_BOX_1", 2001},
        {"VISUALFX", "jbut", "check", "CHECK_BOX_2", 2002}, {"VISUALFX", "jbut", "check", "CHECK_BOX_3", 2003},
        {"VISUALFX", "jbut", "check", "CHECK_BOX_4", 2004},
        {"HIGHLIGHT", "face", "", "highlight", -1}, {"HIGHLIGHT", "jbut", "check", "CHECK_BOX_1", 2001},
        {"HIGHLIGHT", "jbut", "check", "CHECK_BOX_2", 2002}, {"HIGHLIGHT", "jbut", "check", "CHECK_BOX_3", 2004},
        {"HIGHLIGHT", "jbut", "check", "CHECK_BOX_4", 2005},
        {"MESSAGE", "face", "", "message", -1}, {"MESSAGE", "static", "", "msg", -1},
        {"GAMEPOSITION", "face", "", "GAMEPOSITION", -1}, {"GAMEPOSITION", "jbut", "", "INITPOS", 2000},
        {"GAMEPOSITION", "jbut", "", "CURRGAME", 2001}, {"GAMEPOSITION", "jbut", "", "CLEARALL", 2002},
        {"GAMEPOSITION", "jbut", "", "START", 2004}, {"GAMEPOSITION", "jbut", "", "LOAD", 2005},
        {"GAMEPOSITION", "jbut", "", "SAVE", 2006}, {"GAMEPOSITION", "jbut", "", "CLOSE", 2030},
        {"GAMEPOSITION", "jbut", "", "QUICLOAD", 2031}, {"GAMEPOSITION", "jbut", "", "QUICSAVE", 2032},
        {"GAMEPOSITION", "jbut", "radio", "ERE", 2008}, {"GAMEPOSITION", "jbut", "check", "BW", 2037},
        {"GAMEPOSITION", "view", "", "102", -1},
        {"NET_ERROR", "face", "", "ERROR_MSG", -1}, {"NET_ERROR", "jbut", "", "NETMSG_OK", 2000},
        {"NET_ERROR", "static", "", "msg", -1},
        {"NET_IP", "face", "", "NET_IP", -1}, {"NET_IP", "edit", "", "NAME", 2002}, {"NET_IP", "edit", "", "IP1", 2003},
        {"NET_IP", "jbut", "", "SERV_LIST", 2004}, {"NET_IP", "jbut", "", "CONNECT", 2000},
        {"NET_IP", "jbut", "", "NET_CANCEL", 2001},
        {"REGISTERDLG", "face", "", "RegisterDlg", -1}, {"REGISTERDLG", "edit", "", "NAME", 2001},
        {"REGISTERDLG", "edit", "", "PASS1", 2002}, {"REGISTERDLG", "edit", "", "PASS2", 2003},
        {"REGISTERDLG", "jbut", "", "NETMSG_OK", 2004}, {"REGISTERDLG", "jbut", "", "NET_CANCEL", 2005},
        {"SERVLIST", "face", "", "NETSERV", -1}, {"SERVLIST", "listbox", "", "", -1},
        {"SERVLIST", "jbut", "", "ADD", 2000}, {"SERVLIST", "jbut", "", "REN", 2002}, {"SERVLIST", "jbut", "", "DEL", 2001},
        {"SERVLIST", "jbut", "", "USE", 2003}, {"SERVLIST", "jbut", "", "SERVCANCEL", 2004},
        {"PLAYERS_LIST", "listbox", "", "", -1},
        {"NET_NEW", "face", "", "NET_NEW", -1}, {"NET_NEW", "jbut", "", "NET_ACCEPT", 2000},
        {"NET_NEW", "jbut", "", "DONT_ACCEPT", 2001}, {"NET_NEW", "static", "", "msg", -1},
        {"DNT_AGREE", "face", "", "DNT_AGREE_MSG", -1}, {"DNT_AGREE", "jbut", "", "NETMSG_OK", 2000},
        {"CHATDLG", "face", "", "CHATDLG", -1}, {"CHATDLG", "jbut", "check", "TOP20", 2000},
        {"CHATDLG", "jbut", "check", "STATISTIC", 2001}, {"CHATDLG", "jbut", "check", "NEWS", 2002},
        {"CHATDLG", "jbut", "check", "CHAT", 2003}, {"CHATDLG", "jbut", "check", "NAME", 2004},
        {"CHATDLG", "jbut", "check", "RATING", 2005}, {"CHATDLG", "jbut", "check", "ONE", 2006},
        {"CHATDLG", "view", "", "chatfield", -1}, {"CHATDLG", "view", "", "players", -1},
        {"CHATDLG", "edit", "", "chatmessage", 2007},
        {"SEND_MESSAGE", "face", "", "SEND_MESSAGE", -1}, {"SEND_MESSAGE", "jbut", "", "CLOSECANCEL", 2000},
        {"SEND_MESSAGE", "jbut", "", "SEND", 2001}, {"SEND_MESSAGE", "jbut", "", "REPLY", 2002},
        {"SEND_MESSAGE", "edit", "", "EDIT1", 2001},
        {"SERV", "face", "", "FACE", -1}, {"SERV", "caption", "", "0", -1}, {"SERV", "jbut", "", "SERVIP", 2000},
        {"SERV", "jbut", "", "HISTORY", 2001}, {"SERV", "jbut", "", "MIN", 2002}, {"SERV", "jbut", "", "EXIT", 2003},
        {"SERV", "view", "", "11", -1},
    };
    // Adds the four piece buttons of both promotion dialogs. For "W" and i = 3 this is the radio
    // button W3 with id 2003 in PROMOTEW. The ids run from 2001 to 2004, next to the 2005 of
    // PROMOTE_OK in the table above.
    for (const char* c : {"W", "B"})
        for (int i = 1; i <= 4; ++i)   // queen, rook, knight, bishop
            r.push_back({std::string("PROMOTE") + c, "jbut", "radio", c + std::to_string(i), 2000 + i});
    return r;
}

// Compares one layout line with one requirement. How much is compared depends on the keyword:
// face, view, caption and static by the first word after the keyword, edit by name and id, a
// listbox by its keyword alone, and buttons by name, id and kind. The position is left out here;
// the test of the pictures checks that it fits.
bool Matches(const std::vector<std::string>& w, const Required& q)
{
    const std::string& k = q.keyword;
    if (w.empty() || w[0] != k)
        return false;
    if (k == "face" || k == "view" || k == "caption")
        return w.size() > 1 && w[1] == q.name;
    if (k == "listbox")
        return true;
    if (k == "static")
        return w.size() > 1 && w[1] == q.name;
    // The id of an edit line is its fourth word; the word between name and id is not compared.
    if (k == "edit")
        return w.size() > 3 && w[1] == q.name && Num(w, 3) == q.id;
    // What is left is taken as a button. The kind must agree too, so a check box with the right
    // name and id doesn't satisfy a requirement for a push button.
    ButtonLine b = ParseButton(w);
    return b.name == q.name && b.id == q.id && b.kind == q.kind;
}

}  // namespace

TEST_F(ShippedLayouts, EveryLayoutHoldsTheLinesItsDialogReliesOn)
{
    for (const Required& q : RequiredLines()) {
        // SERV is the one layout in the table that belongs to the server.
        std::string program = q.layout == "SERV" ? "server" : "chess";
        // A missing layout gives no lines, so nothing is found and each of its requirements fails
        // with its own message.
        auto lines = Lines(Text(program, q.layout));
        bool found = false;
        // The comparison with i == 0 ties the keyword to the place: a face counts on the first
        // line and nowhere else, while other keywords count on later lines only.
        for (size_t i = 0; i < lines.size() && !found; ++i)
            found = Matches(Words(lines[i]), q) && (q.keyword == "face") == (i == 0);
        EXPECT_TRUE(found) << q.layout << ": no " << q.keyword << " " << q.kind << " " << q.name << " " << q.id;
    }
}

TEST_F(ShippedLayouts, PagedDialogsShareTheirFaceAndHoldTheirEdits)
{
    // What one page of a paged dialog must hold. Radios and edits are compared as complete lists
    // in layout order, while the pushes are a minimum.
    struct Page {
        const char* name;
        std::vector<std::string> radios;
        std::vector<std::string> edits;
        std::vector<std::pair<std::string, int>> pushes;
    };
    std::vector<std::string> r3 = {"RADIO_BUTT_1", "RADIO_BUTT_2", "RADIO_BUTT_3"};
    std::vector<std::string> s3 = {"RADIO_BUTT2_1", "RADIO_BUTT2_2", "RADIO_BUTT2_3"};
    // The push buttons common to the search pages and, below, to the secondary pages. Their ids
    // lie above those of the page's radio buttons, which count up from 2000: three radios end at
    // 2002, so SECONDARY_OK can be 2003.
    std::vector<std::pair<std::string, int>> sp = {{"SOK", 2005}, {"SCANCEL", 2006}, {"PRESETS", 2010}};
    std::vector<std::pair<std::string, int>> cp = {{"SECONDARY_OK", 2003}, {"SECONDARY_CANCEL", 2004}};
    std::vector<Page> pages = {
        {"SEARCH1", r3, {"PLY"}, sp},
        {"SEARCH2", r3, {"PLY"}, sp},
        {"SEARCH3", r3, {"PLY"}, sp},
        {"SEARCH4", {"RADIO_BUTT_1", "RADIO_BUTT_2", "RADIO_BUTT_3", "RADIO_BUTT_4"}, {"PLY", "MINUTES"},
         {{"SOK", 2005}, {"SCANCEL", 2006}, {"PRESETS", 2010}, {"SECONDARY", 2004}}},
        {"SECONDARY1", s3, {}, cp},
        {"SECONDARY2", s3, {"PLY"}, cp},
        {"SECONDARY3", s3, {"PLY", "MINUTES"}, cp},
    };
    for (const Page& p : pages) {
        auto lines = Lines(Text("chess", p.name));
        // Must stop the test here, as the next line reads the first line of the layout.
        ASSERT_FALSE(lines.empty()) << p.name;
        std::string face = Words(lines[0]).at(1);
        // rfind with position 0 can match only at the start, so it asks whether the name begins
        // with SEARCH. The pages of a group must name the same face.
        EXPECT_EQ(face, std::string(p.name).rfind("SEARCH", 0) == 0 ? "FSEARCH" : "FSECOND") << p.name;
        std::vector<std::string> radios, edits;
        std::set<std::pair<std::string, int>> pushes;
        for (size_t i = 1; i < lines.size(); ++i) {
            auto w = Words(lines[i]);
            if (w.empty())
                continue;
            if (w[0] == "jbut") {
                ButtonLine b = ParseButton(w);
                if (b.kind == "radio") {
                    radios.push_back(b.name);
                    // The button was just added, so size() - 1 is its index: the first radio must
                    // have id 2000, the third 2002. Radio lines therefore can't be reordered in a
                    // layout without changing their ids.
                    EXPECT_EQ(b.id, 2000 + static_cast<int>(radios.size()) - 1) << p.name << " " << b.name;
                } else {
                    // Any button that isn't a radio lands here, push buttons and check boxes
                    // alike.
                    pushes.insert({b.name, b.id});
                }
            } else if (w[0] == "edit") {
                edits.push_back(w.at(1));
                // an edit id in the radio range would be taken for a page choice
                EXPECT_TRUE(Num(w, 3) < 2000 || Num(w, 3) > 2010) << p.name << " " << w[1];
            }
        }
        // Whole lists are compared, so an extra, missing or reordered radio fails, as it does for
        // the edits below.
        EXPECT_EQ(radios, p.radios) << p.name;
        EXPECT_EQ(edits, p.edits) << p.name;
        for (const auto& push : p.pushes)
            EXPECT_TRUE(pushes.count(push)) << p.name << ": no " << push.first;
    }
}

TEST_F(ShippedLayouts, PositionEditorPaletteIsMarkableInPieceOrder)
{
    // The palette buttons are the jbutd lines of the layout, and their names encode the id: first
    // character the colour, second the place from 1, third an E. The id is 2010, plus 10 for W,
    // plus the place counted from 0, so W3E must have 2010 + 10 + 2 = 2022.
    auto lines = Lines(Text("chess", "GAMEPOSITION"));
    std::set<std::string> seen;
    for (const auto& l : lines) {
        auto w = Words(l);
        if (w.empty() || w[0] != "jbutd")
            continue;
        ButtonLine b = ParseButton(w);
        ASSERT_EQ(b.kind, "radio") << b.name;
        // Checked before the three characters are read by index below.
        ASSERT_EQ(b.name.size(), 3u) << b.name;
        int colour = b.name[0] == 'W' ? 1 : 0;
        int place = b.name[1] - '1';
        EXPECT_EQ(b.id, 2010 + 10 * colour + place) << b.name;
        EXPECT_EQ(b.name[2], 'E') << b.name;
        // A set, so a button listed twice counts once and can't make up for a missing one in the
        // total of 12.
        seen.insert(b.name);
    }
    EXPECT_EQ(seen.size(), 12u);
    // the two blanks after the keyword of the eraser line are part of the text
    bool eraser = false;
    // Compares the raw line, because Words would fold the two blanks into one separator and hide
    // the difference.
    for (const auto& l : lines)
        eraser = eraser || l == "jbut  radio ERE 2008 609 157";
    EXPECT_TRUE(eraser);
}

TEST_F(ShippedLayouts, MainLayoutHoldsTheFixedLines)
{
    // The complete layout of the main window, word by word and in order. Changing, adding or
    // moving a line in the text needs the same change here. Lines that begin with //jbut are part
    // of the comparison like the others.
    const std::vector<std::vector<std::string>> fixed = {
        {"face", "FACE2D"},
        {"jbut", "NEW_GAME", "2010", "687", "85"}, {"jbut", "LOAD_GAME", "2008", "687", "101"},
        {"jbut", "SAVE_GAME", "2012", "687", "117"}, {"jbut", "EXIT", "2000", "687", "133"},
        {"jbut", "UNDO_MOVE", "2046", "687", "358"}, {"jbut", "REDO_MOVE", "2047", "742", "358"},
        {"jbut", "HILIGHT", "2055", "18", "473"}, {"jbut", "SHOW_HINT", "2004", "687", "405"},
        {"jbut", "ACCEPT", "2040", "687", "405"}, {"jbut", "ANOTHER", "2041", "687", "421"},
        {"jbut", "PREFERENCES", "2051", "18", "436"}, {"jbut", "SEARCH", "2042", "18", "452"},
        {"jbut", "SOUND_FX", "2053", "18", "496"}, {"jbut", "VISUAL_FX", "2060", "18", "512"},
        {"jbut", "2D_3D_VIEW", "2050", "18", "350"}, {"jbut", "SKINS", "2054", "18", "528"},
        {"jbut", "ROTATE_BOARD", "2029", "18", "366"}, {"jbut", "PAUSE", "2052", "18", "281"},
        {"jbut", "QTR", "2100", "687", "494"},
        {"display", "148", "35", "1", "board"}, {"log", "680", "192", "790", "346", "digits"},
        {"clock", "46", "114", "114", "131", "46", "154", "114", "171", "digits"},
        {"figs", "52", "570", "394", "588", "400", "570", "774", "588"}, {"blink", "anim"},
        {"info", "48", "244", "122", "264", "digits"},
        {"//jbut", "SERVER", "2058", "44", "401"}, {"//jbut", "NETWORK", "2014", "44", "270"},
    };
    auto lines = Lines(Text("chess", "BUTTONS"));
    // Equal counts are needed before the loop below can use one index for both lists.
    ASSERT_EQ(lines.size(), fixed.size());
    for (size_t i = 0; i < fixed.size(); ++i)
        EXPECT_EQ(Words(lines[i]), fixed[i]) << "line " << i + 1;
    Size face = PictureSize("chess", "FACE2D", "BUTTONS");
    EXPECT_EQ(face.w, 800);
    EXPECT_EQ(face.h, 600);
    for (size_t i = 1; i < lines.size(); ++i) {
        auto w = Words(lines[i]);
        // Skips the other keywords and also the //jbut lines, whose first word differs, so their
        // pictures are not looked up.
        if (w[0] != "jbut")
            continue;
        Size s = ButtonSize("chess", w[1], false, "BUTTONS");
        // The buttons here have no kind word, so x and y are at the fixed places 3 and 4. The id
        // before them is word 2.
        ExpectInside(Num(w, 3), Num(w, 4), Num(w, 3) + s.w, Num(w, 4) + s.h, face, "BUTTONS " + w[1]);
    }
    // the hint buttons that share a place show in the same rectangle
    Size hint = ButtonSize("chess", "SHOW_HINT", false, "BUTTONS");
    // SHOW_HINT and ACCEPT both stand at (687, 405) in the list above, so equal picture sizes make
    // their rectangles equal.
    Size accept = ButtonSize("chess", "ACCEPT", false, "BUTTONS");
    EXPECT_TRUE(hint.w == accept.w && hint.h == accept.h);
}

TEST_F(ShippedLayouts, DigitFontMatchesItsStrip)
{
    // The number of a glyph is the column where it begins in the strip. Glyphs differ in width: A
    // has the 10 columns up to B, while E has the 9 from 40 up to F at 49. If the strip is
    // redrawn, these numbers and the layout text have to change with it.
    const std::vector<std::pair<char, int>> glyphs = {
        {'A', 0}, {'B', 10}, {'C', 20}, {'D', 30}, {'E', 40}, {'F', 49}, {'G', 57}, {'H', 67},
        {'1', 76}, {'2', 84}, {'3', 93}, {'4', 102}, {'5', 111}, {'6', 120}, {'7', 128}, {'8', 137},
        {'9', 146}, {'0', 155}, {'-', 164}, {':', 171}, {'O', 178}, {'*', 186}};
    auto lines = Lines(Text("chess", "digits"));
    // One line more than there are glyphs, for the heading that names the colour strip and its
    // mask.
    ASSERT_EQ(lines.size(), glyphs.size() + 1);
    EXPECT_EQ(Words(lines[0]), (std::vector<std::string>{"digits", "digits_"}));
    for (size_t i = 0; i < glyphs.size(); ++i)
        EXPECT_EQ(Words(lines[i + 1]), (std::vector<std::string>{std::string(1, glyphs[i].first),
                                                                  std::to_string(glyphs[i].second)}));
    Size colour = PictureSize("chess", "digits", "digits");
    Size mask = PictureSize("chess", "digits_", "digits");
    // Colour and mask must have the same size so that one column number is valid in both.
    EXPECT_TRUE(colour.w == mask.w && colour.h == mask.h);
    // The last glyph begins at column 186, so the strip has to be at least 188 pixels wide.
    EXPECT_GT(colour.w, 187);   // the last glyph needs its columns and one free column
    // a glyph row must fit the 17-pixel clock fields and a move-list line
    EXPECT_LE(colour.h, 17);
    // The mask is read again here because PictureSize passes on the dimensions but not the number
    // of components.
    auto bytes = ReadFile(ResourceDir() + "/" + s_chess->Find("jpeg", "digits_")->path);
    EXPECT_EQ(ReadJpeg(*bytes)->components, 1) << "the mask is one grey channel";
}

TEST_F(ShippedLayouts, TurnPicturesAnimationAndThumbShareTheirSizes)
{
    auto anim = Lines(Text("chess", "ANIM"));
    // One heading line and four frame lines; the comparisons below index from this count.
    ASSERT_EQ(anim.size(), 5u);
    EXPECT_EQ(Words(anim[0]), (std::vector<std::string>{"animation", "2", "43"}));
    std::vector<std::string> frames;
    // Frames are taken as whole lines, without splitting into words, so a stray blank in one would
    // fail the comparison.
    for (size_t i = 1; i < anim.size(); ++i)
        frames.push_back(anim[i]);
    // anim003 is listed twice, so the three pictures make a cycle of four steps that goes forward
    // and back.
    EXPECT_EQ(frames, (std::vector<std::string>{"anim002", "anim003", "anim004", "anim003"}));

    // Pictures within a group must have one size; the two groups may differ from each other.
    const std::vector<std::vector<std::string>> groups = {
        {"anim002", "anim003", "anim004"},
        {"whiteai", "blackai", "whitepl", "blackpl", "whitenet", "blacknet"},
    };
    for (const auto& g : groups) {
        Size first = PictureSize("chess", g[0], "group");
        for (const auto& n : g) {
            Size s = PictureSize("chess", n, "group");
            EXPECT_TRUE(s.w == first.w && s.h == first.h) << n << " differs from " << g[0];
        }
    }
    // the turn plate sits between the clocks and the move counter, at (25, 193) of the face
    Size turn = PictureSize("chess", "whitepl", "turn");
    // 244 is the top of the info line in the main layout, which leaves the plate at most 51 pixels
    // of height. In the next check 148 is the left edge of the display line, which leaves it at
    // most 123 of width.
    EXPECT_LE(193 + turn.h, 244);
    EXPECT_LE(25 + turn.w, 148);
    // the animation stays clear of the first clock at y 114
    Size frame = PictureSize("chess", "anim002", "anim");
    // 43 is the second number of the animation heading and 114 the top of the first clock field,
    // so a frame may be at most 71 pixels high.
    EXPECT_LE(43 + frame.h, 114);

    const Entry* bmp = s_chess->Find("BITMAP", "#145");
    ASSERT_NE(bmp, nullptr);
    // An unreadable file becomes an empty string, which ReadBitmapSize rejects, so the next line
    // reports it.
    auto size = ReadBitmapSize(ReadFile(ResourceDir() + "/" + bmp->path).value_or(""));
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, std::make_pair(13, 4));
}

TEST_F(ShippedLayouts, SettingsScreensFillTheFace)
{
    // These pictures have to cover the whole 800 x 600 face, since a smaller one would leave part
    // of the main window showing around it.
    for (const char* name : {"FACE2D", "FSEARCH", "PREFERENCES1", "soundfx", "VISUALFX"}) {
        Size s = PictureSize("chess", name, name);
        EXPECT_EQ(s.w, 800) << name;
        EXPECT_EQ(s.h, 600) << name;
    }
    // the skins dialog's preview needs 363 x 121 pixels of its face
    Size skins = PictureSize("chess", "SKIN_DLG", "SKINS");
    // The limits are larger than the preview's own size, because the preview doesn't start in the
    // corner of the face. A new face picture may be bigger than 697 x 270, but not smaller.
    EXPECT_GE(skins.w, 697);
    EXPECT_GE(skins.h, 270);
}
