// The tablet's express keys, touch rings and strips: the driver's extension properties, the
// set-up that hands the mapped control functions to the program, and the default map.
#include "src/tablet/TabletHelper.h"

#include "platform/common/ResString.h"
#include "src/tablet/TabletFunctionTables.h"
#include "src/tablet/TabletStrings.h"
#include "src/tablet/WinTabEntryPoints.h"

#include <cstdio>
#include <cstring>

namespace {

// The longest name the driver takes, in bytes before the terminating zero.
constexpr size_t kMaxNameBytes = 254;

// Cuts UTF-8 text to at most the byte count without splitting a character.
std::string CutOnCharacter(const std::string& text, size_t bytes)
{
    if (text.size() <= bytes) return text;
    // The byte at end is the first one dropped. While it is a continuation byte the cut lies
    // inside a character, so it moves back to the lead byte: a two-byte character at 253 and 254
    // with a limit of 254 is cut at 253 and dropped whole.
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// The map keeps this type beside the command, and ApplyFunctionOverride picks the table of names
// by it.
int TypeOfControl(UINT controlType)
{
    switch (controlType) {
    case WTX_EXPKEYS2: return TabletCommand::kExpressKey;
    case WTX_TOUCHRING: return TabletCommand::kTouchRing;
    case WTX_TOUCHSTRIP: return TabletCommand::kTouchStrip;
    default: return TabletCommand::kNone;
    }
}

// A negative property stands for none: the format must then take three numbers, otherwise four.
// Text beyond 159 characters is cut off by snprintf.
std::string PropertyText(const std::string& format, unsigned tablet, unsigned control, unsigned function, int property)
{
    char text[160];
    if (property < 0) std::snprintf(text, sizeof text, format.c_str(), tablet, control, function);
    else std::snprintf(text, sizeof text, format.c_str(), tablet, control, function, property);
    return text;
}

} // namespace

// Both directions go through one record: the header, then the data directly behind it. The driver
// answers a get in the same buffer, so the value is read back from where the data was sent.
// Without an open context or the entry point the call fails and nothing is sent.
bool CTabletHelper::SendProperty(bool set, UINT type, unsigned tablet, unsigned control, unsigned function, WORD property,
                                 const BYTE* data, DWORD size, DWORD* value) const
{
    const WinTabEntryPoints& e = TabletEntryPoints();
    const auto call = set ? e.extSet : e.extGet;
    if (!m_context || !call) return false;
    std::vector<BYTE> record(kExtPropertyRecordBase + size);
    EXTPROPERTY header;
    header.tabletIndex = BYTE(tablet);
    header.controlIndex = BYTE(control);
    header.functionIndex = BYTE(function);
    header.propertyID = property;
    header.dataSize = size;
    std::memcpy(record.data(), &header, sizeof header);
    // An empty byte list may have a null data pointer, so nothing is copied for size zero.
    if (size) std::memcpy(record.data() + sizeof header, data, size);
    if (!call(m_context, type, record.data())) return false;
    // The one caller that asks for a value sends a DWORD of data, so the record has room for the
    // four bytes read here.
    if (value) std::memcpy(value, record.data() + sizeof header, sizeof(DWORD));
    return true;
}

// A failed read is reported and gives 0. For the two count properties this reads as no controls or
// no functions, so the loops of SetupTabletControls simply do not run.
DWORD CTabletHelper::ControlPropertyGet(UINT type, unsigned tablet, unsigned control, unsigned function, WORD property) const
{
    const DWORD zero = 0;
    DWORD value = 0;
    if (SendProperty(false, type, tablet, control, function, property, reinterpret_cast<const BYTE*>(&zero), sizeof zero, &value))
        return value;
    Report(PropertyText("ERROR: WinTab failed to get the extension property %d, %d, %d, %d", tablet, control, function, property),
           "ControlPropertyGet()");
    return 0;
}

// The location only tells in the report which overload was sending: 1 for a number, 2 for text, 3
// for bytes.
bool CTabletHelper::SetProperty(int location, UINT type, unsigned tablet, unsigned control, unsigned function, WORD property,
                                const BYTE* data, DWORD size) const
{
    if (SendProperty(true, type, tablet, control, function, property, data, size, nullptr)) return true;
    const std::string format = "ERROR: WinTab failed to set the extension property (location " + std::to_string(location) +
                               ") %d, %d, %d, %d";
    Report(PropertyText(format, tablet, control, function, property), "ControlPropertySet()");
    return false;
}

bool CTabletHelper::ControlPropertySet(UINT type, unsigned tablet, unsigned control, unsigned function, WORD property,
                                       DWORD value) const
{
    return SetProperty(1, type, tablet, control, function, property, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

bool CTabletHelper::ControlPropertySet(UINT type, unsigned tablet, unsigned control, unsigned function, WORD property,
                                       const std::string& text) const
{
    const std::string sent = CutOnCharacter(text, kMaxNameBytes);
    // The size includes the terminating zero, so the longest name takes 254 + 1 = 255 bytes.
    return SetProperty(2, type, tablet, control, function, property, reinterpret_cast<const BYTE*>(sent.c_str()),
                       DWORD(sent.size() + 1));
}

// Takes the bytes over and leaves the caller's vector empty, whether or not the driver accepts
// them. An empty vector is sent as a property of size zero.
bool CTabletHelper::ControlPropertySet(UINT type, unsigned tablet, unsigned control, unsigned function, WORD property,
                                       std::vector<BYTE>& bytes) const
{
    const std::vector<BYTE> sent = std::move(bytes);
    bytes.clear();
    return SetProperty(3, type, tablet, control, function, property, sent.data(), DWORD(sent.size()));
}

// Writes 0 to the override property and leaves the map as it is. SendProperty is called directly
// so that a failure is reported once, with this method's own location 4.
void CTabletHelper::UnsetPropertiesForFunction(unsigned tablet, UINT type, unsigned control, unsigned function)
{
    const DWORD zero = 0;
    if (SendProperty(true, type, tablet, control, function, TABLET_PROPERTY_OVERRIDE, reinterpret_cast<const BYTE*>(&zero),
                     sizeof zero, nullptr))
        return;
    Report(PropertyText("ERROR: WinTab failed to set the extension property (location 4) %d, %d, %d", tablet, control, function, -1),
           "UnsetPropertiesForFunction()");
}

// Asks the driver how many controls of each kind the tablet has and how many functions each
// control has, and passes every one to ApplyFunctionOverride with the recorder for its kind. The
// map must be filled beforehand, since the overrides are read from it. Running it again refreshes
// the names, the override flags and the recorded state of the whole tablet.
void CTabletHelper::SetupTabletControls(unsigned tablet)
{
    const struct {
        UINT type;
        Recorder recorder;
    } kinds[] = {{WTX_TOUCHRING, &CTabletHelper::RecordTouchRing},
                 {WTX_TOUCHSTRIP, &CTabletHelper::RecordTouchStrip},
                 {WTX_EXPKEYS2, &CTabletHelper::RecordExpressKeyControl}};
    for (const auto& kind : kinds) {
        const DWORD count = ControlPropertyGet(kind.type, tablet, 0, 0, TABLET_PROPERTY_CONTROLCOUNT);
        for (unsigned control = 0; control < count; ++control) {
            const DWORD functions = ControlPropertyGet(kind.type, tablet, control, 0, TABLET_PROPERTY_FUNCCOUNT);
            for (unsigned function = 0; function < functions; ++function)
                ApplyFunctionOverride(tablet, kind.type, control, function, kind.recorder);
        }
    }
}

// Sends one function's mapping to the driver, then hands its availability and limits to the
// recorder. Only an available function has its name and override written.
void CTabletHelper::ApplyFunctionOverride(unsigned tablet, UINT type, unsigned control, unsigned function, Recorder recorder)
{
    TabletCommand command;
    const bool overridden = m_map.FindCommand(tablet, type, control, function, command) && command.Command != TabletCommand::kNoCommand;
    const DWORD available = ControlPropertyGet(type, tablet, control, function, TABLET_PROPERTY_AVAILABLE);
    if (available) {
        // Stays -1 when the command has no row in its table; the driver then gets an empty name.
        int nameId = -1;
        if (command.Type == TabletCommand::kExpressKey) {
            const TabletControlExpressKeyMap keys;
            if (const int row = keys.Find(int(command.Command)); row >= 0) nameId = int(keys[size_t(row)].nameId);
        } else if (command.Type == TabletCommand::kTouchRing || command.Type == TabletCommand::kTouchStrip) {
            const TabletControlTouchMap touches;
            // Find matches either direction's command, so the increase command kept in the map is
            // enough to find the row and its name.
            if (const int row = touches.Find(int(command.Command)); row >= 0) nameId = int(touches[size_t(row)].nameId);
        }
        std::vector<BYTE> icon;
        if (command.Command == TabletCommand::kNoCommand) {
            // Without a command the icon and the name are both sent empty, so no text from an
            // earlier mapping stays on the control.
            ControlPropertySet(type, tablet, control, function, TABLET_PROPERTY_OVERRIDE_ICON, icon);
            ControlPropertySet(type, tablet, control, function, TABLET_PROPERTY_OVERRIDE_NAME, std::string());
        } else {
            // The program carries no icon images for the driver: the function's name is sent.
            ControlPropertySet(type, tablet, control, function, TABLET_PROPERTY_OVERRIDE_NAME,
                               nameId < 0 ? std::string() : OCResString(UINT(nameId), TabletStrings::Module()).str());
        }
        // The flag is 1 only for a command found in the map, otherwise 0, which leaves the control
        // to the driver.
        ControlPropertySet(type, tablet, control, function, TABLET_PROPERTY_OVERRIDE, DWORD(overridden ? 1 : 0));
    }
    ControlPropertyGet(type, tablet, control, function, TABLET_PROPERTY_LOCATION);
    const int minimum = int(ControlPropertyGet(type, tablet, control, function, TABLET_PROPERTY_MIN));
    const int maximum = int(ControlPropertyGet(type, tablet, control, function, TABLET_PROPERTY_MAX));
    // Unavailable functions are recorded too, so that the stored lists keep the driver's own
    // indices.
    if (recorder) (this->*recorder)(tablet, control, function, available != 0, minimum, maximum);
}

// Changes only the map; the driver learns of it when SetupTabletControls next runs for the tablet.
void CTabletHelper::AssignFunction(unsigned tablet, UINT type, unsigned control, unsigned function, int command)
{
    m_map.SetCommand(tablet, type, control, function, TabletCommand(DWORD(command), TypeOfControl(type)));
}

// The order matters: the old override is cleared, the map gets the new command, and the set-up
// then sends what the map holds. The set-up covers the whole tablet, so its recorded keys and
// touches go back to released.
void CTabletHelper::ReassignFunction(unsigned tablet, UINT type, unsigned control, unsigned function, int command)
{
    UnsetPropertiesForFunction(tablet, type, control, function);
    AssignFunction(tablet, type, control, function, command);
    SetupTabletControls(tablet);
}

void CTabletHelper::SetDefaultTabletMap(unsigned tablet)
{
    // A tablet already in the map keeps its assignments, so defaults never overwrite what was
    // loaded or chosen.
    if (m_map.HasTablet(tablet)) return;
    const int keys[] = {11822, 11823, 11837, 11825, 11888, 12503, 11824, 11836};
    for (unsigned key = 0; key < 8; ++key)
        m_map.SetCommand(tablet, WTX_EXPKEYS2, key, 0, TabletCommand(DWORD(keys[key]), TabletCommand::kExpressKey));
    // One command for each of four modes, given alike to two rings and two strips: mode 1 of each
    // gets 2549, kBrushSizeUp. Touch entries hold the increase command only.
    const int modes[] = {11842, TabletControlTouchMap::kBrushSizeUp, TabletControlTouchMap::kBrushFlowUp, -1};
    for (UINT type : {WTX_TOUCHRING, WTX_TOUCHSTRIP})
        for (unsigned control = 0; control < 2; ++control)
            for (unsigned mode = 0; mode < 4; ++mode)
                m_map.SetCommand(tablet, type, control, mode, TabletCommand(DWORD(modes[mode]), TypeOfControl(type)));
}
