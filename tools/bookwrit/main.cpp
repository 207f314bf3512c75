// bookwrit: builds the opening books from the opening-lines text, and checks
// built books against it.
//
//   bookwrit <lines.txt> <BOOKW file> <BOOKB file>
//       builds both books; a fault in the text fails the build with its line
//   bookwrit --check <lines.txt> <BOOKW file> <BOOKB file>
//       checks both books against the positions of the text
//
// Exit status 0 on success, 1 on a fault, 2 on a usage error.

#include "engine/BookCheck.h"
#include "engine/Bookwrit.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Fills the writer from the text. An unopened file gives one message here, while faults in the
// lines are collected by the writer and printed together.
bool ReadText(const char* path, Bookwrit& writer)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "bookwrit: cannot read %s\n", path);
        return false;
    }
    if (writer.ReadLines(in, path))
        return true;
    for (const std::string& e : writer.Errors())
        std::fprintf(stderr, "%s\n", e.c_str());
    return false;
}

bool WriteBook(const char* path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the test below also sees a write that fails only at
    // the end, such as on a full disk. A failed open shows up there too.
    out.close();
    if (!out) {
        std::fprintf(stderr, "bookwrit: cannot write %s\n", path);
        return false;
    }
    return true;
}

// The sides and paths run in parallel: index 0 is White and the first path, index 1 is Black and
// the second. The text is read once for both books.
int Build(const char* lines, const char* paths[2])
{
    Bookwrit writer;
    if (!ReadText(lines, writer))
        return 1;
    const Color sides[2] = {White, Black};
    for (int i = 0; i < 2; ++i) {
        const std::vector<std::uint8_t> book = writer.Build(sides[i]);
        // An empty result is the writer's refusal, not a valid book. If it comes for Black,
        // White's file has already been written and stays.
        if (book.empty()) {
            std::fprintf(stderr, "bookwrit: %s would hold more entries than the format can index\n", paths[i]);
            return 1;
        }
        if (!WriteBook(paths[i], book))
            return 1;
        // The entry count is stored low byte first in bytes 3 and 4: 0x2C and 0x01 give 44 + 256 =
        // 300.
        const int entries = (book[3] | (book[4] << 8));
        std::printf("%s: %zu positions, %d entries, %zu bytes", paths[i], writer.Positions(sides[i]).size(),
                    entries, book.size());
        if (writer.DroppedEntries(sides[i]) > 0)
            std::printf(", %d moves left out (their index differs between move orders)",
                        writer.DroppedEntries(sides[i]));
        std::printf("\n");
    }
    std::printf("%d lines\n", writer.LineCount());
    return 0;
}

// Faults in one book do not stop the other from being checked, so a single run reports on both;
// status remembers that either failed. A file that cannot be opened ends the run at once.
int Check(const char* lines, const char* paths[2])
{
    Bookwrit writer;
    if (!ReadText(lines, writer))
        return 1;
    const Color sides[2] = {White, Black};
    int status = 0;
    for (int i = 0; i < 2; ++i) {
        std::ifstream in(paths[i], std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The iterators read through the stream buffer and leave the stream's flags alone, so this
        // catches a file that did not open. An empty file passes on to CheckBook as zero bytes.
        if (!in.eof() && !in) {
            std::fprintf(stderr, "bookwrit: cannot read %s\n", paths[i]);
            return 1;
        }
        const std::vector<std::string> faults = CheckBook(bytes, sides[i], BOOK_BUCKETS, writer.Positions(sides[i]));
        for (const std::string& f : faults)
            std::fprintf(stderr, "%s: %s\n", paths[i], f.c_str());
        if (!faults.empty())
            status = 1;
        else
            std::printf("%s: sound, %zu bytes\n", paths[i], bytes.size());
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4) {
        const char* paths[2] = {argv[2], argv[3]};
        return Build(argv[1], paths);
    }
    if (argc == 5 && std::strcmp(argv[1], "--check") == 0) {
        const char* paths[2] = {argv[3], argv[4]};
        return Check(argv[2], paths);
    }
    std::fprintf(stderr, "usage: bookwrit <lines.txt> <BOOKW file> <BOOKB file>\n"
                         "       bookwrit --check <lines.txt> <BOOKW file> <BOOKB file>\n");
    return 2;
}
