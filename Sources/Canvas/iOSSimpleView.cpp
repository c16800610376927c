/*
 * Implements a simulated screen. It reads a page's keys into its own background fields and into a
 * navigation bar model that holds the header's values, and writes them back through settings() and
 * dictionary(). While the header is hidden, m_ownNavBar owns the bar; while it is shown, the bar
 * sits in the item list at index 0. m_navBar points at the same bar in both states, and every
 * header accessor goes through it. refresh() clears the overlay alert and redraws. setAlertMessage
 * shows or removes that overlay and posts UpdateCanvas when the note it yields changes.
 */
#include "Canvas/iOSSimpleView.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/OverlayAlertView.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSNavigationBar.h"
#include "Canvas/iOSSimpleViewView.h"
#include "Extensions/ColorExtensions.h"
#include "Platform/NotificationCenter.h"

namespace {

const QString kNavigationBar = QStringLiteral("NavigationBar");

void insertString(QVariantMap& dictionary, const char* key, const QString& value)
{
    // A null string writes no key, while an empty but non-null string is still written.
    if (!value.isNull())
        dictionary.insert(QLatin1String(key), value);
}

void insertColor(QVariantMap& dictionary, const char* key, const QColor& color)
{
    // Invalid colours are left out rather than written as a hex string.
    if (color.isValid())
        dictionary.insert(QLatin1String(key), ColorExtensions::hexStringFromColor(color));
}

} // namespace

iOSSimpleView::iOSSimpleView() = default;

// The alert goes with the screen view, whose subview it is.
iOSSimpleView::~iOSSimpleView() = default;

void iOSSimpleView::initWithDictionary(const QVariantMap& d)
{
    iOSView::initWithDictionary(d);
    setType(QStringLiteral("SimpleView"));
    const QRectF frame = WidgetKeys::frame(d);
    // Only the frame's size is kept: the screen view starts at the origin whatever the page's
    // position.
    auto* view = new iOSSimpleViewView(QRectF(QPointF(0, 0), frame.size()));
    view->setAutoresizingMask(55);
    setView(view);
    if (d.contains(QStringLiteral("UUID")))
        setUUID(WidgetKeys::stringValue(d, QStringLiteral("UUID")));

    // The bar must exist before readSettings, which writes the header keys into it only when
    // m_navBar is set.
    m_ownNavBar = std::make_unique<iOSNavigationBar>();
    m_ownNavBar->init();
    m_navBar = m_ownNavBar.get();

    auto has = [&](const char* key) { return d.contains(QLatin1String(key)); };
    auto string = [&](const char* key) { return WidgetKeys::stringValue(d, QLatin1String(key)); };
    auto integer = [&](const char* key) { return WidgetKeys::intValue(d, QLatin1String(key)); };

    readSettings(d);
    m_enableHeader = WidgetKeys::boolValue(d, QStringLiteral("EnableHeader"));
    // The right-button type, flag and picture are stored on the bar model; the back-button flag
    // and both titles stay on the screen.
    m_headerHasBackButton = integer("HeaderHasBackButton");
    m_navBar->setHeaderHasRightButton(integer("HeaderHasRightButton"));
    if (has("HeaderLeftButtonTitle"))
        m_headerLeftButtonTitle = string("HeaderLeftButtonTitle");
    m_navBar->setHeaderRightButtonType(integer("HeaderRightButtonType"));
    if (has("HeaderRightButtonTitle"))
        m_headerRightButtonTitle = string("HeaderRightButtonTitle");
    if (has("HeaderRightButtonImageName"))
        m_navBar->setHeaderRightButtonImageName(string("HeaderRightButtonImageName"));

    // Runs after the keys are read, so the bar enters the item list at index 0 only when the
    // header is enabled.
    activateNavigationBar(m_enableHeader);
    refresh();
}

