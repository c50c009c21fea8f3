#pragma once
// An output file-name template: an ordered list of tokens (the input's name, a running
// number, the date, the time, literal text) that builds the name of each output of a run.
#include "platform/afx/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CArchive;

// What one output's name is built from.
struct FileNameContext {
    std::string documentName; // the input file's name without folder and extension
    int sequenceIndex = 0;    // the output's place in its run, 0 for the first
};

// Where the date and time tokens take the current time (seconds since 1970) and the locale
// whose short formats write it (a name such as "en_GB"); the system's clock and locale unless
// set. Empty arguments restore the system's.
void SetFileNameClock(std::function<std::int64_t()> secondsSinceEpoch);
void SetFileNameLocale(std::string localeName);

// Tokens are stored as framework objects of schema 10: the schema word, then the members of
// the token's kind.
class CToken : public CObject {
    DECLARE_DYNAMIC(CToken)
public:
    enum Kind { Date = 0, DocumentName = 1, Sequence = 2, Text = 3, Time = 4 };
    static constexpr int kSchema = 10;

    explicit CToken(Kind kind) : m_kind(kind) {}
    Kind GetKind() const { return m_kind; }
    void Serialize(CArchive& ar) override;
    virtual std::unique_ptr<CToken> Clone() const = 0;
    // The token's name in the template dialog.
    virtual std::string GetCaption() const = 0;
    // The token's text for the output; without a context a sample text.
    virtual std::string GetText(const FileNameContext* context) const = 0;

private:
    Kind m_kind;
};

// The current local date (date only) in the locale's short format; "Invalid DateTime" for a
// time the calendar cannot hold.
class CDateToken : public CToken {
    DECLARE_SERIAL(CDateToken)
public:
    CDateToken() : CToken(Date) {}
    std::unique_ptr<CToken> Clone() const override { return std::make_unique<CDateToken>(*this); }
    std::string GetCaption() const override;
    std::string GetText(const FileNameContext* context) const override;
};

class CDocumentNameToken : public CToken {
    DECLARE_SERIAL(CDocumentNameToken)
public:
    CDocumentNameToken() : CToken(DocumentName) {}
    std::unique_ptr<CToken> Clone() const override { return std::make_unique<CDocumentNameToken>(*this); }
    std::string GetCaption() const override;
    // The context's document name, "Document Name" without a context.
    std::string GetText(const FileNameContext* context) const override;
};

// The start number plus the sequence index, zero-padded to at least the digits.
class CSequenceToken : public CToken {
    DECLARE_SERIAL(CSequenceToken)
public:
    CSequenceToken(int start = 1, int digits = 2) : CToken(Sequence), m_start(start), m_digits(digits) {}
    // Schema, start number and digits.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CToken> Clone() const override { return std::make_unique<CSequenceToken>(*this); }
    std::string GetCaption() const override;
    std::string GetText(const FileNameContext* context) const override;
    int GetStart() const { return m_start; }
    int GetDigits() const { return m_digits; }

private:
    int m_start;
    int m_digits;
};

class CTextToken : public CToken {
    DECLARE_SERIAL(CTextToken)
public:
    explicit CTextToken(std::string text = {}) : CToken(Text), m_text(std::move(text)) {}
    // Schema and text.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CToken> Clone() const override { return std::make_unique<CTextToken>(*this); }
    std::string GetCaption() const override;
    std::string GetText(const FileNameContext*) const override { return m_text; }

private:
    std::string m_text;
};

// The current local time (time only) in the locale's short format, or "Invalid DateTime".
class CTimeToken : public CToken {
    DECLARE_SERIAL(CTimeToken)
public:
    CTimeToken() : CToken(Time) {}
    std::unique_ptr<CToken> Clone() const override { return std::make_unique<CTimeToken>(*this); }
    std::string GetCaption() const override;
    std::string GetText(const FileNameContext* context) const override;
};

class CBatchConvertFileNameFormat {
public:
    CBatchConvertFileNameFormat() = default;
    CBatchConvertFileNameFormat(const CBatchConvertFileNameFormat& other) { *this = other; }
    CBatchConvertFileNameFormat& operator=(const CBatchConvertFileNameFormat& other);
    CBatchConvertFileNameFormat(CBatchConvertFileNameFormat&&) = default;
    CBatchConvertFileNameFormat& operator=(CBatchConvertFileNameFormat&&) = default;

    int GetCount() const { return int(m_tokens.size()); }
    // An index outside the list throws std::out_of_range.
    const CToken& GetAt(int index) const;
    // Takes the token; an index equal to the count appends. Outside: std::out_of_range.
    void InsertAt(int index, std::unique_ptr<CToken> token);
    void RemoveAt(int index);

    // The tokens' texts in order, with each of . * % ; : ? / \ # " made a hyphen, so the name
    // is one file name of any file system.
    std::string BuildName(const FileNameContext& context) const;

    // Schema 10, the count, then each token as an object. Loading first deletes the tokens,
    // then appends each token read; an object that is not a token raises the archive
    // exception, keeping those read before it.
    void Serialize(CArchive& ar);

private:
    std::vector<std::unique_ptr<CToken>> m_tokens;
};
