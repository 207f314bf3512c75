#pragma once

#include "platform/gfx/CDC.h"
#include "platform/gfx/PngWriter.h"
#include "platform/store/Registry.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "tests/common/TestOutput.h"
#include "tests/platform/store/TempConfigHome.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "toolkit/JpegImage.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinDialog.h"
#include "toolkit/SystemMessage.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The game's settings dialogs as a player meets them: opened over the main
// window's face at the face origin of a 1024 x 768 screen, with a settings
// store of their own and the system messages collected.
namespace dialogtest {

// Where the main window puts its 800 x 600 face on this screen.
inline const CPoint FACE_ORIGIN(112, 84);

// A dialog whose script runs once its window is made, to queue the player's
// input for the modal loop (or to act on the dialog directly).
template <class Dialog>
class Scripted : public Dialog {
public:
    template <class... Args>
    explicit Scripted(std::function<void(Scripted&)> script, Args&&... args)
        : Dialog(std::forward<Args>(args)...), m_script(std::move(script))
    {
    }
    BOOL OnInitDialog() override
    {
        const BOOL result = Dialog::OnInitDialog();
        if (m_script)
            m_script(*this);
        return result;
    }

private:
    std::function<void(Scripted&)> m_script;
};

// The centre of a dialog's layout button, on the screen.
inline CPoint ButtonCentre(const CSkinDialog& dialog, const char* name)
{
    CSkinButton* button = dialog.FindButton(name, 0);
    EXPECT_NE(button, nullptr) << name;
    if (!button || !button->IsWindow())
        return CPoint(-1, -1);
    CRect r;
    button->GetWindowRect(&r);
    return r.CenterPoint();
}

inline void Click(const CSkinDialog& dialog, const char* name)
{
    const CPoint p = ButtonCentre(dialog, name);
    plat::InjectClick(p.x, p.y);
}

// A click at a point of a layout, relative to its face's own corner.
inline void ClickAt(CPoint faceCorner, int x, int y)
{
    plat::InjectClick(faceCorner.x + x, faceCorner.y + y);
}

// The main window's face, behind the dialogs.
class FaceWindow : public TestWnd {
public:
    BOOL Open()
    {
        if (!m_face.LoadFromResource("FACE2D"))
            return FALSE;
        return CreatePopup(CRect(FACE_ORIGIN, CSize(m_face.GetWidth(), m_face.GetHeight())));
    }
    BOOL OnEraseBkgnd(CDC* dc) override
    {
        m_face.DrawWhole(dc, SRCCOPY);
        return TRUE;
    }

private:
    CJpegImage m_face;
};

class DialogTest : public TempConfigHome {
protected:
    static constexpr const char* KEY = "Software\\Tolvane\\Chess 2.5";

    void SetUp() override
    {
        TempConfigHome::SetUp();
        DrainQueue();
        m_registry.Open(KEY);
        SetSystemMessageHandler([this](const CString& text) { m_messages.push_back(text.Str()); });
        CJpegImage::SetMissingResourceHandler([this](const CString& name) { m_missing.push_back(name.Str()); });
        plat::Screen::Get().Framebuffer().Fill(0);
        ASSERT_TRUE(m_main.Open());
        PumpPending();
    }
    void TearDown() override
    {
        m_main.DestroyWindow();
        SetSystemMessageHandler(nullptr);
        CJpegImage::SetMissingResourceHandler(nullptr);
        ReleaseCapture();
        DrainQueue();
        TempConfigHome::TearDown();
    }

    int StoredInt(const char* name, int missing = -999)
    {
        int v = 0;
        m_registry.GetInt(name, &v, missing);
        return v;
    }
    CString StoredString(const char* name, const char* missing = "<none>")
    {
        CString v;
        m_registry.GetString(name, &v, missing);
        return v;
    }

    // The face area of the screen as a picture, for people to look at.
    static void SaveFaceArea(const std::string& name)
    {
        const plat::Surface& screen = plat::Screen::Get().Framebuffer();
        plat::Surface area(800, 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                area.SetPixel(x, y, screen.GetPixel(FACE_ORIGIN.x + x, FACE_ORIGIN.y + y));
        EXPECT_TRUE(plat::SavePng(area, TestOutputPath(name)));
    }

    CPoint m_origin = FACE_ORIGIN;
    CRegistry m_registry;
    FaceWindow m_main;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_missing;
};

} // namespace dialogtest
