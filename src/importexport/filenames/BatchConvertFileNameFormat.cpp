/*
 * Builds output file names from a list of tokens and stores that list in an archive. BuildName
 * asks each token for its text, joins the texts in order and only then replaces unsuitable
 * characters. Date and time tokens share one clock and one locale for the whole program, which
 * SetFileNameClock and SetFileNameLocale replace. The format owns its tokens, so copying clones
 * them, and loading recreates them from their runtime classes.
 */
#include "src/importexport/filenames/BatchConvertFileNameFormat.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/importexport/filenames/FileNameTokenStrings.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>

// CToken is abstract and gets a runtime class only for type checks; the concrete kinds are serial,
// so that an archive can create them when it loads.
IMPLEMENT_DYNAMIC(CToken, CObject)
IMPLEMENT_SERIAL(CDateToken, CToken, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDocumentNameToken, CToken, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSequenceToken, CToken, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CTextToken, CToken, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CTimeToken, CToken, VERSIONABLE_SCHEMA | 10)

namespace {

constexpr std::string_view kUnsafeCharacters = ".*%;:?/\\#\"";

// An empty function stands for the system's clock. The static inside the function is built on
// first use, so the clock can be set or read during the start-up of other static objects.
std::function<std::int64_t()>& Clock()
{
    static std::function<std::int64_t()> clock;
    return clock;
}

// An empty name stands for the system's locale.
std::string& LocaleName()
{
    static std::string name;
    return name;
}

// The current time in local time, written by the locale's short date or time format.
std::string LocalNow(bool date)
{
    // An empty std::function tests false, and calling it would throw, hence the check before the
    // call.
    const std::int64_t seconds = Clock() ? Clock()() : QDateTime::currentSecsSinceEpoch();
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds);
    if (!local.isValid()) return FileNameTokenStrings::Text(FileNameTokenStrings::InvalidDateTime);
    const QLocale locale = LocaleName().empty() ? QLocale::system() : QLocale(QString::fromStdString(LocaleName()));
    const QString text = date ? locale.toString(local.date(), QLocale::ShortFormat)
                              : locale.toString(local.time(), QLocale::ShortFormat);
    return text.toStdString();
}

// Valid indices run from 0 to count - 1; a caller that allows one more, as InsertAt does, passes a
// larger count.
void CheckIndex(int index, int count)
{
    if (index < 0 || index >= count) throw std::out_of_range("invalid vector<T> subscript");
}

} // namespace

void SetFileNameClock(std::function<std::int64_t()> secondsSinceEpoch) { Clock() = std::move(secondsSinceEpoch); }

void SetFileNameLocale(std::string localeName) { LocaleName() = std::move(localeName); }

// Serves both directions. The schema goes through a local, so a value read from the archive is not
// kept in the token.
void CToken::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
}

// The order of the calls is the stored layout: schema, start, digits. The same calls store and
// load, so changing their order would misread existing data.
void CSequenceToken::Serialize(CArchive& ar)
{
    CToken::Serialize(ar);
    OCFF::Serialize(ar, m_start);
    OCFF::Serialize(ar, m_digits);
}

void CTextToken::Serialize(CArchive& ar)
{
    CToken::Serialize(ar);
    OCFF::Serialize(ar, m_text);
}

std::string CDateToken::GetCaption() const { return FileNameTokenStrings::Text(FileNameTokenStrings::DateCaption); }
std::string CDocumentNameToken::GetCaption() const
{
    return FileNameTokenStrings::Text(FileNameTokenStrings::DocumentNameCaption);
}
std::string CSequenceToken::GetCaption() const { return FileNameTokenStrings::Text(FileNameTokenStrings::SequenceCaption); }
std::string CTextToken::GetCaption() const { return FileNameTokenStrings::Text(FileNameTokenStrings::TextCaption); }
std::string CTimeToken::GetCaption() const { return FileNameTokenStrings::Text(FileNameTokenStrings::TimeCaption); }

