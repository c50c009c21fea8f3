// Scripts as the script host reads and runs them: compiled and run in a Lua session of the
// host's libraries, which ends a script that runs past its time limit; a precompiled chunk is
// refused before Lua sees it.
#include "fuzz/FuzzSupport.h"
#include "platform/regression/LuaManager.h"
#include "platform/regression/LuaSession.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const std::string chunk(reinterpret_cast<const char*>(data), size);
    const OndixRegression::LuaManager manager;
    OndixRegression::LuaSession session(&manager, std::chrono::seconds(1));
    std::string error;
    const bool ran = session.Run(chunk, "fuzz.lua", error);
    Fuzz::Check(ran || !error.empty(), "a script that fails says why");
    if (chunk.rfind("\x1bLua", 0) == 0) Fuzz::Check(!ran, "precompiled chunks are refused");
    return 0;
}
