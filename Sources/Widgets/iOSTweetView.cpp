#include "Widgets/iOSTweetView.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Widgets/iOSTweetViewView.h"

namespace {
namespace tweetview {

const QString kImageName = QStringLiteral("ImageName");
const QString kImageNameRetina = QStringLiteral("ImageNameRetina");

} // namespace tweetview
}

void iOSTweetView::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    setType(QStringLiteral("TweetView"));
    auto* view = new iOSTweetViewView(WidgetKeys::frame(dictionary));
    setView(view);
    view->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::MinYMargin
                              | View::HeightSizable | View::MaxYMargin);
    setImageName(WidgetKeys::stringValue(dictionary, tweetview::kImageName));
    setRetinaImageName(WidgetKeys::stringValue(dictionary, tweetview::kImageNameRetina));
    refresh();
}

void iOSTweetView::writeNames(QVariantMap& dictionary) const
{
    if (!m_imageName.isNull())
        dictionary.insert(tweetview::kImageName, m_imageName);
    if (!m_retinaImageName.isNull())
        dictionary.insert(tweetview::kImageNameRetina, m_retinaImageName);
}

QVariantMap iOSTweetView::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    writeNames(dictionary);
    return dictionary;
}

QVariantMap iOSTweetView::settings() const
{
    QVariantMap settings;
    writeNames(settings);
    return settings;
}

void iOSTweetView::setSettings(const QVariantMap& settings)
{
    setImageName(WidgetKeys::stringValue(settings, tweetview::kImageName));
    setRetinaImageName(WidgetKeys::stringValue(settings, tweetview::kImageNameRetina));
    refresh();
}

void iOSTweetView::refresh()
{
    iOSTweetViewView* view = tweetView();
    if (!view)
        return;
    view->setAuthorImage(m_imageName.isEmpty() ? Image() : CanvasProject::imageWithName(m_imageName));
    view->setNeedsDisplay();
}

iOSTweetViewView* iOSTweetView::tweetView() const
{
    return qobject_cast<iOSTweetViewView*>(view());
}
