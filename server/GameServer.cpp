/*
 * Keeps the accounts and the connected clients, decides log-ins, passes messages between players
 * and stores the scores in the rating file. A message comes in through ProcessMessage, which
 * checks its sender, updates partners and scores, delivers it to its addressee and, for most
 * kinds, sends everybody a fresh player list. Password hashing and file writing report back
 * through functions posted to the event loop. Such a function first tests a weak pointer to
 * m_alive and, where a connection is concerned, finds it again by its serial number. Clients point
 * to account records owned by m_players, so the records must outlive the clients.
 */
#include "server/GameServer.h"

#include "platform/base/FileIo.h"
#include "platform/net/HostAddress.h"
#include "server/RatingFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

constexpr std::size_t MAX_RATING_FILE = 64u << 20;

// Gives, for example, "Ann(12)"; the player list, the info answers and the rating view share this
// form.
std::string PlayerLine(const CPlayerRecord& r)
{
    return r.name.Str() + "(" + std::to_string(r.score) + ")";
}

int SaturatingAdd(int a, int b)
{
    // Added in the wider type, since an int sum could overflow: INT_MAX plus 2 stays INT_MAX
    // instead of turning negative.
    const long long v = static_cast<long long>(a) + b;
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

} // namespace

CGameServer::CGameServer(CServerLog* view, EventLoop& loop, const std::string& folder, UINT port,
                         const char* bindAddress)
    : m_listenSocket(loop), m_pView(view), m_loop(loop), m_folder(folder.empty() ? "." : folder),
      m_passwords([&loop](std::function<void()> f) { loop.Post(std::move(f)); },
                  plat::PasswordWorker::ThreadsForCores(MAX_LOGIN_THREADS)),
      m_writer(
          m_folder + "/rating", [&loop](std::function<void()> f) { loop.Post(std::move(f)); },
          [this, alive = std::weak_ptr<char>(m_alive)](const std::string& error) {
              // The report comes through the loop and may run after the server is gone; an expired
              // pointer means that the members must not be touched.
              if (!alive.expired())
                  Log(CString("Cant save rating: " + error));
          })
{
    m_listenSocket.m_pServer = this;
    if (m_listenSocket.Create(port, bindAddress) && m_listenSocket.Listen(LISTEN_BACKLOG)) {
        // A failure to listen is logged but does not stop the construction: the rating is loaded
        // either way and m_bListening tells the outcome.
        m_bListening = true;
    } else {
        CString line;
        line.Format("Cant listen on port %u: %s", port,
                    static_cast<const char*>(CSocket::GetErrorMessage(m_listenSocket.GetLastError())));
        Log(line);
    }
    LoadRating();
}

CGameServer::~CGameServer()
{
    // The clients go first because they hold plain pointers to the records in m_players.
    m_clients.clear();
    m_players.clear();
    m_listenSocket.Close();
}

void CGameServer::Log(const CString& line)
{
    if (m_pView)
        m_pView->AddLine(line);
}

void CGameServer::AddClient(std::unique_ptr<CClientSocket> client)
{
    // Numbers are handed out upwards, so an answer for a connection that has gone cannot reach a
    // newer one, as it could with a reused address.
    client->m_nSerial = m_nextSerial++;
    m_clients.push_back(std::move(client));
}

// Finds logged-in connections only, so a caller may use m_pPlayer of the result without a test.
CClientSocket* CGameServer::FindClient(const CString& name) const
{
    for (const auto& c : m_clients)
        if (c->m_pPlayer && c->m_pPlayer->name == name)
            return c.get();
    return nullptr;
}

CClientSocket* CGameServer::FindBySerial(std::uint64_t serial) const
{
    for (const auto& c : m_clients)
        if (c->m_nSerial == serial)
            return c.get();
    return nullptr;
}

// The index holds only until m_players is sorted; code that waits for the worker must ask again by
// name.
int CGameServer::FindPlayer(const CString& name) const
{
    for (std::size_t i = 0; i < m_players.size(); ++i)
        if (m_players[i]->name == name)
            return static_cast<int>(i);
    return -1;
}

// A record is stored as name=score=password on one line, so '=' and line breaks in a name would
// spoil it. The unsigned type keeps bytes from 0x80 up from counting as negative and being refused
// as control characters.
bool CGameServer::IsValidNewName(const CString& name)
{
    if (name.IsEmpty() || name.GetLength() > MAX_NAME)
        return false;
    for (unsigned char c : name.Str())
        if (c < 0x20 || c == 0x7F || c == '=')
            return false;
    return true;
}

