#include "Modules/ArticleScreen.h"

#include "App/OneModule.h"
#include "Canvas/iOSSimpleView.h"
#include "Feeds/DataManagerKeys.h"
#include "Modules/SettingsValues.h"
#include "Widgets/iOSWebContent.h"

namespace {

const QString kWebContent = QStringLiteral("WebContent");

}

void ArticleScreen::initWithPage(OneModule* module, const QString& pageIdentifier)
{
    m_module = module;
    setPageMain(createView(pageIdentifier));
}

iOSWebContent* ArticleScreen::webContent() const
{
    return control<iOSWebContent>(kWebContent);
}

QVariantMap ArticleScreen::settings() const
{
    QVariantMap dictionary = pageSettings();
    if (const iOSWebContent* web = webContent())
        putWhenAny(dictionary, kWebContent, web->settings());
    return dictionary;
}

void ArticleScreen::setSettings(const QVariantMap& settings)
{
    setPageSettings(settings);
    // As a list page does: the module's title from the start.
    if (m_module)
        showHeaderTitle(m_module->title());
    iOSWebContent* web = webContent();
    if (const auto own = SettingsValues::dictionary(settings, kWebContent); own && web)
        web->setSettings(*own);
}

void ArticleScreen::refresh()
{
    MyGenericView::refresh();
    iOSWebContent* web = webContent();
    if (m_module)
        showHeaderTitle(m_module->title());
    if (!web)
        return;
    colorWebContent(web);
    web->setTitle(m_item.value(DataManagerItemTitle).toString());
    web->setContent(m_item.value(DataManagerItemDescription).toString());
    web->refresh();
}
