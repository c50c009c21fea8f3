#include "src/app/shell/DesktopOpen.h"

#include "platform/common/OCMessage.h"
#include "platform/common/ResString.h"
#include "src/app/shell/AppStrings.h"

#include <QDesktopServices>

namespace {

constexpr UINT IDS_UNABLE_TO_PREVIEW = 1285;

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
    if (url.isValid() && url.scheme().size() > 1) return url;
    return QUrl::fromLocalFile(text);
}

bool OpenOrReport(const std::string& target)
{
    const QUrl url = UrlOf(target);
    const bool opened = !target.empty() && url.isValid() &&
                        (CurrentOpener() ? CurrentOpener()(url) : QDesktopServices::openUrl(url));
    if (!opened) OCShowMessage(OCMessageKind::Error, OCResString(IDS_UNABLE_TO_PREVIEW, AppStrings::Module()).str());
    return opened;
}

} // namespace DesktopOpen
