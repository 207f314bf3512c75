/*
 * Runs searches without the game's window: a board text and options become a position, a time
 * control and a host, and the results are printed once the search returns. The host is installed
 * globally before a search and removed after it, so it must outlive the search. The node count
 * comes from the host's pump counter, and the speed divides it by the time spent inside
 * FindBestMove alone.
 */
#include "tools/engine-cli/GoCommand.h"

#include "engine/Board.h"
#include "engine/BoardText.h"
#include "engine/HeadlessSearchHost.h"
#include "engine/PositionHistory.h"
#include "engine/San.h"
#include "engine/Search.h"
#include "engine/SearchStatistics.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr int EXIT_BAD_BOARD = 1;
constexpr int EXIT_USAGE = 2;

// Messages are printed here, so callers only return the status.
bool ReadSearchBoard(const char* text, Board& board)
{
    std::istringstream in(text);
    in >> board;
    if (in.fail()) {
        std::cerr << "engine-cli: not a readable board text: \"" << text << "\"\n";
        return false;
    }
    // The search reads both kings' squares.
    if (board.GetMaterial(White).Count(King) != 1 || board.GetMaterial(Black).Count(King) != 1) {
        std::cerr << "engine-cli: the search needs one king of each colour\n";
        return false;
    }
    return true;
}

// Accepts a whole decimal number within low and high, and leaves value alone otherwise. The null
// test covers an option that is the last argument, where a[1] is the terminator.
bool ParseNumber(const char* text, int low, int high, int& value)
{
    if (text == nullptr)
        return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // "12x" stops at the x and is refused, as is text without digits. A number too big for long is
    // clamped by strtol and then fails the range test.
    if (end == text || *end != 0 || v < low || v > high)
        return false;
    value = static_cast<int>(v);
    return true;
}

// The defaults stand for options not given: no time used, no moves played, no randomizing.
struct GoRequest {
    TimeControl control;
    int used = 0;
    int movesPlayed = 0;
    bool random = false;
};

// Reads the control and its options; false on anything else.
bool ParseRequest(char** args, GoRequest& request)
{
    // --used, --moves and --random alone do not make a request; one of the controls must appear.
    // If several do, the last one wins.
    bool haveControl = false;
    for (char** a = args; *a != nullptr; ++a) {
        const std::string option = *a;
        int v1 = 0, v2 = 0;
        if (option == "--random") {
            request.random = true;
        } else if (option == "--ply" && ParseNumber(a[1], 1, 20, v1)) {
            request.control = TimeControl(TimeControlType::Ply, v1, 0);
            haveControl = true;
            ++a;
        } else if (option == "--time" && ParseNumber(a[1], 1, 100000, v1)) {
            request.control = TimeControl(TimeControlType::Time, v1, 0);
            haveControl = true;
            ++a;
        } else if (option == "--game" && ParseNumber(a[1], 1, 100000, v2)) {
            request.control = TimeControl(TimeControlType::Game, 0, v2);
            haveControl = true;
            ++a;
        } else if (option == "--tournament" && ParseNumber(a[1], 0, 100000, v1) && ParseNumber(a[2], 1, 100000, v2)) {
            // The tests run left to right, so a[2] is read only after a[1] has parsed and is known
            // not to be the terminator. Both values are then skipped.
            request.control = TimeControl(TimeControlType::Tournament, v1, v2);
            haveControl = true;
            a += 2;
        } else if (option == "--used" && ParseNumber(a[1], 0, 10000000, v1)) {
            request.used = v1;
            ++a;
        } else if (option == "--moves" && ParseNumber(a[1], 0, 10000, v1)) {
            request.movesPlayed = v1;
            ++a;
        } else {
            // Each test above joins the name and its number, so a known option with a bad value,
            // such as "--ply 0", also ends here.
            return false;
        }
    }
    return haveControl;
}

// A game history of `moves` full moves before the position. Each record is a
// pawn move, so no repetition reaches back past it.
void FillHistory(PositionHistory& history, const Board& board, int moves)
{
    const DetailedMove pawnMove(Move(Square(52), Square(44), Invalid), Piece(Pawn, White), Piece::EmptyPiece,
                                SpecialKind::Normal);
    // A full move is one move by each side, so 20 moves played add 40 records. The same board goes
    // into each.
    for (int i = 0; i < 2 * moves; ++i)
        history.Add(board, pawnMove);
}