bool CGameServer::ProcessMessage(CMessage& msg, CClientSocket* client)
{
    CString line;
    msg.Describe(line);
    Log(line);

    // A log-in is the one kind accepted without an account. All others must carry the name of the
    // account logged in on this connection, so that nobody can send in another player's name.
    if (msg.m_nKind != MSGKIND_LOGIN) {
        if (!client->m_pPlayer) {
            line.Format("Dropped: %s has not logged in", static_cast<const char*>(client->m_strAddress));
            Log(line);
            return false;
        }
        if (msg.m_strFrom != client->m_pPlayer->name) {
            line.Format("Dropped: %s sends as %s", static_cast<const char*>(client->m_pPlayer->name),
                        static_cast<const char*>(msg.m_strFrom));
            Log(line);
            return false;
        }
    }

    switch (msg.m_nKind) {
    case MSGKIND_LOGIN:
        StartLogin(msg, client);
        return true; // the list follows once the log-in has been decided
    case MSGKIND_OFFER:
        if (CClientSocket* to = FindClient(msg.m_strTo)) {
            client->m_pPartner = to->m_pPlayer;
            to->m_bFree = 0;
        }
        break;
    case MSGKIND_ACCEPT:
        if (CClientSocket* to = FindClient(msg.m_strTo))
            client->m_pPartner = to->m_pPlayer;
        break;
    case MSGKIND_CHAT:
        if (msg.m_strTo.IsEmpty()) {
            // A chat line without a recipient goes to everybody logged in, the sender included,
            // each copy addressed to its receiver.
            CMessage copy = msg;
            for (const auto& c : m_clients) {
                if (!c->m_pPlayer)
                    continue;
                copy.m_strTo = c->m_pPlayer->name;
                c->SendMsg(copy);
            }
            return true;
        }
        break;
    // Leaves the switch, so the message is still delivered to the opponent and the new score goes
    // out with the list.
    case MSGKIND_RATING: ChangeScore(client, msg); break;
    case MSGKIND_INFO: AnswerInfoRequest(msg, client); return true;
    default: break;
    }

    std::vector<BYTE> bytes;
    for (const auto& c : m_clients) {
        if (c.get() == client || !c->m_pPlayer || c->m_pPlayer->name != msg.m_strTo)
            continue;
        // Serialised when the first receiver turns up, so a message to somebody who is absent
        // costs nothing.
        if (bytes.empty())
            msg.Serialize(bytes);
        c->SendBytes(bytes, true); // ahead of the round's lists
    }
    // Chat changes neither scores nor free flags, so the list would be the same as before.
    if (msg.m_nKind != MSGKIND_CHAT) {
        BroadcastPlayerList();
        if (m_pView)
            m_pView->Redraw();
    }
    return true;
}

void CGameServer::StartLogin(const CMessage& msg, CClientSocket* client)
{
    // The name rules apply to new accounts only; a name already in the rating file can log in
    // whatever it contains.
    if (FindPlayer(msg.m_strFrom) < 0 && !IsValidNewName(msg.m_strFrom)) {
        RefuseLogin(client, MSGKIND_NAME_IN_USE, msg.m_strFrom);
        return;
    }
    CheckLogin(msg.m_strFrom, std::string(msg.DataText()), client, 0);
}

