#pragma once
// OutputContext: where a script's results are recorded: the application's context, a
// document's (named after its path, from the time it was opened or created), or an empty one
// that records nothing. Timers and checks record what the ticket measured since it started.
#include "platform/regression/ProcessFigures.h"
#include "platform/regression/ResultsLog.h"
#include "platform/regression/ScriptValues.h"

#include <string>

namespace OndixRegression {

class ScriptCore;

class OutputContext {
public:
    static constexpr int kApplication = 0;
    static constexpr int kDocument = 1;

    // The application's context (opened) or an empty one; core may be null for an empty one.
    OutputContext(ScriptCore* core, bool opened);
    // A document's context, opened.
    OutputContext(ScriptCore& core, int type, std::string name, long long startTime);
    virtual ~OutputContext() = default;
    OutputContext(const OutputContext&) = delete;
    OutputContext& operator=(const OutputContext&) = delete;

    bool IsOpened() const { return m_opened; }
    ScriptCore* GetCore() const { return m_core; }
    // Records the end of the context; items recorded later still count.
    void CloseContext();
    unsigned GetOutputItemCount() const { return m_itemCount; }

    // Scripts start a timer or check here and pass its ticket on.
    ScriptTicket StartTimer();
    OutputItem CheckTimer(ScriptTicket ticket, unsigned number = 0, const std::string& label = {});
    OutputItem LapTimer(ScriptTicket ticket, unsigned number = 0, const std::string& label = {});
    OutputItem StopTimer(ScriptTicket ticket, unsigned number = 0, const std::string& label = {});
    OutputItem CheckMemory(ScriptTicket ticket, unsigned number = 0) { return Check(Figure::Memory, ticket, number); }
    OutputItem CheckThreads(ScriptTicket ticket, unsigned number = 0) { return Check(Figure::Threads, ticket, number); }
    OutputItem CheckWinHandles(ScriptTicket ticket, unsigned number = 0) { return Check(Figure::WinHandles, ticket, number); }
    OutputItem CheckGDIHandles(ScriptTicket ticket, unsigned number = 0) { return Check(Figure::GDIHandles, ticket, number); }
    OutputItem CheckUserHandles(ScriptTicket ticket, unsigned number = 0) { return Check(Figure::UserHandles, ticket, number); }

    // Stores the image as a PNG file of the results folder; empty when there are no bytes or
    // the file could not be written. Metadata is not kept.
    OutputItem RecordResult(const ImageData& image, long long startTime, long long elapsed, const void* metadata,
                            const char* name);

private:
    enum class TimerStep { Check, Lap, Stop };
    OutputItem Timer(TimerStep step, ScriptTicket ticket, unsigned number, const std::string& label);
    OutputItem Check(Figure figure, ScriptTicket ticket, unsigned number);
    OutputItem Add(const ResultRecord& record);

    ScriptCore* m_core;
    int m_id = 0;
    int m_type = kApplication;
    std::string m_name;
    long long m_startTime = 0;
    bool m_opened;
    unsigned m_itemCount = 0;
};

} // namespace OndixRegression
