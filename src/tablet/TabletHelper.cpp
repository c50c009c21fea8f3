/*
 * Opens the WinTab context and keeps the state of each tablet's controls. CreateTabletContext
 * loads the library, finds the entry points, opens the context and then sets up every tablet,
 * during which the Record methods fill m_state. The Update methods later compare incoming values
 * with that state and tell whether something changed. The entry points are one table shared by the
 * whole process, while the library handle, the context and the state belong to the helper.
 */
#include "src/tablet/TabletHelper.h"

#include "src/tablet/WinTabEntryPoints.h"

#include "platform/common/OCMessage.h"
#include "src/settings/Preferences.h"
#include "src/view/toolbase/ToolManager.h"

#include <cmath>

WinTabEntryPoints& TabletEntryPoints()
{
    static WinTabEntryPoints entries;
    return entries;
}

namespace {

// Looks the entry points up in order, stopping at the first one missing.
bool LookUpEntryPoints(HTABLETLIB library)
{
    // The chain ends at the first failure, leaving the later pointers as they were, possibly null.
    // That is why methods that can run without a context test the pointer they need.
    WinTabEntryPoints& e = TabletEntryPoints();
    const auto lookUp = [library](auto& pointer, const char* name) {
        // The parameter is a reference, so the reference is stripped from its type to get the
        // function pointer type for the cast.
        if (!pointer) pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(WinTabGetProcAddress(library, name));
        return pointer != nullptr;
    };
    return lookUp(e.open, "WTOpenW") && lookUp(e.info, "WTInfoW") && lookUp(e.get, "WTGetW") && lookUp(e.set, "WTSetW") &&
           lookUp(e.packet, "WTPacket") && lookUp(e.close, "WTClose") && lookUp(e.enable, "WTEnable") &&
           lookUp(e.overlap, "WTOverlap") && lookUp(e.save, "WTSave") && lookUp(e.config, "WTConfig") &&
           lookUp(e.restore, "WTRestore") && lookUp(e.extSet, "WTExtSet") && lookUp(e.extGet, "WTExtGet") &&
           lookUp(e.queueSizeSet, "WTQueueSizeSet") && lookUp(e.queueSizeGet, "WTQueueSizeGet") &&
           lookUp(e.dataPeek, "WTDataPeek") && lookUp(e.packetsGet, "WTPacketsGet");
}

constexpr const char* kContextCaption = "CreateTabletContext()";

// The nearest integer, halves upward, of a non-negative amount.
int RoundHalfUp(double value) { return int(std::floor(value + 0.5)); }

} // namespace

CTabletHelper::~CTabletHelper()
{
    // The context must be closed before the library is freed, because the close function lives in
    // that library.
    if (m_context && TabletEntryPoints().close) TabletEntryPoints().close(m_context);
    m_context = nullptr;
    // The library is let go also when no context was opened on it.
    WinTabFreeLibrary(m_library);
}

// Shows nothing unless diagnostics are on, so callers must act on return values and not rely on
// the message.
void CTabletHelper::Report(const std::string& text, const std::string& caption, bool failure) const
{
    if (m_diagnostics)
        OCShowMessage(failure ? OCMessageKind::Error : OCMessageKind::Information, caption + ": " + text);
}

// Returns false so that a failing step can report and leave in one statement.
bool CTabletHelper::Fail(const std::string& text) const
{
    Report(text, kContextCaption);
    return false;
}

bool CTabletHelper::IsTabletAvailable() const
{
    // With category 0 and no buffer WinTab only returns a size; zero means that it has nothing to
    // describe.
    return TabletEntryPoints().info && TabletEntryPoints().info(0, 0, nullptr) != 0;
}

bool CTabletHelper::IsPressureInputEnabled() const { return GetPreferences().GetPressureInput(); }

