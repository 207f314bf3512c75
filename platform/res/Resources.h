#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Resources: byte blobs found by type and name. Types and names match without
// regard to ASCII case; "#N" (decimal) names a numeric id. The bytes are
// returned in place: they live as long as the program (embedded resources)
// or the module they came from.
namespace plat {

class ResourceModule;

using ResourceBytes = std::span<const std::uint8_t>;

// The numeric type of bitmap resources ("#2"). Other types of the system are
// named ("TXT", "jpeg", "BOOK", "WAVE").
inline constexpr std::string_view RT_BITMAP = "#2";

// The form lookups compare: ASCII letters upper-cased, "#N" with N written
// without leading zeros. A "#" followed by anything but 1 to 5 digits of a
// value up to 65535 is kept as an ordinary name.
std::string CanonicalResourceKey(std::string_view key);

// One resource of the program itself; type and name are canonical keys.
struct EmbeddedResource {
    const char* type;
    const char* name;
    const std::uint8_t* data;
    std::size_t size;
};

// Adds a table to the program's resources (the embedded tables call this from
// their static initialisers; tests may add their own). The table must
// outlive the program. A later table's entry hides an earlier one's.
void RegisterEmbeddedResources(const EmbeddedResource* entries, std::size_t count);

// A resource of the program (module null) or of a resource module.
std::optional<ResourceBytes> FindResource(const ResourceModule* module, std::string_view type,
                                          std::string_view name);
std::optional<ResourceBytes> FindProgramResource(std::string_view type, std::string_view name);

} // namespace plat