// Decides a log-in; the slow hash work runs on the worker and the answer is
// given when it comes back, while the connection's later messages wait.
void CGameServer::CheckLogin(const CString& name, std::string password, CClientSocket* client, int attempt)
{
    std::weak_ptr<char> alive = m_alive;
    // The worker's answer may come after the client has left, so the callback carries the serial
    // number and not the pointer.
    const std::uint64_t serial = client->m_nSerial;
    const int index = FindPlayer(name);
    if (index >= 0) {
        const CString field = m_players[static_cast<std::size_t>(index)]->password;
        if (!plat::IsPasswordHash(field.Str())) {
            // A clear password from an older file: cheap to check here.
            FinishLogin(client, plat::CheckPassword(password, field.Str()) ? index : -1, name);
            return;
        }
        // Set while the answer is outstanding, so that later messages of this connection wait;
        // LoginDone lets them through once it is cleared.
        client->m_bLoginPending = true;
        m_passwords.Check(std::move(password), field.Str(), [this, alive, serial, name](bool ok) {
            if (alive.expired())
                return;
            CClientSocket* c = FindBySerial(serial);
            if (!c)
                return;
            c->m_bLoginPending = false;
            // Looked up again by name, because a rating request may have sorted m_players while
            // the check ran: the account at index 5 may be at index 2 by now.
            FinishLogin(c, ok ? FindPlayer(name) : -1, name);
            c->LoginDone();
        });
        return;
    }
    client->m_bLoginPending = true;
    // An unknown name makes a new account with the password given. The hash comes first, and the
    // record is made only after it has succeeded.
    m_passwords.Hash(password, [this, alive, serial, name, password, attempt](std::string field) {
        if (alive.expired())
            return;
        CClientSocket* c = FindBySerial(serial);
        if (!c)
            return; // gone before the account was made: nobody to make it for
        c->m_bLoginPending = false;
        if (field.empty()) {
            Log("Cant hash a password: out of memory");
            RefuseLogin(c, MSGKIND_WRONG_PASSWORD, name);
        } else if (FindPlayer(name) >= 0 && attempt == 0) {
            // Another connection registered the name meanwhile: check against it.
            CheckLogin(name, password, c, attempt + 1);
        } else if (FindPlayer(name) >= 0) {
            // A second collision is refused, which limits the recheck to one round.
            RefuseLogin(c, MSGKIND_WRONG_PASSWORD, name);
        } else {
            auto record = std::make_unique<CPlayerRecord>();
            record->name = name;
            record->password = CString(field);
            m_players.push_back(std::move(record));
            SaveRating();
            // The new record was added at the end and saving does not reorder the list, so the
            // last index is its own.
            FinishLogin(c, static_cast<int>(m_players.size()) - 1, name);
        }
        // The recheck above may have started another check and set the flag again; its own
        // callback then calls LoginDone. If it was decided at once, the waiting messages are
        // served here.
        if (!c->m_bLoginPending)
            c->LoginDone();
    });
}

void CGameServer::FinishLogin(CClientSocket* client, int index, const CString& name)
{
    // An index of -1 stands for a wrong password; a valid one means that the password was right.
    if (index < 0) {
        RefuseLogin(client, MSGKIND_WRONG_PASSWORD, name);
        return;
    }
    CPlayerRecord* record = m_players[static_cast<std::size_t>(index)].get();
    for (const auto& c : m_clients) {
        // An account can be in use on one connection at a time: a second one is refused even with
        // the right password, and the first stays logged in.
        if (c.get() != client && c->m_pPlayer == record) {
            RefuseLogin(client, MSGKIND_NAME_IN_USE, record->name);
            return;
        }
    }
    client->m_pPlayer = record;
    BroadcastPlayerList();
    if (m_pView)
        m_pView->Redraw();
}

void CGameServer::RefuseLogin(CClientSocket* client, int kind, const CString& name)
{
    CMessage answer;
    answer.Set(kind, "", name, nullptr, -1);
    client->SendMsg(answer);
    // Refusals add up per connection, whatever names were tried and for whatever reason.
    if (++client->m_nRefusedLogins >= MAX_REFUSED_LOGINS) {
        CString line;
        line.Format("%d refused log-ins from %s, disconnecting", client->m_nRefusedLogins,
                    static_cast<const char*>(client->m_strAddress));
        Log(line);
        client->Fail(EACCES);
    }
}

void CGameServer::ChangeScore(CClientSocket* client, const CMessage& msg)
{
    if (msg.m_data.size() >= 4) {
        const auto& d = msg.m_data;
        // Puts the number together from the lowest byte up, whatever the byte order of the
        // machine: FE FF FF FF gives -2. The top byte is widened to unsigned before the shift
        // because a set high bit would not fit an int.
        const auto delta = static_cast<std::int32_t>(d[0] | d[1] << 8 | d[2] << 16 | static_cast<std::uint32_t>(d[3]) << 24);
        // The client reports its own change, so anything but these three steps is logged and
        // leaves the score alone.
        if (delta == 2 || delta == -2 || delta == 1) {
            client->m_pPlayer->score = SaturatingAdd(client->m_pPlayer->score, delta);
            SaveRating();
        } else {
            CString line;
            line.Format("Ignored score change %d of %s", delta, static_cast<const char*>(client->m_pPlayer->name));
            Log(line);
        }
    }
    // Done even if the change was ignored or the payload too short: the message also ends the game
    // and frees the player.
    client->m_pPartner = nullptr;
    client->m_bFree = 1;
}