bool CTabletHelper::CreateTabletContext(HTABWND window)
{
    if (!m_library) m_library = WinTabLoadLibrary();
    if (!m_library || !LookUpEntryPoints(m_library)) return false;
    const WinTabEntryPoints& e = TabletEntryPoints();
    if (!IsTabletAvailable()) return Fail("Tablet isn't installed - basic call to WTInfo() failed");

    // Collects the packet bits of the extensions found. They go into lcPktData below, so that
    // packets also carry the data of rings, strips and express keys; a missing extension adds no
    // bit.
    DWORD extensionMasks = 0;
    const struct {
        UINT tag;
        const char* found;
    } extensions[] = {{WTX_TOUCHRING, "TouchRing Extension Found"},
                      {WTX_TOUCHSTRIP, "TouchStrip Extension Found"},
                      {WTX_EXPKEYS2, "ExpressKeys2 Extension Found"}};
    for (const auto& extension : extensions) {
        const int index = FindExtension(extension.tag);
        if (index == -1) continue;
        Report(extension.found, kContextCaption, false);
        DWORD mask = 0;
        e.info(WTI_EXTENSIONS + UINT(index), EXT_MASK, &mask);
        extensionMasks |= mask;
    }

    LOGCONTEXTW context;
    if (!e.info(WTI_DEFSYSCTX, 0, &context)) return Fail("ERROR: WinTab failed to retrieve default context information");
    // Makes the driver send its packet messages to the window.
    context.lcOptions |= CXO_MESSAGES;
    context.lcPktData = PK_TIME | PK_CURSOR | PK_BUTTONS | PK_X | PK_Y | PK_NORMAL_PRESSURE | extensionMasks;
    // Zero asks for absolute values in every packet field, not changes since the last packet.
    context.lcPktMode = 0;
    m_context = e.open(window, &context, 1);
    if (!m_context) return Fail("ERROR: WinTab couldn't open a tablet context!");

    UINT tablets = 0;
    if (!e.info(WTI_INTERFACE, IFC_NDEVICES, &tablets)) {
        Fail("ERROR: Couldn't determine how many tablets are attached");
        // The context is already open here, so it is closed and cleared; a failed call must not
        // leave one behind.
        e.close(m_context);
        m_context = nullptr;
        return false;
    }

    // 128, 64, 32 ... are tried down to the length the driver already has.
    const int current = e.queueSizeGet(m_context);
    // With 32 in place, 128 and then 64 are tried, ending at the first one accepted. A queue of
    // 128 or more is left alone.
    for (int size = 128; size > current; size /= 2)
        if (e.queueSizeSet(m_context, size)) break;
    m_queueSize = e.queueSizeGet(m_context);

    // The stored map is loaded first, as defaults go only to tablets it lacks, and both must be in
    // place before the set-up sends the map to the driver.
    m_map.LoadDefaultConfiguration();
    for (UINT tablet = 0; tablet < tablets; ++tablet) {
        SetDefaultTabletMap(tablet);
        SetupTabletControls(tablet);
    }
    // Device records are made only while controls are recorded, so a tablet that reports none
    // leaves the list empty and the default range applies.
    CToolManager::Instance().SetMaxPressure(m_state.empty() ? kDefaultPressureRange : m_state.front().pressureMaximum);
    return true;
}

void CTabletHelper::FlushPackets(HCTX context) const
{
    // With no buffer to fill, the queued packets are taken off and dropped.
    if (TabletEntryPoints().packetsGet) TabletEntryPoints().packetsGet(context, -1, nullptr);
}

// Walks the extension categories until the tag matches or the driver has no more to tell. The
// index counts from WTI_EXTENSIONS, so a match in the third category gives 2.
int CTabletHelper::FindExtension(UINT tag) const
{
    const WTINFOW info = TabletEntryPoints().info;
    UINT found = 0;
    if (!info || !info(WTI_EXTENSIONS, EXT_TAG, &found)) return -1;
    for (int i = 0;; ++i) {
        if (found == tag) return i;
        if (!info(WTI_EXTENSIONS + 1 + UINT(i), EXT_TAG, &found)) return -1;
    }
}

void CTabletHelper::EnsureDeviceRecord(unsigned tablet)
{
    if (tablet < m_state.size()) return;
    // Every record made reads its own tablet's axis, those filling a gap too.
    for (unsigned n = unsigned(m_state.size()); n <= tablet; ++n) {
        // These limits stay when the driver does not answer, which makes the pressure range 1 and
        // not 0.
        AXIS axis{0, 1, 0, 0};
        if (TabletEntryPoints().info) TabletEntryPoints().info(WTI_DEVICES + n, DVC_NPRESSURE, &axis);
        TabletDeviceState record;
        record.pressureMinimum = axis.axMin;
        record.pressureMaximum = axis.axMax;
        m_state.push_back(record);
    }
}

// Uses the first tablet's axis whichever tablet is in use. The result is at least 1, so it can
// serve as a divisor.
int CTabletHelper::GetPressureRange() const
{
    if (m_state.empty()) return kDefaultPressureRange;
    return std::max(1, m_state.front().pressureMaximum - m_state.front().pressureMinimum);
}

