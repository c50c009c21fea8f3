#pragma once
// Command ids of the photo workspace that can take keyboard shortcuts.

namespace OndixCorvane {

constexpr int ID_CRVN_MASK = 1000;
constexpr int ID_CRVN_LOUPE = 1051;
constexpr int ID_CRVN_ZOOMIN = 1053;
constexpr int ID_CRVN_ZOOMOUT = 1057;
constexpr int ID_CRVN_SPLITH = 1055;
constexpr int ID_CRVN_SPLITV = 1060;
constexpr int ID_CRVN_TILEH = 1062;
constexpr int ID_CRVN_TILEV = 1065;
constexpr int ID_CRVN_CROP = 1067;
constexpr int ID_CRVN_SPOT = 1071;
constexpr int ID_CRVN_REDEYE = 1074;
constexpr int ID_CRVN_HISTOGRAM = 1089;
constexpr int ID_CRVN_UNDO = 1091;
constexpr int ID_CRVN_REDO = 1100;
constexpr int ID_CRVN_ZOOMTOFIT = 1384;
// Commands of the tools-and-views bar alone.
constexpr int ID_CRVN_PAN = 1361;
constexpr int ID_CRVN_ZOOMCOMBO = 1046;
constexpr int ID_CRVN_ZOOMRECT = 17083;
// What the Enter key sends in the workspace; no keyboard-context row of its own.
constexpr int ID_CRVN_ENTER = 32773;

} // namespace OndixCorvane
