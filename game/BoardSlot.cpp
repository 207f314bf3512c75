/*
 * Packs positions into registry values made of a title line and content, unpacks them again, and
 * keeps the setting for the save button's dialog. EncodeBoardSlot passes the title through
 * SlotTitleLine because SlotTitleOf and SlotContentOf split at the first line break; a break
 * inside a title would push its remainder into the content.
 */
#include "game/BoardSlot.h"

#include "engine/Board.h"
#include "engine/BoardText.h"
#include "platform/store/Registry.h"

#include <algorithm>
#include <sstream>

CString SlotValueName(const char* prefix, int slot)
{
    CString name;
    name.Format("%s%i", prefix ? prefix : "", slot);
    return name;
}

CString SlotTitleLine(const CString& typed)
{
    std::string title = typed.Str();
    // The cast matters where char is signed: bytes from 128 up would be negative and turn into
    // blanks.
    for (char& c : title)
        if (static_cast<unsigned char>(c) < ' ')
            c = ' ';
    return CString(title);
}

std::vector<BYTE> ReadSlotValue(CRegistry& registry, const char* prefix, int slot)
{
    std::vector<BYTE> value;
    // A failed read counts as an empty slot.
    if (!registry.GetBinary(SlotValueName(prefix, slot), &value))
        value.clear();
    return value;
}

bool WriteSlotValue(CRegistry& registry, const char* prefix, int slot, const std::string& value)
{
    return registry.SetBinary(SlotValueName(prefix, slot), reinterpret_cast<const BYTE*>(value.data()),
                              static_cast<UINT>(value.size())) == 0;
}

CString SlotTitleOf(const std::vector<BYTE>& value)
{
    const auto end = std::find(value.begin(), value.end(), BYTE('\n'));
    return CString(std::string(value.begin(), end));
}

std::string SlotContentOf(const std::vector<BYTE>& value)
{
    const auto end = std::find(value.begin(), value.end(), BYTE('\n'));
    // The test comes first because end + 1 is valid only when a break was found.
    return end == value.end() ? std::string() : std::string(end + 1, value.end());
}

bool EncodeBoardSlot(const CString& title, const Board& board, std::string& out)
{
    std::ostringstream text;
    text << SlotTitleLine(title).Str() << '\n' << board;
    // The limit covers title, break and board together: 10000 bytes pass, 10001 do not.
    if (text.str().size() > SLOT_VALUE_LIMIT)
        return false;
    out = text.str();
    return true;
}

bool DecodeBoardSlot(const std::vector<BYTE>& value, Board& board)
{
    std::istringstream text(SlotContentOf(value));
    text >> board;
    return !text.fail();
}

namespace {
constexpr const char* POSITION_CENTRE = "positioncentr";
}

BOOL SaveOpensSlotDialog(CRegistry& registry)
{
    int value = 0;
    registry.GetInt(POSITION_CENTRE, &value, 0);
    return value != 0;
}

void SetSaveOpensSlotDialog(CRegistry& registry, BOOL slots)
{
    registry.SetInt(POSITION_CENTRE, slots ? 1 : 0);
}
