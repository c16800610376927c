#include "Modules/MyGenericNewsDetail.h"

#include "App/OneModule.h"
#include "Canvas/iOSToolBar.h"
#include "Modules/ArticleColors.h"
#include "Modules/SettingsValues.h"
#include "Widgets/iOSWebContent.h"

namespace {
namespace newsdetail {

const QString kToolBar = QStringLiteral("ToolBar");

} // namespace newsdetail
}

void MyGenericNewsDetail::initWithModule(OneModule* module)
{
    initWithPage(module, QStringLiteral("PageNewsDetail"));
}

iOSToolBar* MyGenericNewsDetail::toolBar() const
{
    return control<iOSToolBar>(QStringLiteral("Toolbar"));
}

QVariantMap MyGenericNewsDetail::settings() const
{
    QVariantMap dictionary = ArticleScreen::settings();
    if (const iOSToolBar* bar = toolBar())
        putWhenAny(dictionary, newsdetail::kToolBar, bar->settings());
    return dictionary;
}

void MyGenericNewsDetail::setSettings(const QVariantMap& settings)
{
    ArticleScreen::setSettings(settings);
    iOSToolBar* bar = toolBar();
    if (const auto own = SettingsValues::dictionary(settings, newsdetail::kToolBar); own && bar)
        bar->setSettings(*own);
}

void MyGenericNewsDetail::applyTheme(const QVariantMap& theme)
{
    ArticleScreen::applyTheme(theme);
    if (iOSToolBar* bar = toolBar())
        bar->setTheme(theme);
}

QString MyGenericNewsDetail::cachePath() const
{
    return module() ? module()->cachePath() : QString();
}

void MyGenericNewsDetail::colorWebContent(iOSWebContent* web) const
{
    // The blog modules make this page too but have no article colours: their
    // page keeps the web content's own, as the post page does.
    const auto* colors = dynamic_cast<const ArticleColors*>(module());
    if (!colors)
        return;
    web->setHeaderTitleColor(colors->headerTitleColor());
    web->setHeaderBackgroundColor(colors->headerBackgroundColor());
    web->setContentTextColor(colors->contentTextColor());
    web->setContentBackgroundColor(colors->contentBackgroundColor());
}