QVariantMap iOSSimpleView::dictionary() const
{
    // The settings, and what only the page keeps.
    QVariantMap d = settings();
    insertString(d, "Identifier", identifier());
    insertString(d, "UUID", UUID());
    d.insert(QStringLiteral("Type"), QStringLiteral("SimpleView"));
    WidgetKeys::writeFrame(d, frame());
    d.insert(QStringLiteral("AutoresizingMask"), WidgetKeys::integer(autoresizingMask()));
    // EnableHeader, the two button flags and the right button type are always written; the titles
    // and the picture name only when non-null.
    d.insert(QStringLiteral("EnableHeader"), m_enableHeader);
    d.insert(QStringLiteral("HeaderHasBackButton"), WidgetKeys::integer(m_headerHasBackButton));
    d.insert(QStringLiteral("HeaderHasRightButton"), WidgetKeys::integer(headerHasRightButton()));
    insertString(d, "HeaderLeftButtonTitle", m_headerLeftButtonTitle);
    d.insert(QStringLiteral("HeaderRightButtonType"), WidgetKeys::integer(headerRightButtonType()));
    insertString(d, "HeaderRightButtonTitle", m_headerRightButtonTitle);
    insertString(d, "HeaderRightButtonImageName", headerRightButtonImageName());
    return d;
}

QVariantMap iOSSimpleView::settings() const
{
    QVariantMap s;
    // HeaderType, ModeBackground and ImageMode are always written, the strings and colours only
    // when set or valid. With no bar, the header values read as 0, null or invalid and are left
    // out accordingly.
    s.insert(QStringLiteral("HeaderType"), WidgetKeys::integer(headerType()));
    insertString(s, "HeaderTitle", headerTitle());
    insertString(s, "HeaderCustomImage", headerCustomImageName());
    insertString(s, "HeaderCustomImageRetina", headerCustomRetinaImageName());
    insertColor(s, "HeaderTintColor", headerTintColor());
    insertColor(s, "HeaderTintTextColor", headerTintTextColor());
    insertColor(s, "TextColor", m_textColor);
    s.insert(QStringLiteral("ModeBackground"), WidgetKeys::integer(m_modeBackground));
    insertColor(s, "BackgroundColor", m_backgroundColor);
    s.insert(QStringLiteral("ImageMode"), WidgetKeys::integer(m_imageMode));
    insertString(s, "ImageName", m_backgroundImageName);
    return s;
}

void iOSSimpleView::setSettings(const QVariantMap& s)
{
    // The bar is placed again by the current m_enableHeader; settings never change that flag.
    readSettings(s);
    activateNavigationBar(m_enableHeader);
    if (m_navBar)
        m_navBar->refresh();
    refresh();
}

void iOSSimpleView::readSettings(const QVariantMap& s)
{
    auto has = [&](const char* key) { return s.contains(QLatin1String(key)); };
    auto string = [&](const char* key) { return WidgetKeys::stringValue(s, QLatin1String(key)); };
    auto color = [&](const char* key) { return WidgetKeys::colorValue(s, QLatin1String(key)); };

    // Without a bar model the header keys are ignored.
    if (m_navBar) {
        // The bar type is replaced even when HeaderType is absent, unlike the title, pictures and
        // tints, which change only when their key is present.
        m_navBar->setBarType(WidgetKeys::intValue(s, QStringLiteral("HeaderType")));
        if (has("HeaderTitle"))
            m_navBar->setTitle(string("HeaderTitle"));
        if (has("HeaderCustomImage"))
            m_navBar->setCustomImageName(string("HeaderCustomImage"));
        if (has("HeaderCustomImageRetina"))
            m_navBar->setCustomRetinaImageName(string("HeaderCustomImageRetina"));
        if (has("HeaderTintColor"))
            m_navBar->setTintColor(color("HeaderTintColor"));
        if (has("HeaderTintTextColor"))
            m_navBar->setTintTextColor(color("HeaderTintTextColor"));
    }
    if (has("TextColor"))
        m_textColor = color("TextColor");
    // ModeBackground, ImageMode and ImageName are also read whether present or not, while the
    // colours change only when their key is present.
    m_modeBackground = WidgetKeys::intValue(s, QStringLiteral("ModeBackground"));
    if (has("BackgroundColor"))
        m_backgroundColor = color("BackgroundColor");
    m_imageMode = WidgetKeys::intValue(s, QStringLiteral("ImageMode"));
    m_backgroundImageName = string("ImageName");
}

