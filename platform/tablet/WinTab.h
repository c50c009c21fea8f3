#pragma once
// The tablet interface: the records, message numbers and information categories of the pen
// tablet driver, and its entry points, which the program looks up by name after loading the
// driver's library (WinTabLoadLibrary, WinTabGetProcAddress). Only the fields the program uses
// are kept in the records.
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>

class CWnd;
struct WinTabContext;
using HCTX = WinTabContext*;
// The window a context posts its messages to.
using HTABWND = CWnd*;

// Messages posted to a context's window.
inline constexpr UINT WT_PACKET = 0x7FF0;
inline constexpr UINT WT_PROXIMITY = 0x7FF5;
inline constexpr UINT WT_CSRCHANGE = 0x7FF7;
inline constexpr UINT WT_PACKETEXT = 0x7FF8;

// Information categories and indexes of WTInfoW.
inline constexpr UINT WTI_INTERFACE = 1;
inline constexpr UINT IFC_NDEVICES = 4;
inline constexpr UINT WTI_DEFSYSCTX = 4;
inline constexpr UINT WTI_DEVICES = 100;
inline constexpr UINT DVC_NPRESSURE = 15;
inline constexpr UINT WTI_CURSORS = 200;
inline constexpr UINT CSR_PKTDATA = 3;
inline constexpr UINT WTI_EXTENSIONS = 300;
inline constexpr UINT EXT_TAG = 2;
inline constexpr UINT EXT_MASK = 3;

// Context options and packet data bits.
inline constexpr UINT CXO_MESSAGES = 4;
inline constexpr DWORD PK_TIME = 0x4;
inline constexpr DWORD PK_CURSOR = 0x20;
inline constexpr DWORD PK_BUTTONS = 0x40;
inline constexpr DWORD PK_X = 0x80;
inline constexpr DWORD PK_Y = 0x100;
inline constexpr DWORD PK_NORMAL_PRESSURE = 0x400;

// Extension tags, which are also the control types of the function map.
inline constexpr UINT WTX_TOUCHSTRIP = 6;
inline constexpr UINT WTX_TOUCHRING = 7;
inline constexpr UINT WTX_EXPKEYS2 = 8;

// Extension property ids.
enum : std::uint16_t {
    TABLET_PROPERTY_CONTROLCOUNT = 0,
    TABLET_PROPERTY_FUNCCOUNT = 1,
    TABLET_PROPERTY_AVAILABLE = 2,
    TABLET_PROPERTY_MIN = 3,
    TABLET_PROPERTY_MAX = 4,
    TABLET_PROPERTY_OVERRIDE = 5,
    TABLET_PROPERTY_OVERRIDE_NAME = 6,
    TABLET_PROPERTY_OVERRIDE_ICON = 7,
    TABLET_PROPERTY_LOCATION = 11,
};

struct LOGCONTEXTW {
    UINT lcOptions = 0;
    DWORD lcPktData = 0;
    DWORD lcPktMode = 0;
    DWORD lcMoveMask = 0;
};

struct AXIS {
    LONG axMin = 0;
    LONG axMax = 0;
    UINT axUnits = 0;
    DWORD axResolution = 0;
};

// One pen packet with the fields the program's context asks for, in this order.
struct PACKET {
    DWORD pkTime = 0;
    UINT pkCursor = 0;
    DWORD pkButtons = 0;
    LONG pkX = 0;
    LONG pkY = 0;
    UINT pkNormalPressure = 0;
};
static_assert(sizeof(PACKET) == 24);

struct EXTENSIONBASE {
    HCTX nContext = nullptr;
    UINT nStatus = 0;
    DWORD nTime = 0;
    UINT nSerialNumber = 0;
};
struct EXPKEYSDATA {
    BYTE nTablet = 0;
    BYTE nControl = 0;
    BYTE nLocation = 0;
    BYTE nReserved = 0;
    DWORD nState = 0; // 1 pressed, 0 released
};
struct SLIDERDATA {
    BYTE nTablet = 0;
    BYTE nControl = 0;
    BYTE nMode = 0;
    BYTE nReserved = 0;
    DWORD nPosition = 0; // 0: no finger
};
struct PACKETEXT {
    EXTENSIONBASE pkBase;
    EXPKEYSDATA pkExpKeys;
    SLIDERDATA pkTouchStrip;
    SLIDERDATA pkTouchRing;
};
static_assert(sizeof(PACKETEXT) == 48);

// The header of an extension property record; the data follows it.
#pragma pack(push, 1)
struct EXTPROPERTY {
    BYTE version = 0;
    BYTE tabletIndex = 0;
    BYTE controlIndex = 0;
    BYTE functionIndex = 0;
    std::uint16_t propertyID = 0;
    std::uint16_t reserved = 0;
    DWORD dataSize = 0;
};
#pragma pack(pop)
static_assert(sizeof(EXTPROPERTY) == 12);
// A property record is allocated as the driver's record type, whose one-byte data array
// pads it to 16 bytes, plus the data size; the data starts right after the header.
inline constexpr size_t kExtPropertyRecordBase = 16;

// The entry points, in the order the program looks them up.
using WTOPENW = HCTX (*)(HTABWND, LOGCONTEXTW*, BOOL);
using WTINFOW = UINT (*)(UINT category, UINT index, void* out);
using WTGETW = BOOL (*)(HCTX, LOGCONTEXTW*);
using WTSETW = BOOL (*)(HCTX, LOGCONTEXTW*);
using WTPACKET = BOOL (*)(HCTX, UINT serial, void* packet);
using WTCLOSE = BOOL (*)(HCTX);
using WTENABLE = BOOL (*)(HCTX, BOOL);
using WTOVERLAP = BOOL (*)(HCTX, BOOL);
using WTSAVE = BOOL (*)(HCTX, void*);
using WTCONFIG = BOOL (*)(HCTX, HTABWND);
using WTRESTORE = HCTX (*)(HTABWND, void*, BOOL);
using WTEXTSET = BOOL (*)(HCTX, UINT extension, void* data);
using WTEXTGET = BOOL (*)(HCTX, UINT extension, void* data);
using WTQUEUESIZESET = BOOL (*)(HCTX, int);
using WTQUEUESIZEGET = int (*)(HCTX);
using WTDATAPEEK = int (*)(HCTX, UINT, UINT, int, void*, int*);
using WTPACKETSGET = int (*)(HCTX, int count, void* packets);

// The driver's library: null when no tablet driver is installed.
using HTABLETLIB = struct WinTabLibrary*;
HTABLETLIB WinTabLoadLibrary();
void WinTabFreeLibrary(HTABLETLIB library);
// The entry point of that name, or null.
void* WinTabGetProcAddress(HTABLETLIB library, const char* name);
