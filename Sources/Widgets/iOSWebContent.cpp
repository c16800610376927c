#include "Widgets/iOSWebContent.h"

#include "Canvas/WidgetKeys.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/CustomHTMLPage.h"
#include "Extensions/HTMLSanitizer.h"
#include "Platform/NotificationCenter.h"
#include "Widgets/LoremIpsum.h"
#include "Widgets/iOSWebContentView.h"

namespace {

const QString kHeaderTitleColor = QStringLiteral("HeaderTitleColor");
const QString kHeaderBackgroundColor = QStringLiteral("HeaderBackgroundColor");
const QString kContentTextColor = QStringLiteral("ContentTextColor");
const QString kContentBackgroundColor = QStringLiteral("ContentBackgroundColor");

QColor black() { return ColorExtensions::colorWithRed(0, 0, 0, 1); }
QColor lightGray() { return ColorExtensions::grayColorWithComponent(2.0 / 3.0); }
QColor white() { return ColorExtensions::colorWithRed(1, 1, 1, 1); }

} // namespace

iOSWebContent::iOSWebContent()
    : m_headerTitleColor(black())
    , m_headerBackgroundColor(lightGray())
    , m_contentTextColor(black())
    , m_contentBackgroundColor(white())
{
}

QString iOSWebContent::placeholderContent()
{
    return loremIpsumParagraph();
}

void iOSWebContent::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    setType(QStringLiteral("WebContent"));
    QRectF frame = WidgetKeys::frame(dictionary);
    frame.moveLeft(0);
    setView(new iOSWebContentView(frame));
    m_title = dictionary.contains(QStringLiteral("Title")) ? WidgetKeys::stringValue(dictionary, QStringLiteral("Title"))
                                                           : QStringLiteral("This is the title");
    m_content = dictionary.contains(QStringLiteral("Content"))
        ? WidgetKeys::stringValue(dictionary, QStringLiteral("Content"))
        : placeholderContent();
    setSettings(dictionary.value(QStringLiteral("Settings")).toMap());
    refresh();
}

QVariantMap iOSWebContent::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    if (!m_title.isNull())
        dictionary.insert(QStringLiteral("Title"), m_title);
    if (!m_content.isNull())
        dictionary.insert(QStringLiteral("Content"), m_content);
    dictionary.insert(QStringLiteral("Settings"), settings());
    return dictionary;
}

QVariantMap iOSWebContent::settings() const
{
    QVariantMap settings;
    auto write = [&](const QString& key, const QColor& color) {
        if (color.isValid())
            settings.insert(key, ColorExtensions::hexStringFromColor(color));
        else if (m_unreadColors.contains(key))
            settings.insert(key, m_unreadColors.value(key));
    };
    write(kHeaderTitleColor, m_headerTitleColor);
    write(kHeaderBackgroundColor, m_headerBackgroundColor);
    write(kContentTextColor, m_contentTextColor);
    write(kContentBackgroundColor, m_contentBackgroundColor);
    return settings;
}

void iOSWebContent::setSettings(const QVariantMap& settings)
{
    m_unreadColors.clear();
    auto read = [&](const QString& key, const QColor& fallback) {
        if (!settings.contains(key))
            return fallback;
        const QString text = settings.value(key).toString();
        const QColor color = ColorExtensions::colorWithHexString(text);
        if (!color.isValid())
            m_unreadColors.insert(key, text);
        return color;
    };
    m_headerTitleColor = read(kHeaderTitleColor, black());
    m_headerBackgroundColor = read(kHeaderBackgroundColor, lightGray());
    m_contentTextColor = read(kContentTextColor, black());
    m_contentBackgroundColor = read(kContentBackgroundColor, white());
    refresh();
}

void iOSWebContent::refresh()
{
    QVariantMap page;
    if (!m_title.isNull())
        page.insert(QStringLiteral("Title"), m_title);
    if (!m_content.isNull())
        page.insert(QStringLiteral("Content"), HTMLSanitizer::sanitizedHTML(m_content));
    auto insertColor = [&](const QString& key, const QColor& color) {
        if (color.isValid())
            page.insert(key, color);
    };
    insertColor(kHeaderTitleColor, m_headerTitleColor);
    insertColor(kHeaderBackgroundColor, m_headerBackgroundColor);
    insertColor(kContentTextColor, m_contentTextColor);
    insertColor(kContentBackgroundColor, m_contentBackgroundColor);
    m_contentString = CustomHTMLPage::htmlCode(page);
    iOSWebContentView* view = webContentView();
    if (view) {
        view->setContentString(m_contentString);
        view->setNeedsDisplay();
    }
    // The drawing view stands for the control, which is no object of its own.
    NotificationCenter::defaultCenter().post(QStringLiteral("UpdateCanvas"), view);
}

void iOSWebContent::storeColor(QColor& field, const QString& key, const QColor& color)
{
    field = color;
    m_unreadColors.remove(key);
}

void iOSWebContent::setHeaderTitleColor(const QColor& color) { storeColor(m_headerTitleColor, kHeaderTitleColor, color); }
void iOSWebContent::setHeaderBackgroundColor(const QColor& color) { storeColor(m_headerBackgroundColor, kHeaderBackgroundColor, color); }
void iOSWebContent::setContentTextColor(const QColor& color) { storeColor(m_contentTextColor, kContentTextColor, color); }
void iOSWebContent::setContentBackgroundColor(const QColor& color) { storeColor(m_contentBackgroundColor, kContentBackgroundColor, color); }

iOSWebContentView* iOSWebContent::webContentView() const
{
    return qobject_cast<iOSWebContentView*>(view());
}
