#pragma once
// CFileNameFormatModel: what the file-name template dialog does with the template it edits,
// without a window. The user adds copies of the five prototype tokens (date, document name,
// sequence, text, time) after the selected entry, removes the selected entry, and edits the
// parameter of a selected sequence (its start number, whose length gives the digits) or text
// token; the sample is the name the template builds for "MyFile", the first of its run.
#include "src/importexport/filenames/BatchConvertFileNameFormat.h"

#include <string>
#include <vector>

class CFileNameFormatModel {
public:
    // The most digits a start number takes (it must fit an int).
    static constexpr size_t kMostStartDigits = 9;
    enum class Parameter { None, Text, StartNumber };

    explicit CFileNameFormatModel(CBatchConvertFileNameFormat format = {});

    // The prototypes' captions, in the order Add takes them.
    static std::vector<std::string> PrototypeCaptions();
    // The captions of the template's tokens, in order.
    std::vector<std::string> FormatCaptions() const;
    const CBatchConvertFileNameFormat& GetFormat() const { return m_format; }

    // The selected entry of the template, -1 for none.
    int GetSelection() const { return m_selection; }
    // An index outside the template selects none.
    void Select(int index);
    // A copy of the prototype goes after the selected entry (at the end without one) and is
    // selected; an index outside the prototypes does nothing.
    void Add(int prototype);
    // The selected entry goes; the entry now at its place, or the one before when it was the
    // last, is selected.
    void Remove();

    // The parameter the selected entry has, its text, and a new text for it: digits only for a
    // start number (false, and nothing changes, for any other text).
    Parameter GetParameter() const;
    std::string GetParameterText() const;
    bool SetParameterText(const std::string& text);

    std::string GetSample() const;

private:
    CBatchConvertFileNameFormat m_format;
    int m_selection = -1;
};
