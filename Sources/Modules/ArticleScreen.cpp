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

QVariantMap ArticleScreen::shownItem() const
{
    if (!m_item.isEmpty() || !m_module || m_module->numberOfSourceItems() <= 0)
        return m_item;
    return m_module->itemSourceAtIndex(0);
}

QString ArticleScreen::articleContent(const QVariantMap& item)
{
    // The date and the picture above the text, as the app's article shows them.
    QString content;
    const QVariant date = item.value(DataManagerItemPubDate);
    if (date.typeId() == QMetaType::QDateTime && date.toDateTime().isValid())
        content += QStringLiteral("<p><i>%1</i></p>").arg(date.toDateTime().toLocalTime().toString(QStringLiteral("d MMMM yyyy")));
    for (const QString& key : {DataManagerItemImage, DataManagerEnclosureURL}) {
        const QString picture = item.value(key).toString();
        if (!picture.isEmpty()) {
            content += QStringLiteral("<p><img src=\"%1\"></p>").arg(picture.toHtmlEscaped());
            break;
        }
    }
    return content + item.value(DataManagerItemDescription).toString();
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
    const QVariantMap item = shownItem();
    web->setTitle(item.value(DataManagerItemTitle).toString());
    web->setContent(item.isEmpty() ? QString() : articleContent(item));
    web->refresh();
}
