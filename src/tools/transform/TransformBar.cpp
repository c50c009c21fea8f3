#include "src/tools/transform/TransformBar.h"

#include "src/view/toolbase/ToolHostFrame.h"

CXTPControl* TransformBarControl(UINT id)
{
    IToolHostFrame* host = GetToolHostFrame();
    return host ? host->FindContextToolbarControl(int(id)) : nullptr;
}
