#pragma once
// CTabletHelper: the program's binding to the tablet driver. It loads the driver's library,
// opens one context for the main window, sets up every tablet's express keys, touch rings
// and strips from the function map, and keeps their state as extension packets report it.
// Without a driver, or when the driver does not answer, the program runs without tablet input
// and silently, unless the diagnostics flag asks for message boxes.
#include "platform/tablet/WinTab.h"
#include "src/tablet/TabletMapper.h"
#include "src/tablet/TabletState.h"

#include <string>
#include <vector>

class CTabletHelper {
public:
    // The pressure range handed on when no tablet is recorded.
    static constexpr int kDefaultPressureRange = 1024;

    CTabletHelper() = default;
    ~CTabletHelper();
    CTabletHelper(const CTabletHelper&) = delete;
    CTabletHelper& operator=(const CTabletHelper&) = delete;

    void SetDiagnostics(bool on) { m_diagnostics = on; }
    bool GetDiagnostics() const { return m_diagnostics; }
    // Loads the driver, opens the context posting to the window, sets up every tablet's
    // controls and hands the maximum pressure to the tool manager; true when a context is open.
    bool CreateTabletContext(HTABWND window);
    // Whether the driver answers its general information query.
    bool IsTabletAvailable() const;
    // The "Pressure Input" preference; on without a preferences object.
    bool IsPressureInputEnabled() const;
    // Discards every packet queued in the context.
    void FlushPackets(HCTX context) const;
    // The index of the extension with that tag, or -1.
    int FindExtension(UINT tag) const;
    HCTX GetContext() const { return m_context; }
    int GetQueueSize() const { return m_queueSize; }

    // --- Tablet state ---
    void EnsureDeviceRecord(unsigned tablet);
    size_t GetDeviceCount() const { return m_state.size(); }
    const TabletDeviceState& GetDevice(size_t tablet) const { return m_state.at(tablet); }
    // The first tablet's pressure range (maximum - minimum), or 1024 without one; at least 1.
    int GetPressureRange() const;
    void RecordExpressKey(unsigned tablet, unsigned control, unsigned function, bool available);
    void RecordTouchRing(unsigned tablet, unsigned control, unsigned function, bool available, int minimum, int maximum);
    void RecordTouchStrip(unsigned tablet, unsigned control, unsigned function, bool available, int minimum, int maximum);
    // One extension packet's report of a control; true when the control changed. Rings and
    // strips give delta, old minus new position the short way round the control.
    bool UpdateExpressKey(unsigned tablet, unsigned control, bool pressed);
    bool UpdateTouchRing(unsigned tablet, unsigned control, unsigned mode, int raw, int& delta);
    bool UpdateTouchStrip(unsigned tablet, unsigned control, unsigned mode, int raw, int& delta);

    // --- Controls and their functions ---
    CTabletMapper& GetTabletMap() { return m_map; }
    const CTabletMapper& GetTabletMap() const { return m_map; }
    // Gives the tablet the default functions when the map holds nothing for it.
    void SetDefaultTabletMap(unsigned tablet);
    // Tells the driver which control functions of the tablet the program takes over and how
    // to label them, recording each control.
    void SetupTabletControls(unsigned tablet);
    using Recorder = void (CTabletHelper::*)(unsigned, unsigned, unsigned, bool, int, int);
    void ApplyFunctionOverride(unsigned tablet, UINT type, unsigned control, unsigned function, Recorder recorder);
    // Stores the command for that control function in the map (the type from the control type).
    void AssignFunction(unsigned tablet, UINT type, unsigned control, unsigned function, int command);
    void UnsetPropertiesForFunction(unsigned tablet, UINT type, unsigned control, unsigned function);
    // The assignment of a function picked on the functions page: the driver forgets the old
    // one, the map takes the command and the tablet's controls are set up again.
    void ReassignFunction(unsigned tablet, UINT type, unsigned control, unsigned function, int command);

    // Extension properties; a get answers 0 when the driver fails.
    DWORD ControlPropertyGet(UINT type, unsigned tablet, unsigned control, unsigned function, WORD property) const;
    bool ControlPropertySet(UINT type, unsigned tablet, unsigned control, unsigned function, WORD property, DWORD value) const;
    // A text, cut at 254 bytes on a character boundary, sent with its terminating zero.
    bool ControlPropertySet(UINT type, unsigned tablet, unsigned control, unsigned function, WORD property,
                            const std::string& text) const;
    // Bytes sent as they are; the vector is emptied.
    bool ControlPropertySet(UINT type, unsigned tablet, unsigned control, unsigned function, WORD property,
                            std::vector<BYTE>& bytes) const;

private:
    void RecordExpressKeyControl(unsigned tablet, unsigned control, unsigned function, bool available, int, int)
    {
        RecordExpressKey(tablet, control, function, available);
    }
    bool SendProperty(bool set, UINT type, unsigned tablet, unsigned control, unsigned function, WORD property,
                      const BYTE* data, DWORD size, DWORD* value) const;
    // Sends a property and reports a failure as the set call of that location.
    bool SetProperty(int location, UINT type, unsigned tablet, unsigned control, unsigned function, WORD property,
                     const BYTE* data, DWORD size) const;
    void Report(const std::string& text, const std::string& caption, bool failure = true) const;
    bool Fail(const std::string& text) const;

    std::vector<TabletDeviceState> m_state;
    CTabletMapper m_map;
    HCTX m_context = nullptr;
    int m_queueSize = 1;
    bool m_diagnostics = false;
    HTABLETLIB m_library = nullptr;
};
