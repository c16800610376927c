#include "Platform/ExternalBrowser.h"

#include "Platform/Localized.h"
#include "Platform/Log.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>

namespace {
namespace externalbrowser {

ExternalBrowser::Opener& opener()
{
    static ExternalBrowser::Opener instance;
    return instance;
}

} // namespace externalbrowser
}

void ExternalBrowser::open(const QUrl& url, const QString& notOpenedKey)
{
    const Opener& custom = externalbrowser::opener();
    if (custom ? custom(url) : QDesktopServices::openUrl(url))
        return;
    logLine(QStringLiteral("No browser opened ") + url.toString());
    auto* note = new QMessageBox(QMessageBox::Information, QApplication::applicationName(),
                                 Localized(notOpenedKey).arg(url.toString()), QMessageBox::Ok,
                                 QApplication::activeWindow());
    note->setObjectName(QStringLiteral("URLNotOpened"));
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    note->setAttribute(Qt::WA_DeleteOnClose);
    note->open();
}

void ExternalBrowser::setOpener(Opener opener)
{
    externalbrowser::opener() = std::move(opener);
}
