#pragma once
// The tool panels as the session sees them. The workspace installs a ToolSessionHost that
// shows a tool's panel while its mode runs; the spot and red-eye panels register themselves
// to be told when the session changes what they show.
#include "src/corvane/engine/SpotRepair.h"

namespace OndixCorvane {

class ToolSessionHost {
public:
    virtual ~ToolSessionHost() = default;
    // A tool mode (1 crop, 2 spot, 3 red eye, 4 mask) starts: false when its panel cannot be
    // shown, which makes the mode change fail.
    virtual bool StartTool(int mode) = 0;
    // The running tool mode ended, kept or not: its panel goes.
    virtual void EndTool(int mode) = 0;
    // The running tool mode ends with its work kept, after its own undo steps are gone: the
    // tool stores what the session kept (the mask tool its mask).
    virtual void CommitTool(int /*mode*/) {}
};

class SpotPanel {
public:
    virtual ~SpotPanel() = default;
    virtual void Refresh() = 0;
    virtual void ShowSize(int size) = 0;
    virtual void ShowOpacity(int opacity) = 0;
    virtual void ShowType(SpotType type) = 0;
};

class RedEyePanel {
public:
    virtual ~RedEyePanel() = default;
    virtual void Refresh() = 0;
};

} // namespace OndixCorvane
