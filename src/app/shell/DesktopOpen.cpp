/*
 * Turns a path or address into a URL and passes it to a replaceable opener or, when none is set,
 * to the desktop. The reporting variants build on the plain open and show a message when it fails.
 */
#include "src/app/shell/DesktopOpen.h"

#include "platform/common/OCFormatString.h"
#include "platform/common/OCMessage.h"
#include "platform/common/ResString.h"
#include "src/app/shell/AppStrings.h"

#include <QDesktopServices>

namespace {

constexpr UINT IDS_UNABLE_TO_PREVIEW = 1285;
constexpr UINT IDS_HELP_PAGE_NOT_OPENED = 17980;
constexpr UINT IDS_NO_HELP_PAGES = 17981;

// One opener for the whole process; empty means that the desktop services are used.
DesktopOpen::Opener& CurrentOpener()
{
    static DesktopOpen::Opener opener;
    return opener;
}

} // namespace

namespace DesktopOpen {

void SetOpener(Opener opener) { CurrentOpener() = std::move(opener); }

QUrl UrlOf(const std::string& target)
{
    const QString text = QString::fromStdString(target);
    // Text with a scheme of two or more letters is an address; anything else is a local path.
    const QUrl url(text, QUrl::StrictMode);
    // The length test keeps a drive letter from passing as a scheme: "C:/help.htm" has the scheme
    // "c" and becomes a local file.
    if (url.isValid() && url.scheme().size() > 1) return url;
    return QUrl::fromLocalFile(text);
}

bool Open(const std::string& target)
{
    const QUrl url = UrlOf(target);
    // The checks run left to right, so an empty target or invalid URL never reaches an opener.
    return !target.empty() && url.isValid() && (CurrentOpener() ? CurrentOpener()(url) : QDesktopServices::openUrl(url));
}

bool OpenOrReport(const std::string& target)
{
    const bool opened = Open(target);
    if (!opened) OCShowMessage(OCMessageKind::Error, OCResString(IDS_UNABLE_TO_PREVIEW, AppStrings::Module()).str());
    return opened;
}

bool OpenHelpPageOrReport(const std::optional<std::filesystem::path>& page)
{
    std::error_code error;
    // With the error code passed in, a path that can't be examined counts as no file instead of
    // throwing.
    if (page && std::filesystem::is_regular_file(*page, error) && Open(page->string())) return true;
    // The message names the page only when there is one to name.
    const std::string text = page ? OCFormatString(OCResString(IDS_HELP_PAGE_NOT_OPENED, AppStrings::Module()).c_str(),
                                                   page->string().c_str())
                                        .str()
                                  : OCResString(IDS_NO_HELP_PAGES, AppStrings::Module()).str();
    OCShowMessage(OCMessageKind::Error, text);
    return false;
}

} // namespace DesktopOpen
