/*
 * Hands each registry a factory function instead of an object: the tool's passes the command id
 * on, the command target's ignores its frame window.
 */
#include "src/tools/text/TextToolRegistration.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/text/TextCt.h"
#include "src/tools/text/TextMt.h"

void RegisterTextTools(MouseToolRegistry& registry)
{
    registry.Add(int(ID_TOOL_TEXT), [](int id) { return std::make_unique<CTextMt>(id); });
}

void RegisterTextToolTargets(CommandTargetRegistry& registry)
{
    registry.Add(CTextCt::kFramePosition, [](CXTPMDIFrameWnd&) { return std::make_unique<CTextCt>(); });
}
