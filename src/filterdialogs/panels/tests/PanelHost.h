#pragma once
// A stand-in for the common filter dialog: it hosts one panel and counts what the panel asks.
#include "platform/afx/Object.h"
#include "platform/raster/filters/FilterParams.h"
#include "platform/ui/dialog/Dialog.h"
#include "src/filterdialogs/panels/FilterDialog.h"

#include <gtest/gtest.h>

#include <memory>

struct PanelHost : CDialog {
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == CFilterDialog::kPreviewRequest) ++previews;
        if (message == WM_COMMAND && LOWORD(DWORD(wParam)) == IDOK) ++oks;
        return 0;
    }
    // Creates a panel of the class inside the host, giving it the parameters first when given.
    template <class Panel = CFilterDialog>
    Panel& Host(const CRuntimeClass* panelClass, const CFilterParams* params = nullptr)
    {
        panel.reset(dynamic_cast<CFilterDialog*>(panelClass->CreateObject()));
        if (params) panel->SetParams(*params);
        EXPECT_TRUE(panel->CreateChild(0, CPoint(3, 4), this));
        return dynamic_cast<Panel&>(*panel);
    }
    std::unique_ptr<CFilterDialog> panel;
    int previews = 0;
    int oks = 0;
};
