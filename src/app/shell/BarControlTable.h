#pragma once
// The bar-control table: for each command id that the command bars and the context toolbar
// show with a control of its own, the control's class, type, style, size and parameter
// words; and the fly-out table: the commands of each tool fly-out of the Tools bar.
#include "platform/afx/Object.h"

#include <array>
#include <span>

struct BarControlRow {
    const CRuntimeClass* controlClass;
    int id;
    int controlType; // 0: the class's own
    int buttonStyle; // 0: the class's own
    int width;       // 0 with the height: sized by its content
    int height;
    std::array<UINT, 13> params; // handed to the control's Init
};

// Parameter words of the fly-out rows (class CXTPControlPopup).
namespace FlyoutParam {
constexpr int kFlyoutId = 0;
constexpr int kColumns = 1;        // 0: a one-column popup bar
constexpr int kNoExecuteMember = 2; // keeps user flag 4 off
constexpr int kMenuId = 3;
constexpr int kSubMenuPosition = 4;
constexpr int kNoUserFlag1 = 5;
constexpr int kPlainButton = 6;    // a plain button when not placed on a toolbar
constexpr int kNoTearOff = 7;
} // namespace FlyoutParam

std::span<const BarControlRow> BarControlTable();
// The first row of an id, or null.
const BarControlRow* FindBarControlRow(int id);

struct FlyoutEntry {
    UINT flyoutId;
    UINT titleId;
    std::span<const UINT> commands;
};

std::span<const FlyoutEntry> FlyoutTable();
// The entry of a fly-out id, or null.
const FlyoutEntry* FindFlyout(UINT flyoutId);
