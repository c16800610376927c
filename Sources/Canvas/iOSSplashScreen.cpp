/*
 * Keeps the splash page's two launch picture names and shows one of them. initWithDictionary reads
 * the names, builds a splash view over the frame moved to the origin, then refreshes. refresh asks
 * the shared display controller for the device model, loads the matching project picture and hands
 * it to the view. dictionary() and settings() write the same three optional keys, while
 * setSettings() reads only the two names.
 */
#include "Canvas/iOSSplashScreen.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/DisplayController.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSSplashScreenView.h"

namespace {
namespace splashscreen {

const QString kIdentifier = QStringLiteral("Identifier");
const QString kRetinaImage = QStringLiteral("RetinaImage");
const QString kIPhone6PlusImage = QStringLiteral("IPhone6PlusImage");
const QString kSplashScreen = QStringLiteral("SplashScreen");

// A null value writes nothing; an empty but non-null one is still written.
void insertWhenSet(QVariantMap& dictionary, const QString& key, const QString& value)
{
    if (!value.isNull())
        dictionary.insert(key, value);
}

} // namespace splashscreen
} // namespace

void iOSSplashScreen::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    // Set after the base's init, so both stay "SplashScreen" whatever the dictionary holds.
    setType(splashscreen::kSplashScreen);
    setIdentifier(splashscreen::kSplashScreen);
    QRectF frame = WidgetKeys::frame(dictionary);
    // Only the position is reset; the stored width and height are kept.
    frame.moveTopLeft(QPointF(0, 0));
    // Without the key the UUID is left untouched.
    if (dictionary.contains(QStringLiteral("UUID")))
        setUUID(WidgetKeys::stringValue(dictionary, QStringLiteral("UUID")));
    m_retinaImageName = WidgetKeys::stringValue(dictionary, splashscreen::kRetinaImage);
    m_iPhone6PlusImageName = WidgetKeys::stringValue(dictionary, splashscreen::kIPhone6PlusImage);
    auto* view = new iOSSplashScreenView(frame);
    view->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::HeightSizable
                              | View::MaxYMargin);
    setView(view);
    // The view must be set first: refresh() returns early without one.
    refresh();
}

QVariantMap iOSSplashScreen::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    splashscreen::insertWhenSet(dictionary, splashscreen::kRetinaImage, m_retinaImageName);
    splashscreen::insertWhenSet(dictionary, splashscreen::kIPhone6PlusImage, m_iPhone6PlusImageName);
    // Init sets the identifier to "SplashScreen", so a screen built from a dictionary writes this
    // key.
    splashscreen::insertWhenSet(dictionary, splashscreen::kIdentifier, identifier());
    return dictionary;
}

QVariantMap iOSSplashScreen::settings() const
{
    QVariantMap settings;
    splashscreen::insertWhenSet(settings, splashscreen::kRetinaImage, m_retinaImageName);
    splashscreen::insertWhenSet(settings, splashscreen::kIPhone6PlusImage, m_iPhone6PlusImageName);
    splashscreen::insertWhenSet(settings, splashscreen::kIdentifier, identifier());
    return settings;
}

void iOSSplashScreen::setSettings(const QVariantMap& settings)
{
    // Only the names change; the view keeps its old picture until refresh().
    m_retinaImageName = WidgetKeys::stringValue(settings, splashscreen::kRetinaImage);
    m_iPhone6PlusImageName = WidgetKeys::stringValue(settings, splashscreen::kIPhone6PlusImage);
}

void iOSSplashScreen::refresh()
{
    iOSSplashScreenView* view = splashView();
    if (!view)
        return;
    const qint32 model = DisplayController::sharedController()->deviceModel();
    // With model 1 and names "a.png" and "b.png", "a.png" is chosen; with model 0 or 2, "b.png".
    const QString name = model == 1 ? m_retinaImageName : m_iPhone6PlusImageName;
    // An empty or null name gives an empty Image instead of a project lookup.
    view->setImage(name.isEmpty() ? Image() : CanvasProject::imageWithName(name));
    view->setNeedsDisplay();
}

iOSSplashScreenView* iOSSplashScreen::splashView() const
{
    // Null when there is no view or it is of another class, which makes refresh() do nothing.
    return qobject_cast<iOSSplashScreenView*>(view());
}
