#pragma once

#include "platform/res/ResourceModule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The default skin module the build makes, and its texts as bytes.
namespace skintest {

inline std::string DefaultModulePath()
{
#ifdef SKIN_MODULE_DIR
    return std::string(SKIN_MODULE_DIR) + "/skin01.dll";
#else
    return std::string();
#endif
}

inline const plat::ResourceModule* DefaultModule()
{
    static std::unique_ptr<plat::ResourceModule> module = plat::ResourceModule::Load(DefaultModulePath());
    return module.get();
}

// The module's text resource, empty when absent.
inline std::string DefaultText(const char* name)
{
    const plat::ResourceModule* module = DefaultModule();
    auto bytes = module ? module->Find("TXT", name) : std::nullopt;
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

inline plat::ResourceBytes Bytes(const std::string& text)
{
    return plat::ResourceBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

#define SKIP_WITHOUT_DEFAULT_SKIN()                                                   \
    do {                                                                             \
        if (!skintest::DefaultModule())                                              \
            GTEST_SKIP() << "the default skin module is not built (mingw binutils)"; \
    } while (0)

} // namespace skintest
