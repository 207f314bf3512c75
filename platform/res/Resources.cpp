/*
 * Finds embedded resources by scanning registered tables, or hands the search to a module when one
 * is given. Lookup keys are put into canonical form first and then compared byte for byte with the
 * table entries, so an entry spelled "txt" would never match. Tables are kept by pointer under one
 * mutex.
 */
#include "platform/res/Resources.h"

#include "platform/res/ResourceModule.h"

#include <mutex>
#include <vector>

namespace plat {

std::string CanonicalResourceKey(std::string_view key)
{
    // Two to six characters means "#" and at most five digits, so value cannot pass 99999 or
    // overflow. "#007" gives 7 and becomes "#7"; "#70000" exceeds 65535 and is kept as a name.
    if (key.size() >= 2 && key.size() <= 6 && key[0] == '#') {
        unsigned value = 0;
        bool digits = true;
        for (std::size_t i = 1; i < key.size(); ++i) {
            if (key[i] < '0' || key[i] > '9') {
                digits = false;
                break;
            }
            value = value * 10 + static_cast<unsigned>(key[i] - '0');
        }
        if (digits && value <= 0xFFFF)
            return "#" + std::to_string(value);
    }
    std::string out(key);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

namespace {

struct Table {
    const EmbeddedResource* entries;
    std::size_t count;
};

std::mutex& TablesLock()
{
    static std::mutex lock;
    return lock;
}

// Built on first use, so a static initialiser in another source file can register its table before
// this file's own statics would be ready.
std::vector<Table>& Tables()
{
    static std::vector<Table> tables;
    return tables;
}

} // namespace

void RegisterEmbeddedResources(const EmbeddedResource* entries, std::size_t count)
{
    if (!entries || count == 0)
        return;
    std::lock_guard<std::mutex> guard(TablesLock());
    Tables().push_back(Table{entries, count});
}

std::optional<ResourceBytes> FindProgramResource(std::string_view type, std::string_view name)
{
    const std::string t = CanonicalResourceKey(type);
    const std::string n = CanonicalResourceKey(name);
    std::lock_guard<std::mutex> guard(TablesLock());
    const std::vector<Table>& tables = Tables();
    for (auto it = tables.rbegin(); it != tables.rend(); ++it)
        for (std::size_t i = 0; i < it->count; ++i) {
            const EmbeddedResource& e = it->entries[i];
            if (t == e.type && n == e.name)
                return ResourceBytes(e.data, e.size);
        }
    return std::nullopt;
}

std::optional<ResourceBytes> FindResource(const ResourceModule* module, std::string_view type,
                                          std::string_view name)
{
    if (!module)
        return FindProgramResource(type, name);
    return module->Find(type, name);
}

} // namespace plat
