#pragma once
// Documents, a main window standing in for the program's and a shown view for the document
// view tests.
#include "platform/ui/WinApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/docview/ViewHost.h"
#include "src/view/hints/ActivateViewHint.h"

#include <QWidget>

#include <memory>
#include <vector>

// A document with one opaque layer of the colour covering the canvas, and a command stack.
inline std::unique_ptr<CTavrinDoc> MakeViewDocument(CSize size, COLORREF colour = 0xFFFFFF)
{
    auto document = std::make_unique<CTavrinDoc>();
    document->SetSize(size);
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(size, ColourMode::RGB, 8, false);
    layer->FillColour(colour, 100, nullptr, 7);
    layer->SetName("Background");
    document->AddLayer(std::move(layer), true);
    document->SetCommandStack(std::make_unique<LumivexCmdStack>(document.get(), 25));
    return document;
}

// The program's main window as the views see it: it logs hints and commands and offers a
// Layers-tab opacity.
class TestMainWindow : public QWidget, public CWnd, public IDocumentViewHost {
public:
    TestMainWindow() : CWnd(this), m_app("ViewTests") { m_app.m_pMainWnd = this; }
    ~TestMainWindow() override { m_app.m_pMainWnd = nullptr; }

    void NotifyHintListeners(IDocumentView*, LPARAM hint, CObject* object) override
    {
        hints.push_back(int(hint));
        if (const auto* activation = DynamicDowncast<CActivateViewHint>(object))
            activations.push_back({activation->m_activating, activation->m_activatedView, activation->m_deactivatedView});
    }
    bool GetLayersTabOpacity(int& opacity) const override
    {
        opacity = layersTabOpacity;
        return true;
    }
    void TrackViewContextMenu(CPoint at, std::string_view name) override
    {
        menus.push_back(at);
        menuNames.emplace_back(name);
    }
    // Dropped files stay with the view.
    bool DropFiles(const std::vector<std::filesystem::path>&, QPoint) override { return false; }
    bool OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* info) override
    {
        if (nCode == CN_COMMAND) commands.push_back(nID);
        return CWnd::OnCmdMsg(nID, nCode, pExtra, info) || nCode == CN_COMMAND;
    }

    std::vector<int> hints;
    struct Activation {
        LONG activating;
        CView* activated;
        CView* deactivated;
        bool operator==(const Activation&) const = default;
    };
    std::vector<Activation> activations;
    std::vector<UINT> commands;
    std::vector<CPoint> menus;
    std::vector<std::string> menuNames;
    int layersTabOpacity = 100;

private:
    CWinApp m_app;
};

// A shown view of the document, laid out as a new window lays it out.
inline std::unique_ptr<CTavrinView> ShowView(CTavrinDoc& document, CSize size = {400, 300})
{
    auto view = std::make_unique<CTavrinView>();
    view->resize(size.cx, size.cy);
    view->SetDocument(&document);
    view->show();
    view->OnInitialUpdate();
    return view;
}
