/*
 * Gives each test an empty tool manager, real documents and shown views, and sends input straight
 * to a view so that it passes through the same handlers as a user's. A test calls AddView first,
 * since its first call also makes that view the active one, then Use to select a tool, then Mouse,
 * Drag or Key. The manager is a single instance that outlives the tests, so its tools are removed
 * before and after each one.
 */
#pragma once
// Shown document views with the tool manager working in the first, and mouse and key input
// sent to a view as Qt delivers it.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolManager.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

struct ViewToolTest : ::testing::Test {
    CToolManager& manager = CToolManager::Instance();
    std::vector<std::unique_ptr<CTavrinDoc>> documents;
    std::vector<std::unique_ptr<CTavrinView>> views;

    ViewToolTest() { manager.RemoveAllTools(); }
    // Views go first, while the tools and the documents they point to still exist.
    ~ViewToolTest() override
    {
        views.clear();
        manager.RemoveAllTools();
    }

    // A shown view of a new white document; the first becomes the tools' view.
    CTavrinView& AddView(CSize documentSize, CSize viewSize = {400, 300})
    {
        auto document = std::make_unique<CTavrinDoc>();
        document->SetSize(documentSize);
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(documentSize, ColourMode::RGB, 8, false);
        // The opaque white fill is what the drawing tests compare their pixels with.
        layer->FillColour(0xFFFFFF, 100, nullptr, 7);
        document->AddLayer(std::move(layer), true);
        document->SetCommandStack(std::make_unique<LumivexCmdStack>(document.get(), 25));
        auto view = std::make_unique<CTavrinView>();
        view->resize(viewSize.cx, viewSize.cy);
        view->SetDocument(document.get());
        view->show();
        view->OnInitialUpdate();
        if (views.empty()) manager.SetActiveView(true, view.get(), nullptr);
        // Moving the pointer does not move the document, so the address given to the view stays
        // valid. For the same reason the returned reference survives later calls that make the
        // vectors grow.
        documents.push_back(std::move(document));
        views.push_back(std::move(view));
        return *views.back();
    }
    // Registers and selects a tool.
    template <class Tool>
    Tool& Use(int id)
    {
        // Handed over to the manager and not deleted here; the reference is for use until the
        // tools are removed.
        auto* tool = new Tool(id);
        manager.AddTool(tool);
        manager.SelectTool(id);
        return *tool;
    }
    void Mouse(CTavrinView& view, QEvent::Type type, CPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const QPointF p(at.x, at.y);
        // In Qt a move names no button as its cause but lists the held ones, and a release names
        // its button but no longer lists it. Moves sent here therefore count as made with the left
        // button held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, p, p, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, keys);
        QCoreApplication::sendEvent(&view, &event);
    }
    // With both points equal this is a click, though a move is still sent between press and
    // release.
    void Drag(CTavrinView& view, CPoint from, CPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        Mouse(view, QEvent::MouseButtonPress, from, keys);
        Mouse(view, QEvent::MouseMove, to, keys);
        Mouse(view, QEvent::MouseButtonRelease, to, keys);
    }
    void Key(CTavrinView& view, QEvent::Type type, int key, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QKeyEvent event(type, key, keys);
        QCoreApplication::sendEvent(&view, &event);
    }
};
