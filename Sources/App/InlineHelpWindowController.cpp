#include "App/InlineHelpWindowController.h"

#include "App/OrvAppDelegate.h"
#include "Platform/Localized.h"
#include "Platform/PathComponent.h"
#include "Platform/ResourceLocator.h"
#include "Platform/UserDefaults.h"
#include "Platform/WebView.h"
#include "Platform/WindowFit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace inlinehelpwindow {
const QString kDisplayTutorial = QStringLiteral("DisplayTutorial240");
// QWebEnginePage::NavigationTypeLinkClicked
constexpr int kLinkClicked = 0;

QPointer<InlineHelpWindowController>& shared()
{
    static QPointer<InlineHelpWindowController> controller;
    return controller;
}

QString lastPathComponent(const QUrl& url)
{
    QString path = url.path();
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}
} // namespace inlinehelpwindow
}

InlineHelpWindowController* InlineHelpWindowController::sharedController()
{
    if (!inlinehelpwindow::shared()) {
        inlinehelpwindow::shared() = new InlineHelpWindowController;
        // Web pages must go before the application's web profile does.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete inlinehelpwindow::shared().data(); });
    }
    return inlinehelpwindow::shared();
}

bool InlineHelpWindowController::isShown()
{
    return inlinehelpwindow::shared() && inlinehelpwindow::shared()->isVisible();
}

InlineHelpWindowController::InlineHelpWindowController()
    : QWidget(nullptr, Qt::Window)
{
    setWindowTitle(Localized(QStringLiteral("TUTORIAL_WINDOW_TITLE")));
    oMenuWebView = new WebView(this);
    oContentWebView = new WebView(this);
    oMenuWebView->setFixedWidth(260);
    oMenuWebView->setNavigationPolicy([this](const QUrl& url, int type, bool isMainFrame) {
        return decidePolicyForNavigation(url, type, isMainFrame);
    });
    oCheckBox = new QCheckBox(Localized(QStringLiteral("TUTORIAL_DO_NOT_SHOW_AT_LAUNCH")), this);
    m_closeButton = new QPushButton(Localized(QStringLiteral("TUTORIAL_CLOSE")), this);
    m_closeButton->setDefault(true);
    connect(m_closeButton, &QPushButton::clicked, this, &InlineHelpWindowController::buttonClose);

    auto* pages = new QHBoxLayout;
    pages->setContentsMargins(0, 0, 0, 0);
    pages->setSpacing(0);
    pages->addWidget(oMenuWebView);
    pages->addWidget(oContentWebView, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(12, 8, 12, 12);
    bottom->addWidget(oCheckBox);
    bottom->addStretch(1);
    bottom->addWidget(m_closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(pages, 1);
    layout->addLayout(bottom);
    resize(1100, 900);
}

QString InlineHelpWindowController::pathWithFilename(const QString& fileName)
{
    if (!PathComponent::isValid(fileName))
        return {};
    QString folder = QDir(ResourceLocator::shared().resourcesPath()).filePath(QStringLiteral("InlineHelp"));
    const QString code = Localized(QStringLiteral("LANGUAGE_CODE"));
    if (code != QLatin1String("LANGUAGE_CODE") && !code.isEmpty()) {
        folder = PathComponent::child(folder, code);
        if (folder.isEmpty())
            return {};
    }
    return PathComponent::child(folder, fileName);
}

void InlineHelpWindowController::displayTutorial()
{
    oCheckBox->setChecked(UserDefaults::standardUserDefaults().integerForKey(inlinehelpwindow::kDisplayTutorial) != 0);
    oMenuWebView->loadURL(QUrl::fromLocalFile(pathWithFilename(QStringLiteral("Menu.html"))));
    oContentWebView->loadURL(QUrl::fromLocalFile(pathWithFilename(QStringLiteral("Welcome.html"))));
    // A small display keeps the close button on screen.
    WindowFit::fitOnScreen(this);
    show();
    raise();
    activateWindow();
}

bool InlineHelpWindowController::decidePolicyForNavigation(const QUrl& url, int navigationType, bool isMainFrame)
{
    if (!isMainFrame)
        return false;
    if (navigationType != inlinehelpwindow::kLinkClicked)
        return true;
    const QString page = pathWithFilename(inlinehelpwindow::lastPathComponent(url));
    if (!page.isEmpty())
        oContentWebView->loadURL(QUrl::fromLocalFile(page));
    return false;
}

void InlineHelpWindowController::buttonClose()
{
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(oCheckBox->isChecked() ? 1 : 0, inlinehelpwindow::kDisplayTutorial);
    defaults.synchronize();
    close();
    if (OrvAppDelegate* delegate = OrvAppDelegate::appDelegate())
        delegate->continueAfterTutorial();
}
