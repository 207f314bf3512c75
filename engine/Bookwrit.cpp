/*
 * Turns a text of weighted opening lines into book images in two stages. ReadLines cuts the text
 * into lines, expands names through ExpandLine and hands each line to AddLine, which plays it from
 * the initial position and records, per side to move and hash code, the moves, their weights and
 * the move lists seen. Build then groups one side's positions by bucket and writes the bytes,
 * leaving out moves whose index differs between the recorded lists. Reading can be repeated for
 * several texts before building, as the records add up.
 */
#include "engine/Bookwrit.h"

#include "engine/BoardText.h"
#include "engine/Hash.h"
#include "engine/Movegen.h"
#include "engine/San.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <istream>
#include <sstream>

namespace {

void PutU16(std::vector<std::uint8_t>& out, std::size_t at, unsigned v)
{
    out[at] = static_cast<std::uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

// Digits followed by at least one dot: "12." and "12..." pass, while "12", "e4" and "1.e4" do not
// and are then taken as moves.
bool IsMoveNumber(const std::string& token)
{
    std::size_t i = 0;
    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])))
        ++i;
    if (i == 0 || i == token.size())
        return false;
    while (i < token.size() && token[i] == '.')
        ++i;
    return i == token.size();
}

} // namespace

// Appends to moves; on failure the tokens before the fault are already in it, and the caller drops
// them. Names are stored fully expanded, so one lookup is enough and a name can use only those
// defined above it.
bool Bookwrit::ExpandLine(const std::string& text, std::vector<std::string>& moves, std::string& error) const
{
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token[0] == '@') {
            const auto it = m_names.find(token.substr(1));
            if (it == m_names.end()) {
                error = "unknown name " + token;
                return false;
            }
            moves.insert(moves.end(), it->second.begin(), it->second.end());
        } else if (!IsMoveNumber(token)) {
            // Check signs and comments on a move are allowed; the castling
            // words are read only without them.
            while (token.size() > 1 && std::strchr("+#!?", token.back()))
                token.pop_back();
            moves.push_back(token);
        }
    }
    return true;
}

bool Bookwrit::ReadLines(std::istream& in, const std::string& sourceName)
{
    // The error list grows over all texts read, so comparing its size judges this call alone.
    const std::size_t errorsBefore = m_errors.size();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = sourceName + ":" + std::to_string(number);
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string first;
        if (!(words >> first))
            continue;
        std::string rest;
        std::getline(words, rest);
        std::vector<std::string> moves;
        std::string error;
        if (first[0] == '@') {
            std::istringstream r(rest);
            std::string eq;
            // The equals sign must stand alone between spaces: "@a=e4" reads as one word and is
            // refused.
            if (first.size() < 2 || !(r >> eq) || eq != "=") {
                m_errors.push_back(where + ": a name is defined as @name = moves");
                continue;
            }
            std::getline(r, rest);
            if (!ExpandLine(rest, moves, error)) {
                m_errors.push_back(where + ": " + error);
                continue;
            }
            // emplace leaves an existing definition as it was, so after the error the first one
            // stays in use.
            if (!m_names.emplace(first.substr(1), moves).second)
                m_errors.push_back(where + ": " + first + " is already defined");
            continue;
        }
        // Only a single digit is accepted, so "10" or "1." at the start of a line is a fault, and
        // the weight fits the entry's byte.
        if (first.size() != 1 || first[0] < '1' || first[0] > '9') {
            m_errors.push_back(where + ": a line starts with its weight, 1 to 9");
            continue;
        }
        if (!ExpandLine(rest, moves, error)) {
            m_errors.push_back(where + ": " + error);
            continue;
        }
        AddLine(moves, first[0] - '0', where);
    }
    return m_errors.size() == errorsBefore;
}

void Bookwrit::AddLine(const std::vector<std::string>& moves, int weight, const std::string& where)
{
    // Resolve the whole line first, so that a faulty line adds nothing.
    Board board;
    std::vector<Move> resolved;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const Move m = SanToMove(board, board.SideToMove(), moves[i].c_str());
        if (m.IsNull()) {
            std::ostringstream fen;
            fen << board;
            std::string text = fen.str();
            if (!text.empty() && text.back() == '\n')
                text.pop_back();
            m_errors.push_back(where + ": move " + std::to_string(i + 1) + " \"" + moves[i] +
                               "\" is not one legal move in " + text);
            return;
        }
        resolved.push_back(m);
        // DetailedMove is built from the board before the move; the next word is then resolved on
        // the board after it.
        board.MakeMove(DetailedMove(board, m));
    }
    ++m_lines;
    board.Reset();
    for (const Move& m : resolved) {
        const Color side = board.SideToMove();
        Move list[MAX_MOVES];
        const int n = BookMoveList(board, list);
        std::vector<Move> moveList(list, list + n);

        auto [it, inserted] = m_positions[side].try_emplace(board.HashCode());
        Position& p = it->second;
        if (inserted) {
            p.hash = board.HashCode();
            p.bucketHash = BookHash(board);
            // The size already counts the new element, so the first position gets 1.
            p.order = static_cast<int>(m_positions[side].size());
            m_boards[side].emplace(p.hash, board);
        }
        // A position reached again with other castling rights has the same hash but may bring a
        // different list. Each distinct list is kept for StableIndex to compare.
        if (std::find(p.moveLists.begin(), p.moveLists.end(), moveList) == p.moveLists.end())
            p.moveLists.push_back(std::move(moveList));
        // A move given 3 by one line and 9 by another ends with 9, whichever comes first.
        auto w = std::find_if(p.weights.begin(), p.weights.end(), [&](const auto& e) { return e.first == m; });
        if (w == p.weights.end())
            p.weights.emplace_back(m, weight);
        else
            w->second = std::max(w->second, weight);
        board.MakeMove(DetailedMove(board, m));
    }
}