std::string CDateToken::GetText(const FileNameContext*) const { return LocalNow(true); }

std::string CTimeToken::GetText(const FileNameContext*) const { return LocalNow(false); }

std::string CDocumentNameToken::GetText(const FileNameContext* context) const
{
    return context ? context->documentName : FileNameTokenStrings::Text(FileNameTokenStrings::DocumentNameCaption);
}

std::string CSequenceToken::GetText(const FileNameContext* context) const
{
    const long number = long(m_start) + (context ? context->sequenceIndex : 0);
    // With no buffer, snprintf only measures; the length includes a minus sign.
    const int length = std::snprintf(nullptr, 0, "%li", number);
    // The width is used as a precision, which pads with zeros after the sign: 5 with 3 digits
    // gives "005" and -7 with 2 gives "-07". A number longer than the digits is written in full,
    // so 100 with 2 digits stays "100".
    const int width = std::max(m_digits, length);
    char text[64];
    std::snprintf(text, sizeof text, "%.*li", width, number);
    return text;
}

CBatchConvertFileNameFormat& CBatchConvertFileNameFormat::operator=(const CBatchConvertFileNameFormat& other)
{
    // Without this check a self-assignment would delete the very tokens it is about to clone.
    if (this == &other) return *this;
    m_tokens.clear();
    for (const auto& token : other.m_tokens) m_tokens.push_back(token->Clone());
    return *this;
}

const CToken& CBatchConvertFileNameFormat::GetAt(int index) const
{
    CheckIndex(index, GetCount());
    return *m_tokens[size_t(index)];
}

void CBatchConvertFileNameFormat::InsertAt(int index, std::unique_ptr<CToken> token)
{
    // Adding one to the count admits the position behind the last token: with two tokens, 0 to 2
    // are accepted.
    CheckIndex(index, GetCount() + 1);
    m_tokens.insert(m_tokens.begin() + index, std::move(token));
}

void CBatchConvertFileNameFormat::RemoveAt(int index)
{
    CheckIndex(index, GetCount());
    m_tokens.erase(m_tokens.begin() + index);
}

std::string CBatchConvertFileNameFormat::BuildName(const FileNameContext& context) const
{
    std::string name;
    for (const auto& token : m_tokens) name += token->GetText(&context);
    // Works on the joined name, so characters from dates and document names are replaced too:
    // "12/3/26" becomes "12-3-26". Dots go as well, so no token can supply a file extension.
    std::replace_if(name.begin(), name.end(), [](char c) { return kUnsafeCharacters.find(c) != std::string_view::npos; }, '-');
    return name;
}

void CBatchConvertFileNameFormat::Serialize(CArchive& ar)
{
    int schema = CToken::kSchema;
    if (ar.IsStoring()) {
        OCFF::SerializeSchema(ar, schema);
        ar << LONG(m_tokens.size());
        for (const auto& token : m_tokens) ar.WriteObject(token.get());
        return;
    }
    // The old tokens go before anything is read, so a load that fails does not bring them back.
    m_tokens.clear();
    OCFF::SerializeSchema(ar, schema);
    LONG count = 0;
    ar >> count;
    // Has to come before the cast to an unsigned type below, which would turn a negative count
    // into a huge one.
    if (count < 0) throw CArchiveException(CArchiveException::genericException);
    // A token is at least a two-byte class reference.
    ar.EnsureAvailable(ULONGLONG(count), 2);
    for (LONG i = 0; i < count; ++i) {
        std::unique_ptr<CToken> token(static_cast<CToken*>(ar.ReadOwnedObject(RUNTIME_CLASS(CToken))));
        // A null reference in the archive is refused, so loading never puts an empty pointer in
        // the list that BuildName dereferences.
        if (!token) throw CArchiveException(CArchiveException::badClass);
        m_tokens.push_back(std::move(token));
    }
}
