#pragma once
// An output file-name template: an ordered list of tokens (the input's name, a running
// number, the date, the time, literal text) that builds the name of each output of a run.
#include <memory>
#include <string>
#include <vector>

// What one output's name is built from.
struct FileNameContext {
    std::string documentName; // the input file's name without folder and extension
    int sequenceIndex = 0;    // the output's place in its run, 0 for the first
};

class CToken {
public:
    enum Kind { Date = 0, DocumentName = 1, Sequence = 2, Text = 3, Time = 4 };

    explicit CToken(Kind kind) : m_kind(kind) {}
    virtual ~CToken() = default;
    Kind GetKind() const { return m_kind; }
    virtual std::unique_ptr<CToken> Clone() const = 0;
    // The token's text for the output; without a context a sample text.
    virtual std::string GetText(const FileNameContext* context) const = 0;

private:
    Kind m_kind;
};

// The current local date (date only), as the user's locale writes it.
class CDateToken : public CToken {
public:
    CDateToken() : CToken(Date) {}
    std::unique_ptr<CToken> Clone() const override { return std::make_unique<CDateToken>(*this); }
    std::string GetText(const FileNameContext* context) const override;
};

class CDocumentNameToken : public CToken {
public:
    CDocumentNameToken() : CToken(DocumentName) {}
    std::unique_ptr<CToken> Clone() const override { return std::make_unique<CDocumentNameToken>(*this); }
    // The context's document name, "Document Name" without a context.
    std::string GetText(const FileNameContext* context) const override;
};

// The start number plus the sequence index, zero-padded to at least the digits.
class CSequenceToken : public CToken {
public:
    CSequenceToken(int start = 1, int digits = 2) : CToken(Sequence), m_start(start), m_digits(digits) {}
    std::unique_ptr<CToken> Clone() const override { return std::make_unique<CSequenceToken>(*this); }
    std::string GetText(const FileNameContext* context) const override;
    int GetStart() const { return m_start; }
    int GetDigits() const { return m_digits; }

private:
    int m_start;
    int m_digits;
};

class CTextToken : public CToken {
public:
    explicit CTextToken(std::string text = {}) : CToken(Text), m_text(std::move(text)) {}
    std::unique_ptr<CToken> Clone() const override { return std::make_unique<CTextToken>(*this); }
    std::string GetText(const FileNameContext*) const override { return m_text; }

private:
    std::string m_text;
};

// The current local time (time only), as the user's locale writes it.
class CTimeToken : public CToken {
public:
    CTimeToken() : CToken(Time) {}
    std::unique_ptr<CToken> Clone() const override { return std::make_unique<CTimeToken>(*this); }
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

private:
    std::vector<std::unique_ptr<CToken>> m_tokens;
};
