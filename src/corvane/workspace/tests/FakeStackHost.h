#pragma once
// A filter stack's surroundings for tests: timers that run when the test says, a processing
// thread that renders a submitted filter when the test says, and a log of the rest.
#include "src/corvane/workspace/FilterStack.h"

#include <map>
#include <string>
#include <vector>

struct FakeStackHost : OndixCorvane::FilterStackHost {
    void StartTimer(int id, int milliseconds) override { timers[id] = milliseconds; }
    bool KillTimer(int id) override { return timers.erase(id) > 0; }
    void Submit(std::unique_ptr<OndixCorvane::EffectFilter> filter) override { submitted.push_back(std::move(filter)); }
    void CancelRender() override { ++cancels; }
    void WaitIdle(bool) override { RenderAll(); }
    std::unique_ptr<OndixCorvane::EffectFilter> TakeFinished() override
    {
        if (finished.empty()) return nullptr;
        auto first = std::move(finished.front());
        finished.erase(finished.begin());
        return first;
    }
    CEffectFilterProgress* GetProgress() override { return nullptr; }
    void CreateHosts() override { ++hostsMade; }
    void DestroyHosts() override {}
    void ResiteHosts() override {}
    void SetCurrentPanel(OndixCorvane::CvnPlugin* panel) override { current = panel; }
    void ShowProgress(bool) override {}
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowResult() override {}
    double GetViewScale() const override { return viewScale; }

    // Renders every submitted filter into the finished queue.
    void RenderAll()
    {
        for (auto& filter : submitted) {
            filter->Render();
            finished.push_back(std::move(filter));
        }
        submitted.clear();
    }
    // Fires a timer that is running; false when it is not.
    bool Fire(OndixCorvane::FilterStack& stack, int id)
    {
        if (!timers.count(id)) return false;
        stack.OnTimer(id);
        return true;
    }

    std::map<int, int> timers;
    std::vector<std::unique_ptr<OndixCorvane::EffectFilter>> submitted;
    std::vector<std::unique_ptr<OndixCorvane::EffectFilter>> finished;
    std::vector<std::string> messages;
    OndixCorvane::CvnPlugin* current = nullptr;
    int cancels = 0;
    int hostsMade = 0;
    double viewScale = 1.0;
};
