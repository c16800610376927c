#include "Widgets/iOSFacebookFeed.h"

#include "Canvas/WidgetKeys.h"
#include "Widgets/iOSFacebookFeedView.h"

namespace {

const QString kDataManagerValue = QStringLiteral("DataManagerValue");
const QString kIOSFacebookFeedIdentifier = QStringLiteral("Identifier");

} // namespace

void iOSFacebookFeed::initWithDictionary(const QVariantMap& dictionary)
{
    init();
    // The module finds the feed by its identifier; the mask and hidden flag are not read.
    if (dictionary.contains(kIOSFacebookFeedIdentifier))
        setIdentifier(WidgetKeys::stringValue(dictionary, kIOSFacebookFeedIdentifier));
    auto* view = new iOSFacebookFeedView(WidgetKeys::frame(dictionary));
    view->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::MaxYMargin);
    setView(view);
    setType(QStringLiteral("FacebookFeed"));
    setDataManagerValue(WidgetKeys::stringValue(dictionary, kDataManagerValue));
}

QVariantMap iOSFacebookFeed::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    dictionary.insert(settings());
    return dictionary;
}

QVariantMap iOSFacebookFeed::settings() const
{
    QVariantMap settings;
    if (!m_dataManagerValue.isNull())
        settings.insert(kDataManagerValue, m_dataManagerValue);
    return settings;
}

void iOSFacebookFeed::setSettings(const QVariantMap& settings)
{
    if (settings.contains(kDataManagerValue))
        setDataManagerValue(WidgetKeys::stringValue(settings, kDataManagerValue));
}
