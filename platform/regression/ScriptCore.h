#pragma once
// ScriptCore: what every script of a run shares: the clock origin that start and elapsed
// times count from, the reporter that records the program's messages, the resources folder,
// the tickets of timers and checks, and the output items recorded into the results folder.
#include "platform/regression/ProcessFigures.h"
#include "platform/regression/ResultsLog.h"
#include "platform/regression/ScriptValues.h"

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace OndixRegression {

enum class ReportKind { Load, Outcome, Failure, Exception, Error, MessageBox, ScriptError };

class ScriptCore {
public:
    ScriptCore(std::filesystem::path resultsFolder, std::filesystem::path resourcesFolder);

    // Clock ticks (clock()) at the start of the run, and since then.
    std::clock_t GetClockOrigin() const { return m_clockOrigin; }
    long long Now() const { return static_cast<long long>(std::clock() - m_clockOrigin); }

    // --- The reporter: each text is recorded at once ---
    void Report(ReportKind kind, const std::string& text);
    const std::vector<std::pair<ReportKind, std::string>>& GetReports() const { return m_reports; }
    // Where the running script stands, for the records; the session sets it.
    void SetScriptName(const std::string& script) { m_log.SetScript(script); }
    ResultsLog& GetLog() { return m_log; }

    // The file of the resources folder by name: invalid when there is none or it is unreadable.
    Resource GetResource(const std::string& name) const;

    // --- Tickets: a timer or check started now ---
    ScriptTicket StartTicket();
    // The ticket's start (and last lap) in clock ticks and the figures measured at its start;
    // null for an unknown ticket.
    struct Ticket {
        long long start = 0;
        long long lap = 0;
        std::map<Figure, long long> figures;
    };
    Ticket* FindTicket(ScriptTicket ticket);
    void StopTicket(ScriptTicket ticket) { m_tickets.erase(ticket.id); }

    // --- Output items ---
    int NewContextId() { return ++m_lastContext; }
    // Records the item (with its image file when it has one) and answers it.
    OutputItem AddItem(int context, const ResultRecord& record, const std::filesystem::path& image = {});
    bool OutputItemValid(OutputItem item) const;
    // Compares the images of two items exactly (size and pixels) and records the outcome;
    // false when either is not an image item of this run.
    bool CompareOutputItemsDirect(OutputItem reference, OutputItem item);

private:
    struct ItemEntry {
        int context = 0;
        std::string name;
        std::filesystem::path image;
    };

    std::clock_t m_clockOrigin;
    ResultsLog m_log;
    std::filesystem::path m_resources;
    std::vector<std::pair<ReportKind, std::string>> m_reports;
    std::map<int, Ticket> m_tickets;
    int m_lastTicket = 0;
    int m_lastContext = 0;
    std::map<int, ItemEntry> m_items;
};

} // namespace OndixRegression