void CGameServer::BroadcastPlayerList()
{
    // One text and one serialisation for every receiver. A line that would
    // not fit with the closing zero byte is left out whole.
    std::string text;
    for (const auto& c : m_clients) {
        if (!c->m_pPlayer)
            continue;
        // A free player with 12 points gives "Ann(12) 1" and a line break; a busy one ends in 0.
        const std::string line = PlayerLine(*c->m_pPlayer) + (c->m_bFree ? " 1\n" : " 0\n");
        if (text.size() + line.size() + 1 > LIST_BUFFER)
            break;
        text += line;
    }
    CMessage list;
    // The list travels under the log-in kind and is thereby also the answer to a successful
    // log-in: FinishLogin sends no other.
    list.Set(MSGKIND_LOGIN, "", "", text.data(), static_cast<int>(text.size()));
    std::vector<BYTE> bytes;
    list.Serialize(bytes);
    for (const auto& c : m_clients)
        if (c->m_pPlayer)
            c->SendBytes(bytes);
}

void CGameServer::RemoveClient(CClientSocket* client)
{
    auto it = std::find_if(m_clients.begin(), m_clients.end(), [client](const auto& c) { return c.get() == client; });
    // A client already removed is not in the list any more, so a second call does nothing.
    if (it == m_clients.end())
        return;
    if (CPlayerRecord* player = client->m_pPlayer) {
        CString line;
        line.Format("%s leave us", static_cast<const char*>(player->name));
        Log(line);
        // Whoever had the leaver as partner is free again.
        for (const auto& c : m_clients) {
            if (c.get() != client && c->m_pPartner == player) {
                c->m_pPartner = nullptr;
                c->m_bFree = 1;
            }
        }
    }
    // The empty function below holds this pointer, and the socket is destroyed along with it.
    // Until then the caller's plain pointer stays good.
    std::shared_ptr<CClientSocket> gone(std::move(*it));
    // Erased before the broadcast, so the leaver is neither listed nor sent the list.
    m_clients.erase(it);
    // The socket may be inside its own handler: it dies after the dispatch.
    m_loop.DeferDelete([gone] {});
    BroadcastPlayerList();
    if (m_pView)
        m_pView->Redraw();
}

void CGameServer::PingAll()
{
    for (const auto& c : m_clients) {
        if (!c->m_pPlayer)
            continue;
        CMessage ping;
        ping.Set(MSGKIND_PING, "", c->m_pPlayer->name, nullptr, -1);
        c->SendMsg(ping);
    }
}

void CGameServer::SortPlayers()
{
    // Players with equal scores keep their order. The sort moves the owning pointers and not the
    // records, so the clients' m_pPlayer and m_pPartner stay right while indices change.
    std::stable_sort(m_players.begin(), m_players.end(),
                     [](const auto& a, const auto& b) { return a->score > b->score; });
}

void CGameServer::AnswerInfoRequest(const CMessage& msg, CClientSocket* client)
{
    const std::string_view word = msg.DataText();
    std::string text;
    BYTE sub = SUBCODE_CHESS;
    // The answer must stay readable by the other side: its payload limit.
    const std::size_t room = CMessage::MAX_DATA - 1;
    if (word == "NEWS") {
        std::string news;
        // Six bytes are held back for the heading "News:" and its line break, so that heading and
        // file together stay within the limit.
        const plat::FileRead read =
            plat::ReadWholeFile(m_folder + "/info.txt", news, {.maxBytes = room - 6, .overflow = plat::Overflow::Truncate});
        // A file that is missing or cannot be read means no answer at all, and so does an unknown
        // word below.
        if (!read.Ok())
            return;
        if (read.truncated)
            Log("info.txt is longer than one message can carry; sending its beginning");
        text = "News:\n" + news;
        sub = SUBCODE_NONE;
    } else {
        SortPlayers();
        std::size_t count = 0;
        if (word == "TOP20") {
            text = "Top20:\n";
            count = std::min<std::size_t>(20, m_players.size());
        } else if (word == "STATISTIC") {
            text = "Statistics:\n";
            count = m_players.size();
        } else {
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const std::string line = PlayerLine(*m_players[i]) + "\n";
            // The answer ends with the last whole line that fits; the players after it, those with
            // the lowest scores, are left out.
            if (text.size() + line.size() > room)
                break;
            text += line;
        }
    }
    CMessage answer;
    answer.Set(MSGKIND_INFO, "", client->m_pPlayer->name, text.data(), static_cast<int>(text.size()), sub);
    client->SendMsg(answer);
}

