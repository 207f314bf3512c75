#pragma once

#include "net/Message.h"
#include "platform/base/CString.h"
#include "platform/loop/EventLoop.h"
#include "platform/store/PasswordHash.h"
#include "server/ClientSocket.h"
#include "server/ListenSocket.h"
#include "server/PlayerRecord.h"
#include "server/RatingWriter.h"
#include "server/ServerLog.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The game server: the accounts, the listening socket and the connected
// clients. Checks log-ins, keeps partners and free flags, relays messages
// to the player named as receiver, copies chat for everybody, adds score
// changes, answers info requests and sends the player list after every
// message that changes it. Everything runs on the loop's thread except
// the password work, whose results come back through the loop: log-ins of
// different connections are checked side by side, while each connection's
// own messages wait for its log-in's answer and so keep their order.
class CGameServer {
public:
    static constexpr UINT DEFAULT_PORT = 1301;
    static constexpr std::size_t LIST_BUFFER = 20000; // player list, zero byte included
    static constexpr int MAX_NAME = 32;                // bytes of a new account's name
    static constexpr int MAX_REFUSED_LOGINS = 5;
    // Log-ins are checked on one thread per core, at most this many: each
    // holds one password hash's memory while it works.
    static constexpr unsigned MAX_LOGIN_THREADS = 8;
    // Connections waiting to be accepted: after a restart every player comes
    // back at once, and a short queue makes most of them retry for seconds.
    static constexpr int LISTEN_BACKLOG = 1024;

    // Listens on port at bindAddress (null = every interface) and loads the
    // accounts from folder's "rating". A failed listen is logged; see
    // IsListening.
    CGameServer(CServerLog* view, EventLoop& loop, const std::string& folder = ".", UINT port = DEFAULT_PORT,
                const char* bindAddress = nullptr);
    virtual ~CGameServer();
    CGameServer(const CGameServer&) = delete;
    CGameServer& operator=(const CGameServer&) = delete;

    bool IsListening() const { return m_bListening; }
    UINT GetPort() const { return m_listenSocket.GetLocalPort(); }

    void AddClient(std::unique_ptr<CClientSocket> client);
    // Handles one message of client; false when it was dropped (not logged
    // in, or not under the connection's own name).
    bool ProcessMessage(CMessage& msg, CClientSocket* client);
    void BroadcastPlayerList();
    void RemoveClient(CClientSocket* client);
    void PingAll();
    void AnswerInfoRequest(const CMessage& msg, CClientSocket* client);
    void SortPlayers();

    CClientSocket* FindClient(const CString& name) const;
    int FindPlayer(const CString& name) const;
    void GetLocalAddresses(CString& out) const;
    void ListConnections(std::vector<CString>& lines) const;
    void ListRating(std::vector<CString>& lines);

    void LoadRating();
    // Hands the table to the writer thread, which replaces "rating"
    // atomically; a failure is logged.
    void SaveRating();
    // Waits for the writer; false when the last write failed.
    bool FlushRating();
    // Before the program ends: hashes the clear passwords still left from an
    // older file, saves and waits for the write. Returns its success.
    bool SaveRatingForExit();

    void Log(const CString& line);

    std::size_t GetClientCount() const { return m_clients.size(); }
    const std::vector<std::unique_ptr<CPlayerRecord>>& GetPlayers() const { return m_players; }

private:
    void StartLogin(const CMessage& msg, CClientSocket* client);
    void CheckLogin(const CString& name, std::string password, CClientSocket* client, int attempt);
    void FinishLogin(CClientSocket* client, int index, const CString& name);
    void RefuseLogin(CClientSocket* client, int kind, const CString& name);
    void ChangeScore(CClientSocket* client, const CMessage& msg);
    void HashLegacyInBackground();
    CClientSocket* FindBySerial(std::uint64_t serial) const;
    static bool IsValidNewName(const CString& name);

    std::vector<std::unique_ptr<CPlayerRecord>> m_players;
    CListenSocket m_listenSocket;
    std::vector<std::unique_ptr<CClientSocket>> m_clients;
    CServerLog* m_pView;

    EventLoop& m_loop;
    std::string m_folder;
    bool m_bListening = false;
    std::uint64_t m_nextSerial = 1;
    int m_legacyPending = 0;
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
    plat::PasswordWorker m_passwords;
    CRatingWriter m_writer;
};
