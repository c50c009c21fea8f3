#pragma once
// The pressure dialog run on a scripted tablet in a scratch registry: Run opens it, acts inside
// and ends it; Pen and PadControl send the tablet's packets as the main window passes them on.
#include "src/dialogs/pressurestudio/PressureStudioDlg.h"

#include "src/dialogs/pressurestudio/ProfileLabelDlg.h"
#include "src/dialogs/pressurestudio/ProfileManagerDlg.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/tablet/FakeTabletBackend.h"
#include "platform/testing/ScratchFolder.h"
#include "src/settings/Preferences.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

struct PressureStudio : ::testing::Test {
    ScratchFolder folder{"pressure-studio"};
    std::shared_ptr<FakeTabletBackend> driver = std::make_shared<FakeTabletBackend>();
    std::unique_ptr<CTabletInput> input;
    std::string labelShown;
    // What is done in the profile manager when it opens.
    std::function<void(CProfileManagerDlg&)> pickProfile;

    PressureStudio()
    {
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        WinTabSetBackend(driver);
        CPressureStudioDlg::InstallTemplates();
        CProfileLabelDlg::InstallTemplates();
        CProfileManagerDlg::InstallTemplates();
        input = std::make_unique<CTabletInput>();
        input->Start(nullptr, false);
        GetPreferences().SetPressureInput(true);
    }
    ~PressureStudio() override
    {
        input.reset();
        WinTabSetBackend(nullptr);
        OCAppRegistry::ExitInstance();
    }
    // Runs the dialog; inside it, act and then the command that ends it. A profile's label,
    // when asked, is answered with label.
    void Run(const std::function<void(CPressureStudioDlg&)>& act, UINT end, const std::string& label = {})
    {
        CDialog::SetRunHook([&](CDialog& shown) {
            if (auto* manager = dynamic_cast<CProfileManagerDlg*>(&shown)) {
                QPointer<CProfileManagerDlg> open(manager);
                pickProfile(*manager);
                if (open && open->isVisible()) open->SendMessage(WM_COMMAND, IDCANCEL, 0);
                return;
            }
            if (auto* ask = dynamic_cast<CProfileLabelDlg*>(&shown)) {
                labelShown = ask->GetDlgItemText(CProfileLabelDlg::IDC_LABEL);
                ask->SetDlgItemText(CProfileLabelDlg::IDC_LABEL, label);
                ask->SendMessage(WM_COMMAND, IDOK, 0);
                return;
            }
            auto& dialog = dynamic_cast<CPressureStudioDlg&>(shown);
            act(dialog);
            dialog.SendMessage(WM_COMMAND, end, 0);
        });
        CPressureStudioDlg dialog(input.get());
        dialog.DoModal();
        CDialog::SetRunHook({});
    }
    // A packet of the pen end, as the main window passes it on while the dialog is open.
    void Pen(UINT cursor, UINT pressure)
    {
        PACKET packet;
        packet.pkCursor = cursor;
        packet.pkNormalPressure = pressure;
        input->OnTabletPacket(driver->SendPacket(packet), driver->Context());
    }
    // Drags the view's curve from one point of the unit square to another.
    static void Drag(CProfileWnd& view, O2DDblPoint from, O2DDblPoint to)
    {
        const CPoint a = view.ToPixel(from.x, from.y), b = view.ToPixel(to.x, to.y);
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(a.x, a.y));
        QTest::mouseMove(&view, QPoint(b.x, b.y));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(b.x, b.y));
    }
    // An extension packet: the key, ring or strip report as the main window passes it on.
    void PadControl(const PACKETEXT& packet) { input->OnTabletPacketExt(driver->SendExtPacket(packet), driver->Context()); }
};