void CGameServer::GetLocalAddresses(CString& out) const
{
    out.Empty();
    std::string host = plat::GetLocalHostName();
    if (host.size() > 50)
        host.resize(50);
    for (const auto& a : plat::LookUpIPv4Addresses(host)) {
        out += CString(a);
        // Follows each address, so the text ends in a semicolon too.
        out += ';';
    }
}

void CGameServer::ListConnections(std::vector<CString>& lines) const
{
    for (const auto& c : m_clients) {
        CString line;
        // A connection that has not logged in still yields a line, possibly empty, so the result
        // has one entry per connection.
        if (c->m_pPlayer)
            line.Format("%s(%i)-%i", static_cast<const char*>(c->m_pPlayer->name), c->m_pPlayer->score, c->m_bFree);
        if (c->m_pPartner) {
            CString partner;
            partner.Format(" play vs %s(%i)-%i", static_cast<const char*>(c->m_pPartner->name), c->m_pPartner->score,
                           c->m_bFree);
            line += partner;
        }
        lines.push_back(line);
    }
}

void CGameServer::ListRating(std::vector<CString>& lines)
{
    SortPlayers();
    for (const auto& r : m_players)
        lines.push_back(CString(PlayerLine(*r)));
}

void CGameServer::LoadRating()
{
    std::string text;
    const plat::FileRead read =
        plat::ReadWholeFile(m_folder + "/rating", text, {.maxBytes = MAX_RATING_FILE, .overflow = plat::Overflow::Truncate});
    // A missing file is normal at the first start and is not logged; any other failure is.
    if (read.status == plat::FileRead::Status::Missing)
        return; // no file yet: no accounts
    if (!read.Ok()) {
        CString line;
        line.Format("rating cannot be read (%s)", std::strerror(read.error));
        Log(line);
        return;
    }
    if (read.truncated)
        Log("rating is too large; reading its beginning only");
    RatingFile::Parsed parsed = RatingFile::Parse(text);
    for (int lineNo : parsed.badLines) {
        CString line;
        line.Format("rating: line %d is not name=score=password, skipped", lineNo);
        Log(line);
    }
    // Each record gets its own place on the heap, so pointers to it stay good while the list grows
    // or is sorted.
    for (auto& r : parsed.records)
        m_players.push_back(std::make_unique<CPlayerRecord>(std::move(r)));
    HashLegacyInBackground();
}

// Clear passwords from an older file are hashed while the worker has nothing
// else to do, and saved together once all are done.
void CGameServer::HashLegacyInBackground()
{
    std::weak_ptr<char> alive = m_alive;
    for (const auto& r : m_players) {
        if (plat::IsPasswordHash(r->password.Str()))
            continue;
        // Counts the jobs still out. The last callback brings it to 0 and saves, so three clear
        // passwords lead to one save and not to three.
        ++m_legacyPending;
        CPlayerRecord* record = r.get();
        const CString clear = r->password;
        m_passwords.HashWhenIdle(clear.Str(), [this, alive, record, clear](std::string field) {
            if (alive.expired())
                return;
            // Stored only if the hash succeeded and the password is still the one that was hashed;
            // a value changed meanwhile is not overwritten.
            if (!field.empty() && record->password == clear)
                record->password = CString(field);
            if (--m_legacyPending == 0)
                SaveRating();
        });
    }
}

void CGameServer::SaveRating()
{
    std::vector<const CPlayerRecord*> records;
    records.reserve(m_players.size());
    for (const auto& r : m_players)
        records.push_back(r.get());
    // The text is built here, on the caller's side, so the writer gets a finished snapshot and
    // never reads the records themselves.
    m_writer.Save(RatingFile::Format(records));
}

bool CGameServer::FlushRating()
{
    return m_writer.Flush();
}

// Hashes the remaining clear passwords on the spot instead of waiting for the worker's callbacks,
// then saves and returns the result of the flush.
bool CGameServer::SaveRatingForExit()
{
    for (const auto& r : m_players) {
        if (plat::IsPasswordHash(r->password.Str()))
            continue;
        std::string field = plat::HashPassword(r->password.Str());
        // If hashing fails, the clear password stays in the record, so the account can still log
        // in after the next start.
        if (!field.empty())
            r->password = CString(field);
    }
    SaveRating();
    return FlushRating();
}
