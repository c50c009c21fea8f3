#pragma once
// Default names of new items ("Layer 3") and copy names of duplicates ("Layer 3 Copy 2").
// A generator knows its base name and the names in use; the base class does the rest.
#include <string>
#include <vector>

class CNameGenerator {
public:
    virtual ~CNameGenerator() = default;

    // The base name followed by one more than the highest number in use after it (1 when none).
    std::string GenerateName() const;
    // The source name with " Copy", or " Copy N" when copies of it are already in use.
    std::string GenerateCopyName(const std::string& sourceName) const;

protected:
    virtual std::string GetBaseName() const = 0;
    virtual void GetExistingNames(std::vector<std::string>& names) const = 0;
};
