// The file-name template dialog's rules without a window: entries added after the selection
// and removed with the selection moving on, and the parameters of sequence and text tokens
// edited into the sample.
#include "src/dialogs/filenameformat/FileNameFormatModel.h"

#include <gtest/gtest.h>

namespace {
// Row numbers in the prototype list, as Add takes them; they must follow the order of the model's
// prototypes.
constexpr int kDate = 0, kDocumentName = 1, kSequence = 2, kText = 3;
} // namespace

TEST(FileNameFormatModel, AddsAfterTheSelectionAndRemovingSelectsTheNextOrThePrevious)
{
    CFileNameFormatModel model;
    EXPECT_EQ(model.GetSample(), "") << "no tokens, an empty name";
    model.Add(kDocumentName);
    model.Add(kSequence);
    model.Select(0);
    model.Add(kText);
    EXPECT_EQ(model.FormatCaptions(), (std::vector<std::string>{"Document Name", "Text", "Sequence"}));
    EXPECT_EQ(model.GetSelection(), 1);
    // The new text token is still empty, so it adds nothing between "MyFile" and "01".
    EXPECT_EQ(model.GetSample(), "MyFile01");

    model.Select(-1);
    model.Add(kDate);
    EXPECT_EQ(model.GetSelection(), 3) << "without a selection at the end";
    model.Add(99);
    EXPECT_EQ(model.GetFormat().GetCount(), 4) << "no such prototype";

    model.Select(1);
    // Sequence moves up from 2 to 1, so the selection keeps its number but names another entry.
    model.Remove();
    EXPECT_EQ(model.GetSelection(), 1);
    EXPECT_EQ(model.FormatCaptions(), (std::vector<std::string>{"Document Name", "Sequence", "Date"}));
    model.Select(2);
    model.Remove();
    EXPECT_EQ(model.GetSelection(), 1) << "the last went: the one before";
    model.Select(0);
    model.Remove();
    // Two entries were left: the first removal keeps selection 0, the second empties the list and
    // gives -1.
    model.Remove();
    EXPECT_EQ(model.GetSelection(), -1);
    // Without a selection, Remove does nothing, so it may be called on an empty template.
    model.Remove();
    EXPECT_EQ(model.GetFormat().GetCount(), 0);
}

TEST(FileNameFormatModel, SequenceAndTextTokensTakeTheirParameterOthersHaveNone)
{
    CFileNameFormatModel model;
    model.Add(kDocumentName);
    EXPECT_EQ(model.GetParameter(), CFileNameFormatModel::Parameter::None);
    // A document name has no parameter, so any text is refused.
    EXPECT_FALSE(model.SetParameterText("x"));

    model.Add(kText);
    EXPECT_EQ(model.GetParameter(), CFileNameFormatModel::Parameter::Text);
    ASSERT_TRUE(model.SetParameterText(" web."));
    EXPECT_EQ(model.GetParameterText(), " web.");

    model.Add(kSequence);
    EXPECT_EQ(model.GetParameter(), CFileNameFormatModel::Parameter::StartNumber);
    // A new sequence starts at 1 with two digits.
    EXPECT_EQ(model.GetParameterText(), "01");
    ASSERT_TRUE(model.SetParameterText("007"));
    EXPECT_EQ(model.GetParameterText(), "007") << "start 7 with three digits";
    // The minus sign is not a digit, so the whole text is refused and 007 stays, as the sample
    // below shows.
    EXPECT_FALSE(model.SetParameterText("-3"));
    EXPECT_FALSE(model.SetParameterText("1a"));
    EXPECT_EQ(model.GetSample(), "MyFile web-007") << "a full stop is a hyphen in a name";
    // Index 2 counts on from the start number: 7 + 2 = 9, padded to three digits.
    EXPECT_EQ(model.GetFormat().BuildName({"a", 2}), "a web-009");
}
