#pragma once
// IProgressSink: where the program's progress objects show themselves: the main frame's
// status-bar progress (message 11930 with the position above the minimum and the range, the
// caption beside it, and its removal). The shell registers the frame as the sink while it
// exists; without one (headless) progress is shown nowhere.
#include <string>

class IProgressSink {
public:
    virtual ~IProgressSink() = default;
    virtual void SetProgressText(const std::string& caption) = 0;
    // Shows position of range; the first report after EndProgress shows the pane again.
    virtual void SendProgress(long long position, long long range) = 0;
    virtual void EndProgress() = 0;
};

// The registered sink, null when none.
IProgressSink* GetProgressSink();
// The sink belongs to the thread that registers it (the user-interface thread).
void SetProgressSink(IProgressSink* sink);
// True on the thread that registered the sink.
bool IsProgressSinkThread();
