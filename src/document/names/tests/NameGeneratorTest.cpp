/*
 * Checks the names proposed for new items and for copies against tables of names in use.
 * FixedNames supplies the base name and the list through the two overridden hooks, and each row
 * builds its own generator, so no state passes between rows.
 */
#include "src/document/names/NameGenerator.h"

#include <gtest/gtest.h>

namespace {

class FixedNames : public CNameGenerator {
public:
    FixedNames(std::string base, std::vector<std::string> names) : m_base(std::move(base)), m_names(std::move(names)) {}

protected:
    std::string GetBaseName() const override { return m_base; }
    void GetExistingNames(std::vector<std::string>& names) const override
    {
        names.insert(names.end(), m_names.begin(), m_names.end());
    }

private:
    std::string m_base;
    std::vector<std::string> m_names;
};

} // namespace

TEST(CNameGenerator, DefaultNames)
{
    struct Case {
        std::vector<std::string> inUse;
        const char* expected;
    };
    // The number follows the highest one in use and does not fill gaps: 1 and 7 give 8. Numbers
    // below 1 still give 1, and 99999999999 counts as 2147483647, so the expected name is one
    // above the int range.
    const Case cases[] = {
        {{}, "Layer 1"},
        {{"Layer 1", "Layer 2 copy", "Layer 7"}, "Layer 8"},
        {{"Layer -4", "Layer 0"}, "Layer 1"},
        {{"Layer  5"}, "Layer 6"},
        {{"Layer", "Layer X", "Layered 9", "layer 9"}, "Layer 1"},
        {{"Layer 99999999999"}, "Layer 2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(FixedNames("Layer", c.inUse).GenerateName(), c.expected);
}

TEST(CNameGenerator, CopyNames)
{
    struct Case {
        const char* source;
        std::vector<std::string> inUse;
        const char* expected;
    };
    // A suffix is counted on only when the whole word Copy follows other text and ends the name or
    // has just a number after it.
    const Case cases[] = {
        {"Layer 1", {"Layer 1"}, "Layer 1 Copy"},
        {"Layer 1 Copy", {"Layer 1", "Layer 1 Copy"}, "Layer 1 Copy 2"},
        {"Layer 1 Copy 2", {"Layer 1", "Layer 1 Copy", "Layer 1 Copy 2"}, "Layer 1 Copy 3"},
        {"A Copyist", {"A Copyist"}, "A Copyist Copy"},
        {"A Copy 3b", {"A Copy 3b"}, "A Copy 3b Copy"},
        {"Copy", {"Copy"}, "Copy Copy"},
        {"X Copy 0", {"X Copy 0"}, "X Copy"},
        {"", {}, " Copy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixedNames("Layer", c.inUse).GenerateCopyName(c.source), c.expected) << c.source;
}