void iOSSimpleView::setTheme(const QVariantMap& theme)
{
    // Every key counts, present or not: an absent colour reads as black.
    auto color = [&](const char* key) {
        return ColorExtensions::colorWithHexString(theme.value(QLatin1String(key)).toString());
    };
    setHeaderType(WidgetKeys::intValue(theme, QStringLiteral("NavigationBarType")));
    setHeaderTintColor(color("NavigationBarColor"));
    setHeaderTintTextColor(color("NavigationBarTextColor"));
    setHeaderCustomImageName(WidgetKeys::stringValue(theme, QStringLiteral("NavigationBarBackground")));
    setHeaderCustomRetinaImageName(WidgetKeys::stringValue(theme, QStringLiteral("NavigationBarBackground-Retina")));
    // A theme is the bars' look: what the page says over itself (a source
    // still to set, a failed load) is its module's, and stays.
    redraw();
}

void iOSSimpleView::refresh()
{
    // A null message removes the overlay, so every refresh clears any alert or note on show.
    setAlertMessage(QString());
    redraw();
}

void iOSSimpleView::redraw()
{
    iOSSimpleViewView* view = screenView();
    if (!view)
        return;
    // Every redraw pushes all four background values and looks the picture up by name again.
    view->setModeBackground(m_modeBackground);
    view->setBackgroundColor(m_backgroundColor);
    view->setImageMode(m_imageMode);
    view->setBackgroundImage(CanvasProject::imageWithName(m_backgroundImageName));
    // The bar refreshes its picture and tints whether or not it is among the items.
    if (m_navBar)
        m_navBar->refresh();
    view->setNeedsDisplay();
}

void iOSSimpleView::activateNavigationBar(bool activate)
{
    if (!m_navBar)
        return;
    const QList<iOSView*>& children = items();
    // The bar counts as shown only when it is at index 0 and of type NavigationBar.
    const bool barFirst = !children.isEmpty() && children.first()->type() == kNavigationBar;
    if (activate) {
        if (barFirst)
            return;
        std::unique_ptr<iOSView> bar;
        // While hidden, the screen owns the bar; showing it hands that ownership to the item list.
        if (m_ownNavBar)
            bar = std::move(m_ownNavBar);
        else
            bar = removeItem(m_navBar); // among the children, but not first
        // After insertion m_ownNavBar is null, and m_navBar still points at the same object, now
        // held by the items.
        insertItem(0, std::move(bar));
        return;
    }
    if (!barFirst)
        return;
    // Hiding takes the first item out. It is kept as the owned bar only if it is this screen's
    // bar; any other item is destroyed when first goes out of scope.
    std::unique_ptr<iOSView> first = removeItem(children.first());
    if (first.get() == m_navBar)
        m_ownNavBar.reset(static_cast<iOSNavigationBar*>(first.release()));
}

