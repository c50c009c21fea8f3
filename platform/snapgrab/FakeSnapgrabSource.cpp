/*
 * Answers window, cursor and screen queries from the public fields, and turns scripted input into
 * hook messages through m_targets. A test fills the fields, and the keyboard hook must be set
 * before PressKey can post anything.
 */
#include "platform/snapgrab/FakeSnapgrabSource.h"

#include <QPainter>

bool FakeSnapgrabSource::PressKey(int virtualKey)
{
    if (!m_targets.KeyboardHooked() || m_targets.HotKey() != virtualKey) return false;
    m_targets.PostStartCapture();
    return true;
}

void FakeSnapgrabSource::MoveMouse(QPoint screenPoint)
{
    // Set before posting, so that a handler asking for the cursor gets the new position.
    cursor.position = screenPoint;
    m_targets.PostMouseMove(screenPoint);
}

void FakeSnapgrabSource::ClickMouse(QPoint screenPoint)
{
    cursor.position = screenPoint;
    m_targets.PostButtonDown(screenPoint);
}

bool FakeSnapgrabSource::SetKeyboardHook(CWnd* window, int virtualKey)
{
    m_targets.SetKeyboard(window, virtualKey);
    return window != nullptr;
}

bool FakeSnapgrabSource::SetMouseHook(CWnd* window)
{
    m_targets.SetMouse(window);
    return window != nullptr;
}

const FakeSnapgrabSource::Window* FakeSnapgrabSource::Find(SnapWindow window) const
{
    // A window of 0 finds nothing, even when an entry's id is still 0.
    for (const Window& each : windows)
        if (window && each.id == window) return &each;
    return nullptr;
}

SnapWindow FakeSnapgrabSource::WindowFromPoint(QPoint screenPoint)
{
    for (const Window& each : windows)
        if (each.frame.contains(screenPoint)) return each.id;
    return 0;
}

bool FakeSnapgrabSource::GetWindowRect(SnapWindow window, QRect& rect)
{
    const Window* found = Find(window);
    if (found) rect = found->frame;
    return found;
}

bool FakeSnapgrabSource::GetClientRect(SnapWindow window, QRect& rect)
{
    const Window* found = Find(window);
    if (found) rect = found->client;
    return found;
}

bool FakeSnapgrabSource::CopyScreen(const QRect& screenRect, QImage& target)
{
    if (desktop.isNull()) return false;
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // With the desktop at (-100, 0) and the rectangle at (50, 20), the picture is drawn at (-150,
    // -20), which brings the rectangle's corner to the target's origin.
    painter.drawImage(desktopOrigin - screenRect.topLeft(), desktop);
    return true;
}

bool FakeSnapgrabSource::GetCursorInfo(SnapCursor& info)
{
    if (hasCursor) info = cursor;
    return hasCursor;
}

void FakeSnapgrabSource::OutlineWindow(SnapWindow window)
{
    m_outlined = window;
    outlinesDrawn.push_back(window);
}

void FakeSnapgrabSource::RedrawWindow(SnapWindow window)
{
    // Redrawing another window leaves the outline in place.
    if (m_outlined == window) m_outlined = 0;
}
