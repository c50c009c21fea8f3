/*
 * Numbers the commands sent by the tab's buttons and menus; the string table repeats 12781 to
 * 12783 as literals, so change both together.
 */
#pragma once
// Commands of the Channels tab's buttons and menus.
#include "platform/win/WinTypes.h"

constexpr UINT ID_CHANNEL_NEW = 12781;
constexpr UINT ID_CHANNEL_TO_SELECTION = 12782;
constexpr UINT ID_CHANNEL_FROM_SELECTION = 12783;
constexpr UINT ID_CHANNEL_DELETE = 12784;
constexpr UINT ID_CHANNEL_PROPERTIES = 12787;
constexpr UINT ID_CHANNELS_SMALL_THUMBNAILS = 12535;
constexpr UINT ID_CHANNELS_LARGE_THUMBNAILS = 12536;
constexpr UINT ID_CHANNELS_SHOW_IN_COLOUR = 12393;
