// engine-cli: drives the engine from the command line, for checking it from
// outside the game.
//
//   engine-cli perft "<board text>" <depth>   leaf count on stdout; time on stderr
//   engine-cli moves "<board text>"           legal moves in generator order
//   engine-cli san "<board text>"             the same moves in short algebraic notation
//   engine-cli parse "<board text>" <text>    the move a notation text names, or "null"
//   engine-cli eval "<board text>"            static evaluation for the side to move
//   engine-cli book "<board text>"            the opening book's moves and their weights
//   engine-cli go "<board text>" <control>    search the position (see GoCommand.h)
//   engine-cli bench                          fixed searches: node count and speed
//
// A board text that does not read ends the program with a message on stderr
// and exit status 1; a usage error gives status 2.

#include "engine/Board.h"
#include "engine/BoardText.h"
#include "engine/Evaluation.h"
#include "engine/Movegen.h"
#include "engine/Perft.h"
#include "engine/San.h"
#include "tools/engine-cli/BookCommand.h"
#include "tools/engine-cli/GoCommand.h"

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
constexpr int VARIABLE = -1;

struct Command {
    const char* name;
    const char* arguments;
    int argumentCount; // after the command name; VARIABLE: one or more
    int (*run)(char** args);
};

bool ReadBoard(const char* text, Board& board)
{
    std::istringstream in(text);
    in >> board;
    if (in.fail()) {
        std::cerr << "engine-cli: not a readable board text: \"" << text << "\"\n";
        return false;
    }
    return true;
}

bool ParseInt(const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != 0 || v < low || v > high)
        return false;
    value = static_cast<int>(v);
    return true;
}

int RunPerft(char** args)
{
    Board board;
    if (!ReadBoard(args[0], board))
        return EXIT_BAD_BOARD;
    int depth = 0;
    if (!ParseInt(args[1], 0, 20, depth)) {
        std::cerr << "engine-cli: the depth must be a number from 0 to 20\n";
        return EXIT_USAGE;
    }
    const auto begin = std::chrono::steady_clock::now();
    const std::uint64_t leaves = Perft(board, depth);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::cout << leaves << std::endl;
    std::fprintf(stderr, "%.3f s, %.0f leaves/s\n", seconds, seconds > 0 ? leaves / seconds : 0.0);
    return 0;
}

// The legal moves of the side to move, in generator order.
int LegalMoves(Board& board, Move* legalMoves)
{
    Move moves[MAX_MOVES];
    MoveGenerator generator(board, 0, NullMove);
    const int n = generator.GenerateMoves(moves, 0, 1);
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const MoveWithUndo move(board, moves[i]);
        board.MakeMove(move);
        const Square king = board.KingSquare(board.OppositeSide());
        const bool legal = !king.OnBoard() || board.AttackerCount(king, board.SideToMove()) == 0;
        board.UndoMove(move);
        if (legal)
            legalMoves[count++] = moves[i];
    }
    return count;
}

int RunMoves(char** args)
{
    Board board;
    if (!ReadBoard(args[0], board))
        return EXIT_BAD_BOARD;
    Move moves[MAX_MOVES];
    const int n = LegalMoves(board, moves);
    for (int i = 0; i < n; ++i)
        std::cout << DetailedMove(board, moves[i]).Image() << '\n';
    return 0;
}

int RunSan(char** args)
{
    Board board;
    if (!ReadBoard(args[0], board))
        return EXIT_BAD_BOARD;
    Move moves[MAX_MOVES];
    const int n = LegalMoves(board, moves);
    char text[SAN_BUFFER_SIZE];
    for (int i = 0; i < n; ++i) {
        MoveToSan(board, moves[i], text);
        std::cout << text << '\n';
    }
    return 0;
}

int RunParse(char** args)
{
    Board board;
    if (!ReadBoard(args[0], board))
        return EXIT_BAD_BOARD;
    const Move move = SanToMove(board, board.SideToMove(), args[1]);
    if (move.IsNull())
        std::cout << "null\n";
    else
        std::cout << DetailedMove(board, move).Image() << '\n';
    return 0;
}

int RunEval(char** args)
{
    Board board;
    if (!ReadBoard(args[0], board))
        return EXIT_BAD_BOARD;
    // The evaluation reads both kings' squares; the board text also admits
    // the position editor's boards without them.
    if (board.GetMaterial(White).Count(King) != 1 || board.GetMaterial(Black).Count(King) != 1) {
        std::cerr << "engine-cli: the evaluation needs one king of each colour\n";
        return EXIT_BAD_BOARD;
    }
    std::cout << MaterialScoreToMove(board) + PositionalScore(board) << '\n';
    return 0;
}

int RunBook(char** args)
{
    Board board;
    if (!ReadBoard(args[0], board))
        return EXIT_BAD_BOARD;
    return PrintBookMoves(board, std::cout);
}

const Command COMMANDS[] = {
    {"perft", "\"<board text>\" <depth>", 2, RunPerft},
    {"moves", "\"<board text>\"", 1, RunMoves},
    {"san", "\"<board text>\"", 1, RunSan},
    {"parse", "\"<board text>\" <text>", 2, RunParse},
    {"eval", "\"<board text>\"", 1, RunEval},
    {"book", "\"<board text>\"", 1, RunBook},
    {"go", "\"<board text>\" --ply N | --time S | --game MINUTES --used SECONDS --moves PLAYED | "
           "--tournament MOVES MINUTES --used SECONDS --moves PLAYED [--random]",
     VARIABLE, RunGo},
    {"bench", "", 0, RunBench},
};

int Usage()
{
    std::cerr << "usage:\n";
    for (const Command& c : COMMANDS)
        std::cerr << "  engine-cli " << c.name << ' ' << c.arguments << '\n';
    return EXIT_USAGE;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    for (const Command& c : COMMANDS) {
        if (std::strcmp(argv[1], c.name) != 0)
            continue;
        if (c.argumentCount == VARIABLE ? argc - 2 < 1 : argc - 2 != c.argumentCount)
            return Usage();
        return c.run(argv + 2);
    }
    return Usage();
}
