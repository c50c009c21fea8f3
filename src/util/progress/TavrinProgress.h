#pragma once
// CTavrinProgress: an OCProgress that also shows itself in the main frame's status bar
// through a progress sink: Start shows the caption at 0, each step the position (with the
// share of nested children) and Finish removes the display. Without a sink it only counts.
#include "platform/common/OCProgress.h"

#include <string>

class IProgressSink;

class CTavrinProgress : public OCProgress {
public:
    CTavrinProgress() = default;
    ~CTavrinProgress() override = default;

    void SetFrame(IProgressSink* frame, std::string caption);

    void Start() override;
    void Finish() override;
    void Step() override;
    void StepBy(int delta) override;
    void SetPos(int value) override;

private:
    void SendPosition();

    IProgressSink* m_frame = nullptr;
    std::string m_caption;
};

// A percent progress shown with the caption by the registered sink from construction until
// destruction, the scope of one long operation.
class CProgressScope {
public:
    explicit CProgressScope(std::string caption);
    ~CProgressScope() { m_progress.Finish(); }
    CProgressScope(const CProgressScope&) = delete;
    CProgressScope& operator=(const CProgressScope&) = delete;
    CTavrinProgress& Get() { return m_progress; }

private:
    CTavrinProgress m_progress;
};