void iOSSimpleView::setAlertMessage(const QString& message, OverlayAlertView::Kind kind)
{
    // The note is sampled before any change, so a post goes out only when the note differs
    // afterwards.
    const QString noteBefore = note();
    if (message.isNull()) {
        if (m_alertOverlayView) {
            m_alertOverlayView->removeFromSuperview();
            // Deleting through data() also clears the QPointer, so a later message makes a fresh
            // overlay.
            delete m_alertOverlayView.data();
        }
    } else if (iOSViewView* screen = view()) {
        if (!m_alertOverlayView) {
            // The overlay takes the screen view's frame only when it is made; later messages reuse
            // it.
            m_alertOverlayView = new OverlayAlertView(screen->frame());
            m_alertOverlayView->setAutoresizingMask(View::MinXMargin | View::MaxXMargin | View::MaxYMargin);
        }
        // Added and raised on every message, so the overlay sits above any subview added since.
        screen->addSubview(m_alertOverlayView);
        m_alertOverlayView->raise();
        // A note is drawn by the device above the page, not over its rows.
        m_alertOverlayView->setVisible(kind == OverlayAlertView::Kind::Failure);
        m_alertOverlayView->setActive(true);
        m_alertOverlayView->setMessage(message);
        m_alertOverlayView->setKind(kind);
        m_alertOverlayView->setNeedsDisplay();
    }
    // The device showing this page makes or takes away the note's strip.
    if (note() != noteBefore)
        NotificationCenter::defaultCenter().post(QStringLiteral("UpdateCanvas"), view());
}

QString iOSSimpleView::note() const
{
    const OverlayAlertView* said = m_alertOverlayView.data();
    // Only an active overlay of kind ToSet yields a note; any other state gives a null string.
    return said && said->active() && said->kind() == OverlayAlertView::Kind::ToSet ? said->message() : QString();
}

iOSSimpleViewView* iOSSimpleView::screenView() const
{
    return qobject_cast<iOSSimpleViewView*>(view());
}

// Each header accessor forwards to the bar model. With no model, reads give 0, null or an invalid
// colour, and writes are ignored.
QString iOSSimpleView::headerTitle() const { return m_navBar ? m_navBar->title() : QString(); }
void iOSSimpleView::setHeaderTitle(const QString& title) { if (m_navBar) m_navBar->setTitle(title); }
qint32 iOSSimpleView::headerType() const { return m_navBar ? m_navBar->barType() : 0; }
void iOSSimpleView::setHeaderType(qint32 type) { if (m_navBar) m_navBar->setBarType(type); }
QColor iOSSimpleView::headerTintColor() const { return m_navBar ? m_navBar->tintColor() : QColor(); }
void iOSSimpleView::setHeaderTintColor(const QColor& color) { if (m_navBar) m_navBar->setTintColor(color); }
QColor iOSSimpleView::headerTintTextColor() const { return m_navBar ? m_navBar->tintTextColor() : QColor(); }
void iOSSimpleView::setHeaderTintTextColor(const QColor& color) { if (m_navBar) m_navBar->setTintTextColor(color); }
QString iOSSimpleView::headerCustomImageName() const { return m_navBar ? m_navBar->customImageName() : QString(); }
void iOSSimpleView::setHeaderCustomImageName(const QString& name) { if (m_navBar) m_navBar->setCustomImageName(name); }
QString iOSSimpleView::headerCustomRetinaImageName() const { return m_navBar ? m_navBar->customRetinaImageName() : QString(); }
void iOSSimpleView::setHeaderCustomRetinaImageName(const QString& name) { if (m_navBar) m_navBar->setCustomRetinaImageName(name); }
Image iOSSimpleView::headerCustomImage() const { return m_navBar ? m_navBar->customImage() : Image(); }
qint32 iOSSimpleView::headerHasRightButton() const { return m_navBar ? m_navBar->headerHasRightButton() : 0; }
void iOSSimpleView::setHeaderHasRightButton(qint32 value) { if (m_navBar) m_navBar->setHeaderHasRightButton(value); }
qint32 iOSSimpleView::headerRightButtonType() const { return m_navBar ? m_navBar->headerRightButtonType() : 0; }
void iOSSimpleView::setHeaderRightButtonType(qint32 type) { if (m_navBar) m_navBar->setHeaderRightButtonType(type); }
QString iOSSimpleView::headerRightButtonImageName() const { return m_navBar ? m_navBar->headerRightButtonImageName() : QString(); }
void iOSSimpleView::setHeaderRightButtonImageName(const QString& name) { if (m_navBar) m_navBar->setHeaderRightButtonImageName(name); }
