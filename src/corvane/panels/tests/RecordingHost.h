#pragma once
// A panel host for tests: it keeps the control ids the panel reports and counts its requests.
#include "src/corvane/engine/PluginHostLink.h"

#include <vector>

struct RecordingHost : OndixCorvane::PluginHostLink {
    std::vector<int> changes;
    int pointRequests = 0;
    int cancels = 0;
    void OnPluginSettingChanged(int controlId, bool, bool) override { changes.push_back(controlId); }
    void SetEnabled(bool) override {}
    void OnPluginSizeChanged() override {}
    void RequestPoint() override { ++pointRequests; }
    void RequestRect(const O2DDblRect&) override {}
    void RequestColour() override {}
    void CancelRequest() override { ++cancels; }
};
