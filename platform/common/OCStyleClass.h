#pragma once
// OCStyleClass: the maker's style sheet, a tree of named style classes. A class may give a
// background and a border colour; a class without one answers null and its readers fall back
// to their own values. The sheet is empty unless a theme fills it.
#include "platform/win/WinTypes.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class OCStyleClass {
public:
    // The root of the program's sheet.
    static OCStyleClass& GetInstance();

    // The child class of that name, made empty when absent.
    OCStyleClass& operator[](const std::string& name);

    const COLORREF* background_colour() const { return m_background ? &*m_background : nullptr; }
    const COLORREF* border_colour() const { return m_border ? &*m_border : nullptr; }
    void SetBackgroundColour(COLORREF colour) { m_background = colour; }
    void SetBorderColour(COLORREF colour) { m_border = colour; }
    // The picture a class shows in front of its control (a PNG file's bytes), or null.
    const std::string* foreground_bitmap() const { return m_foreground ? &*m_foreground : nullptr; }
    void SetForegroundBitmap(std::string png) { m_foreground = std::move(png); }
    // Forgets every child and colour.
    void Clear();

private:
    std::map<std::string, std::unique_ptr<OCStyleClass>> m_children;
    std::optional<COLORREF> m_background;
    std::optional<COLORREF> m_border;
    std::optional<std::string> m_foreground;
};
