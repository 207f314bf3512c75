/*
 * Walks a book image from its header through each bucket's chain and collects a line of text for
 * each inconsistency. The header and the exact size come first, because the later reads index by H
 * and N and rely on the size matching them. Each entry reached is then compared with the board
 * that its hash names, and a last pass over the seen marks finds the entries that no chain led to.
 */
#include "engine/BookCheck.h"

#include "engine/Hash.h"
#include "engine/Movegen.h"

namespace {

constexpr std::size_t MAX_FAULTS = 20; // enough to see what went wrong

std::uint16_t U16(BookBytes b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

} // namespace

std::vector<std::string> CheckBook(BookBytes bytes, Color side, int buckets,
                                   const std::unordered_map<std::uint32_t, Board>& positions)
{
    std::vector<std::string> faults;
    // Past the twentieth fault the texts are dropped, but the checks go on.
    auto fault = [&](std::string text) {
        if (faults.size() < MAX_FAULTS)
            faults.push_back(std::move(text));
    };
    if (bytes.size() < BOOK_HEADER_SIZE) {
        fault("shorter than the header: " + std::to_string(bytes.size()) + " bytes");
        return faults;
    }
    if (bytes[0] != BOOK_VERSION)
        fault("version " + std::to_string(bytes[0]));
    const int h = U16(bytes, 1);
    const int n = U16(bytes, 3);
    if (h != buckets)
        fault(std::to_string(h) + " buckets, not " + std::to_string(buckets));
    if (bytes[5] != 0 || bytes[6] != 0 || bytes[7] != 0)
        fault("header bytes 5 to 7 are not zero");
    const std::size_t size = BOOK_HEADER_SIZE + 2 * static_cast<std::size_t>(h) + BOOK_ENTRY_SIZE * n;
    // With 511 buckets and 1000 entries the size is 8 + 1022 + 8000 = 9030 bytes. H = 0 ends the
    // check too, since the bucket test below divides by it.
    if (bytes.size() != size || h == 0) {
        fault(std::to_string(bytes.size()) + " bytes, not " + std::to_string(size) + " for " +
              std::to_string(h) + " buckets and " + std::to_string(n) + " entries");
        return faults;
    }

    std::vector<bool> seen(static_cast<std::size_t>(n), false);
    for (int b = 0; b < h; ++b) {
        int i = U16(bytes, BOOK_HEADER_SIZE + 2 * static_cast<std::size_t>(b));
        while (i != BOOK_END) {
            const std::string where = "bucket " + std::to_string(b) + ", entry " + std::to_string(i);
            if (i >= n) {
                fault(where + ": not an entry index");
                break;
            }
            // The marks are shared by all chains, so the whole walk reads at most N entries even
            // when the links form a loop.
            if (seen[static_cast<std::size_t>(i)]) {
                fault(where + ": reached a second time (a cycle or a shared chain)");
                break;
            }
            seen[static_cast<std::size_t>(i)] = true;
            const BookEntry e = ReadBookEntry(bytes, h, i);
            // Step on before the checks, so that a continue below goes to the next entry; where
            // still names this one.
            i = e.next;
            // The side bit is 1 for Black, although the Color value of Black is 0.
            if ((e.hash & 1) != (side == Black ? 1u : 0u))
                fault(where + ": the hash is of the other side to move");
            if (e.weight < 1 || e.weight > 9)
                fault(where + ": weight " + std::to_string(e.weight));
            const auto p = positions.find(e.hash);
            if (p == positions.end()) {
                fault(where + ": the hash is of no book position");
                continue;
            }
            const Board& board = p->second;
            if (static_cast<int>(BookHash(board) % static_cast<std::uint32_t>(h)) != b)
                fault(where + ": the position belongs in bucket " +
                      std::to_string(BookHash(board) % static_cast<std::uint32_t>(h)));
            Move list[MAX_MOVES];
            const int count = BookMoveList(board, list);
            if (e.move_index >= count) {
                fault(where + ": move index " + std::to_string(e.move_index) + " of " + std::to_string(count) +
                      " moves");
                continue;
            }
            if (!LeavesKingSafe(board, list[e.move_index]))
                fault(where + ": move index " + std::to_string(e.move_index) + " names an illegal move");
        }
    }
    for (int i = 0; i < n; ++i) {
        if (!seen[static_cast<std::size_t>(i)]) {
            fault("entry " + std::to_string(i) + " is in no chain");
        }
    }
    return faults;
}
