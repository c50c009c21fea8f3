// Workspace profiles (".wtb") and the dock state as the main frame loads them into its docking
// farm: the property-list XML file, the farm's fork, its values and the window's layout block.
// What a farm read writes a profile that a second farm reads and writes to the same values.
// The window's layout block need only read again: where a floating pane lies is the window
// system's to decide (it moves a pane placed partly off the screen).
#include "fuzz/FuzzDockFarm.h"
#include "fuzz/FuzzSupport.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/PropertyXml.h"

#include <string>

namespace {

// The farm's field and pane lists of a profile file, as text.
std::string FarmValues(const std::filesystem::path& file)
{
    Kernel::CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    Fuzz::Check(session->LoadXMLFile(file), "a written profile is a property list");
    const IClassProperty* fork = session->OpenFork("DockFarm", false);
    const IClassProperty* fields = fork ? fork->GetChild("Fields") : nullptr;
    const IClassProperty* panes = fork ? fork->GetChild("Panes") : nullptr;
    Fuzz::Check(fields && panes, "a written profile holds the farm's lists");
    return PropertyTreeToXml(*fields) + PropertyTreeToXml(*panes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const std::filesystem::path input = Fuzz::InputFile("profile.wtb", {data, size});
    const std::filesystem::path written = Fuzz::PrivatePath("written.wtb"), again = Fuzz::PrivatePath("again.wtb");
    {
        Fuzz::CDockFarm first;
        if (!first.Farm().ReadProfile(input)) return 0;
        Fuzz::Check(first.Farm().WriteProfile(written), "a profile that was read is written");
    }
    Fuzz::CDockFarm second;
    Fuzz::Check(second.Farm().ReadProfile(written), "a written profile reads");
    Fuzz::Check(second.Farm().WriteProfile(again), "a profile that was read is written");
    Fuzz::Check(FarmValues(written) == FarmValues(again), "a written profile reads and writes to the same values");
    return 0;
}
