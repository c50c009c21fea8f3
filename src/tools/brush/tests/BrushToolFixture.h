#pragma once
// Shown document views with the tool manager working in the first, brush tools used through
// them with mouse and key input sent as Qt delivers it, and the pixels and undo steps they
// leave.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/settings/Preferences.h"
#include "src/tools/brush/BrushMt.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

struct BrushToolTest : ::testing::Test {
    CToolManager& manager = CToolManager::Instance();
    std::vector<std::unique_ptr<CTavrinDoc>> documents;
    std::vector<std::unique_ptr<CTavrinView>> views;

    BrushToolTest()
    {
        manager.RemoveAllTools();
        GetPreferences().SetForeColour(0x000000, EditTarget::LayerPixels);
        GetPreferences().SetBackColour(0xFFFFFF, EditTarget::LayerPixels);
        GetPreferences().SetMaskForegroundColour(0xFFFFFF);
        GetPreferences().SetMaskBackgroundColour(0x000000);
        GetPreferences().SetBrushCursorStyle(CBrushMt::kBrushOutline);
    }
    ~BrushToolTest() override
    {
        manager.RemoveAllTools();
        views.clear();
    }

    // A shown view, at 100 %, of a new document with one opaque layer of the colour (0x00BBGGRR)
    // or, with transparent, a clear one; the first view becomes the tools' view.
    CTavrinView& AddView(CSize size, COLORREF colour = 0xFFFFFF, bool transparent = false, int mode = ColourMode::RGB)
    {
        auto document = std::make_unique<CTavrinDoc>();
        document->SetSize(size);
        document->SetColourMode(mode);
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(size, mode, 8, transparent);
        if (!transparent) layer->FillColour(colour, 100, nullptr, 7);
        document->AddLayer(std::move(layer), true);
        document->SetCommandStack(std::make_unique<LumivexCmdStack>(document.get(), 25));
        auto view = std::make_unique<CTavrinView>();
        view->resize(600, 500);
        view->SetDocument(document.get());
        view->show();
        view->OnInitialUpdate();
        view->SetZoom(1, 1);
        if (views.empty()) manager.SetActiveView(true, view.get(), nullptr);
        documents.push_back(std::move(document));
        views.push_back(std::move(view));
        return *views.back();
    }
    CTavrinDoc& Doc(const CTavrinView& view) { return *view.GetDocument(); }
    // Registers and selects a tool, and lets it prepare its stroke.
    template <class Tool>
    Tool& Use(UINT id)
    {
        auto* tool = new Tool(int(id));
        manager.AddTool(tool);
        manager.SelectTool(int(id));
        manager.OnIdle();
        return *tool;
    }
    void Mouse(CTavrinView& view, QEvent::Type type, CPoint docPoint, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const CPoint at = view.DocToView(docPoint);
        const QPointF p(at.x, at.y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, p, view.mapToGlobal(p), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, keys);
        QCoreApplication::sendEvent(&view, &event);
    }
    // A drag in document points through the view: press, moves and release.
    void Drag(CTavrinView& view, std::initializer_list<CPoint> points, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        Mouse(view, QEvent::MouseButtonPress, *points.begin(), keys);
        for (const CPoint& point : points) Mouse(view, QEvent::MouseMove, point, keys);
        Mouse(view, QEvent::MouseButtonRelease, *(points.end() - 1), keys);
        manager.OnIdle();
    }
    void Key(CTavrinView& view, QEvent::Type type, int key)
    {
        QKeyEvent event(type, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    }
    static DWORD Pixel(const CLayer& layer, CPoint point) { return layer.GetPixelAt(point); }
    static LumivexCmdStack& Stack(CTavrinDoc& document) { return *GetCommandStack(&document); }
    static std::string LastStep(CTavrinDoc& document)
    {
        const OCCmd* step = Stack(document).GetUndo(0);
        return step ? step->GetDescription(0) : std::string();
    }
};
