/*
 * Sorts each argument into a switch or a file name, and passes all but "Regression" on to the
 * framework's parser.
 */
#include "src/app/shell/TavrinCli.h"

#include <cstring>

void CTavrinCli::ParseParam(const char* pszParam, bool bFlag, bool bLast)
{
    if (bFlag) {
        constexpr char kRegression[] = "Regression";
        // sizeof counts the closing zero, so 11 - 1 = 10 characters are compared.
        if (std::strncmp(pszParam, kRegression, sizeof kRegression - 1) == 0) {
            m_bRegression = true;
            return;
        }
        if (std::strncmp(pszParam, "ipc", 3) == 0) m_bHandOver = true;
    } else {
        m_fileNames.emplace_back(pszParam);
    }
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}