double SecondsSince(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

long long PerSecond(long nodes, double seconds)
{
    // A search too short for the clock to measure reports 0 instead of dividing by zero. 50000
    // nodes in 0.4 s give 125000.
    return seconds > 0 ? static_cast<long long>(nodes / seconds) : 0;
}

} // namespace

int RunGo(char** args)
{
    Board board;
    if (args[0] == nullptr)
        return EXIT_USAGE;
    if (!ReadSearchBoard(args[0], board))
        return EXIT_BAD_BOARD;
    GoRequest request;
    // The board text in args[0] has been used, so the options start one further on.
    if (!ParseRequest(args + 1, request)) {
        std::cerr << "engine-cli: go needs one of --ply N, --time S, --game MINUTES --used SECONDS --moves "
                     "PLAYED, --tournament MOVES MINUTES --used SECONDS --moves PLAYED; and may take --random\n";
        return EXIT_USAGE;
    }

    PositionHistory history;
    FillHistory(history, board, request.movesPlayed);
    HeadlessSearchHost host;
    host.SetRandomizeMoves(request.random);
    // Only the side to move gets the used time, as it is the one whose clock the search spends.
    host.SetUsedSeconds(board.SideToMove(), request.used);
    host.SetPositionHistory(&history);
    SetSearchHost(&host);

    Search search;
    SearchStatistics statistics;
    const auto begin = std::chrono::steady_clock::now();
    const Move best = search.FindBestMove(nullptr, board, request.control, false, statistics, NullMove, false);
    const double seconds = SecondsSince(begin);
    // The host is a local object, so the global pointer must be cleared before it goes out of
    // scope.
    SetSearchHost(nullptr);

    // This text stays when the search returns the null move, which has no notation to print.
    char san[SAN_BUFFER_SIZE] = "(none)";
    if (!best.IsNull())
        MoveToSan(board, best, san);
    std::cout << "bestmove " << san << '\n'
              << "value " << statistics.value << '\n'
              << "depth " << statistics.depth << '\n'
              << "nodes " << host.Pumps() << '\n'
              << "nps " << PerSecond(host.Pumps(), seconds) << '\n';
    std::fprintf(stderr, "%.3f s, depth reached %d, time target %u s, state %d\n", seconds, statistics.depth_reached,
                 search.GetTimeTarget(), static_cast<int>(statistics.state));
    return 0;
}

int RunBench(char** /*args*/)
{
    // Opening, middlegame and endgame positions of ordinary games.
    static const char* const POSITIONS[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 1",
        "r2q1rk1/pp2bppp/2n1pn2/2pp4/3P1B2/2PBPN2/PP1N1PPP/R2QK2R w KQ - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "2r3k1/pp3pp1/4p2p/3p4/3P4/4PN1P/PP3PP1/2R3K1 w - - 0 1",
        "8/5pk1/6p1/3K4/8/6P1/5P2/8 w - - 0 1",
    };
    constexpr int DEPTH = 5;
    // One host serves all positions, so its counter adds up to the total printed at the end.
    HeadlessSearchHost host;
    SetSearchHost(&host);
    double seconds = 0;
    for (const char* text : POSITIONS) {
        Board board;
        if (!ReadSearchBoard(text, board))
            return EXIT_BAD_BOARD;
        // A new board, search and statistics for each position keep these objects from carrying
        // anything over to the next.
        Search search;
        SearchStatistics statistics;
        const auto begin = std::chrono::steady_clock::now();
        search.FindBestMove(nullptr, board, TimeControl(TimeControlType::Ply, DEPTH, 0), false, statistics, NullMove,
                            false);
        // Only the searches are summed; reading the board texts does not lower the speed.
        seconds += SecondsSince(begin);
    }
    SetSearchHost(nullptr);
    std::cout << "nodes " << host.Pumps() << '\n' << "nps " << PerSecond(host.Pumps(), seconds) << '\n';
    return 0;
}
