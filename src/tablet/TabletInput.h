#pragma once
// CTabletInput: where tablet input lands. The application owns one; the main window hands it
// the tablet messages. A pen packet makes its cursor current, has its pressure reshaped by the
// cursor's response curve and goes to the tool manager; an extension packet updates the
// tablet's controls and sends the command mapped to a released key or a moved ring or strip to
// the main window. An interceptor (the pressure dialog) can take both packet streams over.
#include "platform/tablet/WinTab.h"
#include "src/tablet/PressureProfiles.h"
#include "src/tablet/TabletHelper.h"

#include <memory>

class ITabletPacketInterceptor {
public:
    virtual ~ITabletPacketInterceptor() = default;
    virtual LRESULT OnTabletPacket(UINT serial, HCTX context) = 0;
    virtual LRESULT OnTabletPacketExt(UINT serial, HCTX context) = 0;
    // The pen came near or went away (the input has recorded it already).
    virtual void OnTabletProximity(bool entering) = 0;
};

class CTabletInput {
public:
    CTabletInput();
    ~CTabletInput();
    CTabletInput(const CTabletInput&) = delete;
    CTabletInput& operator=(const CTabletInput&) = delete;

    // The input the tools read pressure from; null while none exists.
    static CTabletInput* Current();

    CTabletHelper& GetTabletHelper() { return m_helper; }
    // Loads the response curves and opens the tablet context for the window; false without a tablet.
    bool Start(HTABWND window, bool diagnostics);

    // --- Messages of the main window ---
    LRESULT OnTabletPacket(UINT serial, HCTX context);
    LRESULT OnTabletPacketExt(UINT serial, HCTX context);
    void OnTabletProximity(HCTX context, bool entering);
    void OnTabletCursorChange(UINT serial, HCTX context);

    // Reads the packet of that serial from the context; false when it cannot be read.
    bool ReadPacket(UINT serial, HCTX context, void* packet, size_t size) const;
    // What one extension packet changed on the tablet's controls.
    struct ControlChanges {
        bool key = false;
        bool strip = false;
        bool ring = false;
        int stripDelta = 0;
        int ringDelta = 0;
    };
    ControlChanges UpdateControls(const PACKETEXT& packet);

    // Makes the cursor current; true when it changed.
    bool SetTabletCursor(UINT cursor);
    UINT GetTabletCursor() const { return m_cursor; }
    bool IsInProximity() const { return m_inProximity; }
    // The pen's eraser end is in use.
    bool IsEraserCursor() const;
    // The pen is near, the tablet answers, pressure input is on and the cursor reports pressure.
    bool IsPressureAvailable() const;
    // Whether the cursor's packets carry pressure.
    bool CursorHasPressure(UINT cursor) const;
    void SetPacketInterceptor(ITabletPacketInterceptor* interceptor) { m_interceptor = interceptor; }

    CPressureInputResponseCurves* GetPressureCurves() { return m_curves.get(); }
    // The curves become copies of the given ones (none: empty) and are stored.
    void UpdatePressureCurves(const CPressureInputResponseCurves* curves);

private:
    void SendCommand(DWORD command) const;

    CTabletHelper m_helper;
    std::unique_ptr<CPressureInputResponseCurves> m_curves;
    HTABWND m_window = nullptr;
    ITabletPacketInterceptor* m_interceptor = nullptr;
    UINT m_cursor = 0;
    bool m_inProximity = false;
};

// The pen pressure the painting tools apply, from 0 to 1: the tool manager's smoothed pressure
// while tablet pressure is available, else full pressure.
double TabletToolPressure();
