/*
 * Edits a file name template as a list of tokens with one selected entry. Add and Remove change
 * the list and move the selection with it, so m_selection stays either -1 or a valid index. The
 * parameter methods depend on the kind of the selected token, and a changed parameter is stored by
 * putting a new token in the old one's place.
 */
#include "src/dialogs/filenameformat/FileNameFormatModel.h"

#include "src/dialogs/filenameformat/FileNameFormatStrings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

namespace {

// The position here is the prototype number that Add takes and the order of PrototypeCaptions, so
// a new order changes both.
constexpr std::array kPrototypeKinds = {CToken::Date, CToken::DocumentName, CToken::Sequence, CToken::Text, CToken::Time};

// The result is null for a kind outside the switch. Callers pass only kinds from kPrototypeKinds
// and use the token unchecked.
std::unique_ptr<CToken> NewToken(CToken::Kind kind)
{
    switch (kind) {
    case CToken::Date: return std::make_unique<CDateToken>();
    case CToken::DocumentName: return std::make_unique<CDocumentNameToken>();
    case CToken::Sequence: return std::make_unique<CSequenceToken>();
    case CToken::Text: return std::make_unique<CTextToken>();
    case CToken::Time: return std::make_unique<CTimeToken>();
    }
    return nullptr;
}

} // namespace

CFileNameFormatModel::CFileNameFormatModel(CBatchConvertFileNameFormat format) : m_format(std::move(format)) {}

std::vector<std::string> CFileNameFormatModel::PrototypeCaptions()
{
    std::vector<std::string> captions;
    for (const CToken::Kind kind : kPrototypeKinds) captions.push_back(NewToken(kind)->GetCaption());
    return captions;
}

std::vector<std::string> CFileNameFormatModel::FormatCaptions() const
{
    std::vector<std::string> captions;
    for (int i = 0; i < m_format.GetCount(); ++i) captions.push_back(m_format.GetAt(i).GetCaption());
    return captions;
}

void CFileNameFormatModel::Select(int index) { m_selection = index >= 0 && index < m_format.GetCount() ? index : -1; }

void CFileNameFormatModel::Add(int prototype)
{
    if (prototype < 0 || prototype >= int(kPrototypeKinds.size())) return;
    // With entry 0 of two selected the new token goes to 1; with none selected it goes to 2, the
    // end.
    const int at = m_selection >= 0 ? m_selection + 1 : m_format.GetCount();
    m_format.InsertAt(at, NewToken(kPrototypeKinds[size_t(prototype)]));
    m_selection = at;
}

void CFileNameFormatModel::Remove()
{
    if (m_selection < 0) return;
    m_format.RemoveAt(m_selection);
    // Removing entry 2 of three gives min(2, 1) = 1. Removing the only entry gives min(0, -1) =
    // -1, no selection.
    m_selection = std::min(m_selection, m_format.GetCount() - 1);
}

CFileNameFormatModel::Parameter CFileNameFormatModel::GetParameter() const
{
    if (m_selection < 0) return Parameter::None;
    switch (m_format.GetAt(m_selection).GetKind()) {
    case CToken::Sequence: return Parameter::StartNumber;
    case CToken::Text: return Parameter::Text;
    default: return Parameter::None;
    }
}

std::string CFileNameFormatModel::GetParameterText() const
{
    // A sequence shows its start number padded to its digits, which is its text for index 0.
    return GetParameter() == Parameter::None ? std::string() : m_format.GetAt(m_selection).GetText(nullptr);
}

bool CFileNameFormatModel::SetParameterText(const std::string& text)
{
    const Parameter parameter = GetParameter();
    if (parameter == Parameter::None) return false;
    if (parameter == Parameter::Text) {
        m_format.RemoveAt(m_selection);
        // If the last entry was removed, m_selection now equals the count and the insert appends,
        // so the selection stays right.
        m_format.InsertAt(m_selection, std::make_unique<CTextToken>(text));
        return true;
    }
    // Nine digits at most keep std::stoi within int. Empty text passes, as all_of is true for it,
    // and gives start 0 with no digits. isdigit needs the unsigned char, since negative values are
    // undefined for it.
    if (text.size() > kMostStartDigits || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    const int start = text.empty() ? 0 : std::stoi(text);
    m_format.RemoveAt(m_selection);
    // The length keeps leading zeros: "007" becomes start 7 with three digits.
    m_format.InsertAt(m_selection, std::make_unique<CSequenceToken>(start, int(text.size())));
    return true;
}

std::string CFileNameFormatModel::GetSample() const
{
    return m_format.BuildName({FileNameFormatStrings::Text(FileNameFormatStrings::SampleDocumentName), 0});
}
