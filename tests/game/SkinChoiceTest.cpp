// The modules the user chose for the three parts of the skin, as the
// settings keep them.

#include "game/SkinLoader.h"
#include "platform/store/Registry.h"
#include "tests/platform/store/TempConfigHome.h"

#include <gtest/gtest.h>

namespace {

class SkinChoiceTest : public TempConfigHome {};

TEST_F(SkinChoiceTest, EachPartHasItsOwnValueAndTheDefaultModuleWhenNoneIsStored)
{
    CRegistry registry;
    registry.Open("Software\\Tolvane\\Chess 2.5");
    for (int role = 0; role < SKIN_ROLE_COUNT; ++role)
        EXPECT_EQ(SkinLoader::ChosenModule(registry, static_cast<SkinRole>(role)).Str(), "skin01.dll");
    registry.SetString("skin\\plain", "wood\\oak.dll");
    EXPECT_EQ(SkinLoader::ChosenModule(registry, SKIN_PLAIN).Str(), "wood\\oak.dll");
    EXPECT_EQ(SkinLoader::ChosenModule(registry, SKIN_BOARD).Str(), "skin01.dll");
    EXPECT_EQ(SkinLoader::ChosenModule(registry, SKIN_VOLUME).Str(), "skin01.dll");
}

} // namespace
