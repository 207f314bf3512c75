/*
 * Asks the system for this machine's name and for a host's IPv4 addresses, turning a failure into
 * an empty result.
 */
#include "platform/net/HostAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

namespace plat {

std::string GetLocalHostName()
{
    char name[256] = {};
    // One byte is held back, so a truncated name still ends in a zero.
    if (gethostname(name, sizeof name - 1) != 0)
        return std::string();
    return std::string(name);
}

std::vector<std::string> LookUpIPv4Addresses(const std::string& host)
{
    std::vector<std::string> out;
    if (host.empty())
        return out;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Without a socket type the resolver may list an address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0)
        return out;
    for (addrinfo* ai = list; ai; ai = ai->ai_next) {
        const auto* sa = reinterpret_cast<const sockaddr_in*>(ai->ai_addr);
        char text[INET_ADDRSTRLEN] = {};
        if (!inet_ntop(AF_INET, &sa->sin_addr, text, sizeof text))
            continue;
        std::string dotted(text);
        bool seen = false;
        // A linear search drops repeats and keeps the first occurrence's place.
        for (const auto& a : out)
            seen = seen || a == dotted;
        if (!seen)
            out.push_back(dotted);
    }
    freeaddrinfo(list);
    return out;
}

} // namespace plat
