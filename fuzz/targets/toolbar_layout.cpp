// The toolbars' saved layout (the main window's whole layout block: docks, floating groups and
// toolbar rows) as the main frame loads it with its command bars at start-up. A layout that
// loads is saved again, and what was saved loads.
#include "fuzz/FuzzCommandBars.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ui/bars/XTPCommandBars.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    Fuzz::CCommandBarsFrame window;
    window.PutLayout("Input", {data, size});
    if (!window.Bars().LoadCommandBars("Input")) return 0;
    Fuzz::Check(window.Bars().SaveCommandBars("Saved"), "a layout that was loaded is saved");
    Fuzz::Check(window.Bars().LoadCommandBars("Saved"), "a saved layout loads");
    return 0;
}
