#include "Canvas/iOSSplashScreen.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/DisplayController.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSSplashScreenView.h"

namespace {

const QString kIOSSplashScreenIdentifier = QStringLiteral("Identifier");
const QString kRetinaImage = QStringLiteral("RetinaImage");
const QString kIPhone6PlusImage = QStringLiteral("IPhone6PlusImage");
const QString kSplashScreen = QStringLiteral("SplashScreen");

void insertWhenSet(QVariantMap& dictionary, const QString& key, const QString& value)
{
    if (!value.isNull())
        dictionary.insert(key, value);
}

} // namespace

void iOSSplashScreen::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    setType(kSplashScreen);
    setIdentifier(kSplashScreen);
    QRectF frame = WidgetKeys::frame(dictionary);
    frame.moveTopLeft(QPointF(0, 0));
    if (dictionary.contains(QStringLiteral("UUID")))
        setUUID(WidgetKeys::stringValue(dictionary, QStringLiteral("UUID")));
    m_retinaImageName = WidgetKeys::stringValue(dictionary, kRetinaImage);
    m_iPhone6PlusImageName = WidgetKeys::stringValue(dictionary, kIPhone6PlusImage);
    auto* view = new iOSSplashScreenView(frame);
    view->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::HeightSizable
                              | View::MaxYMargin);
    setView(view);
    refresh();
}

QVariantMap iOSSplashScreen::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    insertWhenSet(dictionary, kRetinaImage, m_retinaImageName);
    insertWhenSet(dictionary, kIPhone6PlusImage, m_iPhone6PlusImageName);
    insertWhenSet(dictionary, kIOSSplashScreenIdentifier, identifier());
    return dictionary;
}

QVariantMap iOSSplashScreen::settings() const
{
    QVariantMap settings;
    insertWhenSet(settings, kRetinaImage, m_retinaImageName);
    insertWhenSet(settings, kIPhone6PlusImage, m_iPhone6PlusImageName);
    insertWhenSet(settings, kIOSSplashScreenIdentifier, identifier());
    return settings;
}

void iOSSplashScreen::setSettings(const QVariantMap& settings)
{
    m_retinaImageName = WidgetKeys::stringValue(settings, kRetinaImage);
    m_iPhone6PlusImageName = WidgetKeys::stringValue(settings, kIPhone6PlusImage);
}

void iOSSplashScreen::refresh()
{
    iOSSplashScreenView* view = splashView();
    if (!view)
        return;
    const qint32 model = DisplayController::sharedController()->deviceModel();
    const QString name = model == 1 ? m_retinaImageName : m_iPhone6PlusImageName;
    view->setImage(name.isEmpty() ? Image() : CanvasProject::imageWithName(name));
    view->setNeedsDisplay();
}

iOSSplashScreenView* iOSSplashScreen::splashView() const
{
    return qobject_cast<iOSSplashScreenView*>(view());
}
