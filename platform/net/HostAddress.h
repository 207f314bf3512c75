#pragma once

#include <string>
#include <vector>

namespace plat {

// This computer's host name, or empty when it cannot be had.
std::string GetLocalHostName();

// The IPv4 addresses of host in dotted form, in the resolver's order;
// empty when the lookup fails.
std::vector<std::string> LookUpIPv4Addresses(const std::string& host);

} // namespace plat