// The move's index, when it is the same in every generated list seen for the
// position; -1 otherwise.
int Bookwrit::StableIndex(const Position& p, const Move& move)
{
    // AddLine stores a list with each position, so there is a front. A move at index 5 in one list
    // and 7 in another gives -1, as does a move missing from one of them.
    const std::vector<Move>& first = p.moveLists.front();
    const auto at = std::find(first.begin(), first.end(), move);
    if (at == first.end())
        return -1;
    const std::size_t index = static_cast<std::size_t>(at - first.begin());
    for (const std::vector<Move>& list : p.moveLists) {
        if (index >= list.size() || list[index] != move)
            return -1;
    }
    return static_cast<int>(index);
}

int Bookwrit::DroppedEntries(Color side) const
{
    int dropped = 0;
    for (const auto& [hash, p] : m_positions[side]) {
        for (const auto& [move, weight] : p.weights)
            dropped += StableIndex(p, move) < 0 ? 1 : 0;
    }
    return dropped;
}

std::vector<const Bookwrit::Position*> Bookwrit::Kept(Color side) const
{
    std::vector<const Position*> kept;
    // The hash map's own order is unspecified, so the sort is what makes equal input give equal
    // bytes. The pointers refer into m_positions and hold as long as no position is removed.
    for (const auto& [hash, p] : m_positions[side])
        kept.push_back(&p);
    std::sort(kept.begin(), kept.end(), [](const Position* a, const Position* b) { return a->order < b->order; });
    return kept;
}

// buckets must be 1 to 65535: it divides the bucket hash and is written to a 16-bit field.
std::vector<std::uint8_t> Bookwrit::Build(Color side, int buckets) const
{
    struct Entry {
        std::uint32_t hash;
        int weight;
        int index;
    };
    // Each bucket's chain: its positions in first-seen order, each
    // position's moves by weight, highest first (ties in first-seen order).
    std::vector<std::vector<Entry>> chains(static_cast<std::size_t>(buckets));
    for (const Position* p : Kept(side)) {
        std::vector<std::pair<Move, int>> moves = p->weights;
        std::stable_sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        for (const auto& [move, weight] : moves) {
            const int index = StableIndex(*p, move);
            // The index is stored in one byte, hence the upper limit.
            if (index >= 0 && index <= 255)
                chains[p->bucketHash % static_cast<std::uint32_t>(buckets)].push_back({p->hash, weight, index});
        }
    }
    std::size_t count = 0;
    for (const auto& chain : chains)
        count += chain.size();
    if (count >= BOOK_END)
        return {}; // the format cannot index so many entries

    const std::size_t entries = BOOK_HEADER_SIZE + 2 * static_cast<std::size_t>(buckets);
    std::vector<std::uint8_t> out(entries + BOOK_ENTRY_SIZE * count, 0);
    out[0] = BOOK_VERSION;
    PutU16(out, 1, static_cast<unsigned>(buckets));
    PutU16(out, 3, static_cast<unsigned>(count));
    // next runs on over all chains, so the entries of a chain lie side by side. Chains of 2, 0 and
    // 1 entries get the heads 0, 0xFFFF and 2, and their entries the links 1, 0xFFFF and 0xFFFF.
    std::size_t next = 0;
    for (std::size_t b = 0; b < chains.size(); ++b) {
        PutU16(out, BOOK_HEADER_SIZE + 2 * b, chains[b].empty() ? BOOK_END : static_cast<unsigned>(next));
        for (std::size_t i = 0; i < chains[b].size(); ++i, ++next) {
            const std::size_t at = entries + BOOK_ENTRY_SIZE * next;
            PutU32(out, at, chains[b][i].hash);
            out[at + 4] = static_cast<std::uint8_t>(chains[b][i].weight);
            out[at + 5] = static_cast<std::uint8_t>(chains[b][i].index);
            PutU16(out, at + 6, i + 1 < chains[b].size() ? static_cast<unsigned>(next + 1) : BOOK_END);
        }
    }
    return out;
}