void CTabletHelper::RecordExpressKey(unsigned tablet, unsigned control, unsigned, bool available)
{
    EnsureDeviceRecord(tablet);
    auto& keys = m_state[tablet].expressKeys;
    // Controls may arrive in any order; a gap is filled with default entries until its own record
    // comes.
    if (keys.size() <= control) keys.resize(control + 1);
    keys[control] = {available, false};
}

namespace {

// Called once for each function of a control. The limits belong to the control, so the last call's
// values stay, and each call also ends a touch in progress.
void RecordTouchControl(std::vector<TouchControlState>& controls, unsigned control, unsigned function, bool available,
                        int minimum, int maximum)
{
    if (controls.size() <= control) controls.resize(control + 1);
    TouchControlState& state = controls[control];
    state.minimum = minimum;
    state.maximum = maximum;
    state.touching = false;
    state.lastPosition = 0;
    if (state.modes.size() <= function) state.modes.resize(function + 1);
    state.modes[function] = {available, false};
}

// Takes in one report of a ring or strip and returns whether touch, position or active mode
// changed. The delta is written only on movement, so the caller must clear it first. A control
// that was never recorded is ignored.
bool UpdateTouchControl(std::vector<TouchControlState>& controls, unsigned control, unsigned mode, int raw, int& delta)
{
    if (control >= controls.size()) return false;
    TouchControlState& state = controls[control];
    // Raw 0 means no touch and other values are the position plus one. Lifting therefore stores
    // position 0, and the first report of a new touch gives no delta instead of a jump.
    const int position = raw != 0 ? raw - 1 : 0;
    const bool oldTouching = state.touching;
    const int oldPosition = state.lastPosition;
    state.touching = raw != 0;
    state.lastPosition = position;
    const int range = state.maximum - state.minimum;
    // A control whose range is empty reports no movement.
    if (position != 0 && oldPosition != 0 && position != oldPosition && range != 0) {
        const double f = double(position - state.minimum) / range;
        const double g = double(oldPosition - state.minimum) / range;
        const double hi = std::max(f, g), lo = std::min(f, g);
        // Half the range or more counts as a crossing of the end, and the short way round is
        // taken. With limits 0 and 71, going from 10 to 14 gives -4, and going from 70 to 2 gives
        // -3 as well, so rising positions count as negative on both paths.
        const int h = hi - lo < 0.5 ? RoundHalfUp((hi - lo) * range) : -RoundHalfUp((1 - hi + lo) * range);
        delta = f > g ? -h : h;
    }
    bool modeChanged = false;
    // Every flag is visited even after a change is found, so that at most one mode stays active; a
    // mode beyond the list leaves none active.
    for (size_t j = 0; j < state.modes.size(); ++j) {
        const bool active = j == mode;
        modeChanged |= state.modes[j].active != active;
        state.modes[j].active = active;
    }
    return modeChanged || oldTouching != state.touching || oldPosition != position;
}

} // namespace

void CTabletHelper::RecordTouchRing(unsigned tablet, unsigned control, unsigned function, bool available, int minimum, int maximum)
{
    // Must come first, since it makes the record that the next line indexes.
    EnsureDeviceRecord(tablet);
    RecordTouchControl(m_state[tablet].touchRings, control, function, available, minimum, maximum);
}

void CTabletHelper::RecordTouchStrip(unsigned tablet, unsigned control, unsigned function, bool available, int minimum, int maximum)
{
    EnsureDeviceRecord(tablet);
    RecordTouchControl(m_state[tablet].touchStrips, control, function, available, minimum, maximum);
}

// True only when the key goes down or up, so a repeated report of the same state does not trigger
// its command twice. An unknown key is refused, not added.
bool CTabletHelper::UpdateExpressKey(unsigned tablet, unsigned control, bool pressed)
{
    if (tablet >= m_state.size() || control >= m_state[tablet].expressKeys.size()) return false;
    ExpressKeyState& key = m_state[tablet].expressKeys[control];
    if (key.pressed == pressed) return false;
    key.pressed = pressed;
    return true;
}

bool CTabletHelper::UpdateTouchRing(unsigned tablet, unsigned control, unsigned mode, int raw, int& delta)
{
    // Cleared here because UpdateTouchControl leaves it untouched without movement, and is not
    // even called for an unknown tablet.
    delta = 0;
    return tablet < m_state.size() && UpdateTouchControl(m_state[tablet].touchRings, control, mode, raw, delta);
}

bool CTabletHelper::UpdateTouchStrip(unsigned tablet, unsigned control, unsigned mode, int raw, int& delta)
{
    delta = 0;
    return tablet < m_state.size() && UpdateTouchControl(m_state[tablet].touchStrips, control, mode, raw, delta);
}
