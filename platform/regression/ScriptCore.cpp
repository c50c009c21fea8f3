/*
 * Keeps the state that the scripts of a run share: reports, tickets and output items live in
 * memory here, and reports, items and comparisons also go to the results log. AddItem hands out
 * the serials by which CompareOutputItemsDirect later finds the images, so an item must be added
 * before it can be compared.
 */
#include "platform/regression/ScriptCore.h"

#include <QImage>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace OndixRegression {

namespace {

const char* ReportName(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Load: return "load";
    case ReportKind::Outcome: return "outcome";
    case ReportKind::Failure: return "failure";
    case ReportKind::Exception: return "exception";
    case ReportKind::Error: return "error";
    case ReportKind::MessageBox: return "message box";
    case ReportKind::ScriptError: return "script error";
    }
    return "";
}

int KindOfExtension(std::string extension)
{
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    // The extension carries its dot, so "A.PNG" arrives as ".PNG" and gives 4.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == ".png") return Resource::Png;
    if (extension == ".bmp" || extension == ".dib") return Resource::Bmp;
    if (extension == ".jpg" || extension == ".jpeg" || extension == ".jpe") return Resource::Jpeg;
    return Resource::Other;
}

constexpr Figure kFigures[] = {Figure::Memory, Figure::Threads, Figure::WinHandles, Figure::GDIHandles, Figure::UserHandles};

} // namespace

ScriptCore::ScriptCore(std::filesystem::path resultsFolder, std::filesystem::path resourcesFolder)
    : m_clockOrigin(std::clock()), m_log(std::move(resultsFolder)), m_resources(std::move(resourcesFolder))
{
}

void ScriptCore::Report(ReportKind kind, const std::string& text)
{
    m_reports.emplace_back(kind, text);
    m_log.Write({ReportName(kind), {}, {}, Now(), 0, text});
}

Resource ScriptCore::GetResource(const std::string& name) const
{
    Resource resource;
    resource.name = name;
    // Only plain file names of the folder: a name never leads outside it.
    const std::filesystem::path file(name);
    // An empty resources folder is refused too, since the joined path would then be looked up in
    // the current directory.
    if (name.empty() || m_resources.empty() || file.has_parent_path() || file.filename() != file || name == "." || name == "..")
        return resource;
    std::ifstream in(m_resources / file, std::ios::binary);
    if (!in) return resource;
    resource.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return resource;
    resource.kind = KindOfExtension(file.extension().string());
    resource.valid = true;
    return resource;
}

ScriptTicket ScriptCore::StartTicket()
{
    Ticket ticket;
    ticket.start = ticket.lap = Now();
    for (Figure figure : kFigures) ticket.figures[figure] = MeasureFigure(figure);
    // Ids start at 1 because 0 names no ticket.
    m_tickets[++m_lastTicket] = ticket;
    return ScriptTicket{m_lastTicket};
}

ScriptCore::Ticket* ScriptCore::FindTicket(ScriptTicket ticket)
{
    // The pointer refers into the map: it survives other tickets starting and stopping, and ends
    // when StopTicket erases this one.
    auto it = m_tickets.find(ticket.id);
    return it == m_tickets.end() ? nullptr : &it->second;
}

OutputItem ScriptCore::AddItem(int context, const ResultRecord& record, const std::filesystem::path& image)
{
    // Items are never removed, so the count gives the next free serial.
    const int serial = int(m_items.size()) + 1;
    m_items[serial] = {context, record.name, image};
    ResultRecord written = record;
    // The serial leads the numbers: the third item with {640, 480} is written as "3 640 480".
    written.numbers.insert(written.numbers.begin(), serial);
    if (!image.empty()) written.text = image.filename().string();
    m_log.Write(written);
    return OutputItem{context, serial};
}

bool ScriptCore::OutputItemValid(OutputItem item) const
{
    auto it = m_items.find(item.serial);
    return it != m_items.end() && it->second.context == item.context;
}

bool ScriptCore::CompareOutputItemsDirect(OutputItem reference, OutputItem item)
{
    // This check must precede the lookups below: operator[] would insert a missing serial and so
    // upset the count that AddItem numbers by.
    if (!OutputItemValid(reference) || !OutputItemValid(item)) return false;
    const ItemEntry& a = m_items[reference.serial];
    const ItemEntry& b = m_items[item.serial];
    if (a.image.empty() || b.image.empty()) return false;
    const QImage first = QImage(QString::fromStdString(a.image.string())).convertToFormat(QImage::Format_RGBA8888);
    const QImage second = QImage(QString::fromStdString(b.image.string())).convertToFormat(QImage::Format_RGBA8888);
    if (first.isNull() || second.isNull()) return false;
    const bool same = first == second;
    m_log.Write({"compare", b.name, {reference.serial, item.serial, same ? 1 : 0}, Now(), 0, same ? "same" : "different"});
    // True means that the comparison took place, not that the images match: items 2 and 5 that
    // differ record "2 5 0" and still return true.
    return true;
}

} // namespace OndixRegression
