#pragma once
// A gallery session for the workspace's window tests.
#include "src/corvane/engine/ClanIds.h"
#include "src/corvane/workspace/tests/BuiltDialog.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/tests/Pictures.h"
#include "src/corvane/panels/RegisterCorvanePanels.h"
#include "src/corvane/workspace/CorvaneDlg.h"

#include <QApplication>

#include <memory>

namespace OndixCorvane {

// A gallery session over pictures of 60 x 40 (of one colour, 0xAARRGGBB), with its dialog built and shown.
struct GallerySession {
    Corvane session{nullptr};
    std::unique_ptr<CCorvaneDlg> dialog;

    explicit GallerySession(int images = 1, DWORD colour = 0xFF2080C0)
    {
        UISettings& settings = session.GetUISettings();
        settings.m_bGalleryLayout = true;
        settings.m_bPalettes = false;
        settings.m_bAddReplaceDialog = true;
        settings.m_bAddTemporary = false;
        settings.m_bFlyingIcons = false; // as the Filter Gallery: a pressed swatch applies at once
        settings.SetPalette(kGalleryEffectsClan);
        for (int i = 0; i < images; ++i) session.AddImage(::Picture(60, 40, colour), nullptr);
        session.PostInit(false);
        RegisterCorvanePanels();
        CCorvaneDlg::InstallTemplates();
        dialog = std::make_unique<CCorvaneDlg>(session, IDD_CORVANE_GALLERY_DIALOG, nullptr);
        CDialog::SetRunHook([](CDialog& shown) { shown.hide(); });
    }
    ~GallerySession() { CDialog::SetRunHook({}); }
    // Builds the dialog without running it.
    void Build()
    {
        BuildShown(*dialog);
    }
};

} // namespace OndixCorvane
