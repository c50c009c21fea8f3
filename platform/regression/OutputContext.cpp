/*
 * Turns what a script measures into result records. Timers and checks look up their ticket in the
 * core, compare the present value with the one kept there and hand the record to the core's
 * AddItem, while the opening and closing of a context are written straight to the log. Without a
 * core, or with a ticket the core does not find, they return an empty item and count nothing.
 */
#include "platform/regression/OutputContext.h"

#include "platform/regression/ScriptCore.h"

namespace OndixRegression {

namespace {

// A name as a file name: letters, digits, '-' and '_' kept, anything else '_'.
std::string FilePart(const std::string& name)
{
    std::string part;
    // The unsigned char matters, as std::isalnum is undefined for negative values. "a b/c.txt"
    // becomes "a_b_c_txt", and a non-ASCII UTF-8 letter can give several underscores.
    for (unsigned char c : name) part += std::isalnum(c) || c == '-' || c == '_' ? char(c) : '_';
    return part.substr(0, 64);
}

} // namespace

// A context counts as opened only with a core, which lets CloseContext use m_core without a test.
OutputContext::OutputContext(ScriptCore* core, bool opened) : m_core(core), m_opened(opened && core)
{
    if (m_opened) m_id = m_core->NewContextId();
}

OutputContext::OutputContext(ScriptCore& core, int type, std::string name, long long startTime)
    : m_core(&core), m_id(core.NewContextId()), m_type(type), m_name(std::move(name)), m_startTime(startTime), m_opened(true)
{
    m_core->GetLog().Write({"context opened", m_name, {m_id, m_type}, m_startTime, 0, {}});
}

// A second call does nothing, so the closing is logged once.
void OutputContext::CloseContext()
{
    if (!m_opened) return;
    m_opened = false;
    const long long now = m_core->Now();
    m_core->GetLog().Write({"context closed", m_name, {m_id, m_type}, m_startTime, now - m_startTime, {}});
}

ScriptTicket OutputContext::StartTimer() { return m_core ? m_core->StartTicket() : ScriptTicket{}; }

OutputItem OutputContext::CheckTimer(ScriptTicket ticket, unsigned number, const std::string& label)
{
    return Timer(TimerStep::Check, ticket, number, label);
}

OutputItem OutputContext::LapTimer(ScriptTicket ticket, unsigned number, const std::string& label)
{
    return Timer(TimerStep::Lap, ticket, number, label);
}

OutputItem OutputContext::StopTimer(ScriptTicket ticket, unsigned number, const std::string& label)
{
    return Timer(TimerStep::Stop, ticket, number, label);
}

// Check and Stop measure from the ticket's start, Lap from the lap before. With a start at 1000
// and laps at 1300 and 1500, the second lap records 200, and a stop at 1600 records 600.
OutputItem OutputContext::Timer(TimerStep step, ScriptTicket ticket, unsigned number, const std::string& label)
{
    ScriptCore::Ticket* started = m_core ? m_core->FindTicket(ticket) : nullptr;
    if (!started) return {};
    const long long now = m_core->Now();
    const long long from = step == TimerStep::Lap ? started->lap : started->start;
    // Indexed by TimerStep, so the order must match the enum.
    static constexpr const char* kKinds[] = {"timer", "lap", "timer stopped"};
    const OutputItem item = Add({kKinds[int(step)], label, {ticket.id, number}, from, now - from, {}});
    if (step == TimerStep::Lap) started->lap = now;
    if (step == TimerStep::Stop) m_core->StopTicket(ticket);
    return item;
}

// Records both the present value and its change: 50000000 bytes at the start and 52000000 now give
// a change of 2000000.
OutputItem OutputContext::Check(Figure figure, ScriptTicket ticket, unsigned number)
{
    ScriptCore::Ticket* started = m_core ? m_core->FindTicket(ticket) : nullptr;
    if (!started) return {};
    const long long value = MeasureFigure(figure);
    return Add({FigureName(figure), {}, {ticket.id, number, value, value - started->figures[figure]}, started->start,
                m_core->Now() - started->start, {}});
}

OutputItem OutputContext::RecordResult(const ImageData& image, long long startTime, long long elapsed, const void*,
                                       const char* name)
{
    if (!m_core || image.bytes.empty()) return {};
    const std::string itemName = name ? name : m_name;
    // Context 2 with 4 items so far stores "Plan A" as "image-2-5-Plan_A.png".
    const std::string file =
        "image-" + std::to_string(m_id) + "-" + std::to_string(m_itemCount + 1) + "-" + FilePart(itemName) + ".png";
    const std::filesystem::path written = m_core->GetLog().WriteImage(file, image.bytes);
    if (written.empty()) return {};
    // Counted only once the file is written, so a failed image does not use up a number.
    ++m_itemCount;
    return m_core->AddItem(m_id, {"image", itemName, {}, startTime, elapsed, {}}, written);
}

// Uses m_core untested: callers must have found a ticket, and so a core, first.
OutputItem OutputContext::Add(const ResultRecord& record)
{
    ++m_itemCount;
    return m_core->AddItem(m_id, record);
}

} // namespace OndixRegression
