#include "Widgets/iOSFacebookFeed.h"

#include "Canvas/WidgetKeys.h"
#include "Widgets/iOSFacebookFeedView.h"

namespace {
namespace facebookfeed {

const QString kDataManagerValue = QStringLiteral("DataManagerValue");
const QString kIdentifier = QStringLiteral("Identifier");

} // namespace facebookfeed
} // namespace

void iOSFacebookFeed::initWithDictionary(const QVariantMap& dictionary)
{
    init();
    // The module finds the feed by its identifier; the mask and hidden flag are not read.
    if (dictionary.contains(facebookfeed::kIdentifier))
        setIdentifier(WidgetKeys::stringValue(dictionary, facebookfeed::kIdentifier));
    auto* view = new iOSFacebookFeedView(WidgetKeys::frame(dictionary));
    view->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::MaxYMargin);
    setView(view);
    setType(QStringLiteral("FacebookFeed"));
    setDataManagerValue(WidgetKeys::stringValue(dictionary, facebookfeed::kDataManagerValue));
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
        settings.insert(facebookfeed::kDataManagerValue, m_dataManagerValue);
    return settings;
}

void iOSFacebookFeed::setSettings(const QVariantMap& settings)
{
    if (settings.contains(facebookfeed::kDataManagerValue))
        setDataManagerValue(WidgetKeys::stringValue(settings, facebookfeed::kDataManagerValue));
}
