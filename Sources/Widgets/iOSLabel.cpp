#include "Widgets/iOSLabel.h"

#include "Canvas/WidgetKeys.h"
#include "Extensions/ColorExtensions.h"
#include "Widgets/iOSLabelView.h"

namespace {

const QString kIOSLabelTitle = QStringLiteral("Title");
const QString kFontName = QStringLiteral("FontName");
const QString kFontSize = QStringLiteral("FontSize");
const QString kFontBold = QStringLiteral("FontBold");
const QString kAlignment = QStringLiteral("Alignment");
const QString kNbLines = QStringLiteral("NbLines");
const QString kIOSLabelTextColor = QStringLiteral("TextColor");
const QString kBackgroundColor = QStringLiteral("BackgroundColor");

} // namespace

void iOSLabel::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    QRectF frame = WidgetKeys::frame(dictionary);
    if (frame.width() == 0)
        frame.setWidth(60);
    if (frame.height() == 0)
        frame.setHeight(30);
    auto* view = new iOSLabelView(frame);
    view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    setView(view);
    setType(QStringLiteral("Label"));
    m_fontSize = 11;
    readKeys(dictionary, false);
    refresh();
}

void iOSLabel::readKeys(const QVariantMap& dictionary, bool onlyPresent)
{
    // Texts and colours are taken only when present, numbers always at
    // construction (absent reads 0) and only when present afterwards.
    if (dictionary.contains(kIOSLabelTitle))
        m_title = WidgetKeys::stringValue(dictionary, kIOSLabelTitle);
    if (dictionary.contains(kFontName))
        m_fontName = WidgetKeys::stringValue(dictionary, kFontName);
    if (dictionary.contains(kFontSize))
        m_fontSize = WidgetKeys::intValue(dictionary, kFontSize);
    if (!onlyPresent || dictionary.contains(kFontBold))
        m_fontBold = qint8(WidgetKeys::intValue(dictionary, kFontBold) & 0xFF);
    if (!onlyPresent || dictionary.contains(kAlignment))
        m_alignment = WidgetKeys::intValue(dictionary, kAlignment);
    if (!onlyPresent || dictionary.contains(kNbLines))
        m_nbLines = WidgetKeys::intValue(dictionary, kNbLines);
    if (m_nbLines == 0)
        m_nbLines = 1;
    if (dictionary.contains(kIOSLabelTextColor))
        m_textColor = WidgetKeys::colorValue(dictionary, kIOSLabelTextColor);
    if (dictionary.contains(kBackgroundColor))
        m_backgroundColor = WidgetKeys::colorValue(dictionary, kBackgroundColor);
}

void iOSLabel::writeKeys(QVariantMap& dictionary) const
{
    if (!m_title.isNull())
        dictionary.insert(kIOSLabelTitle, m_title);
    if (!m_fontName.isNull())
        dictionary.insert(kFontName, m_fontName);
    dictionary.insert(kFontSize, WidgetKeys::integer(m_fontSize));
    dictionary.insert(kFontBold, WidgetKeys::integer(m_fontBold));
    dictionary.insert(kAlignment, WidgetKeys::integer(m_alignment));
    dictionary.insert(kNbLines, WidgetKeys::integer(m_nbLines));
    if (m_textColor.isValid())
        dictionary.insert(kIOSLabelTextColor, ColorExtensions::hexStringFromColor(m_textColor));
    if (m_backgroundColor.isValid())
        dictionary.insert(kBackgroundColor, ColorExtensions::hexStringFromColor(m_backgroundColor));
}

QVariantMap iOSLabel::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    writeKeys(dictionary);
    return dictionary;
}

QVariantMap iOSLabel::settings() const
{
    QVariantMap settings;
    writeKeys(settings);
    return settings;
}

void iOSLabel::setSettings(const QVariantMap& settings)
{
    readKeys(settings, true);
    refresh();
}

iOSLabelView* iOSLabel::labelView() const
{
    return qobject_cast<iOSLabelView*>(view());
}

void iOSLabel::refresh()
{
    if (iOSLabelView* view = labelView()) {
        view->setTitle(m_title);
        view->setAlignment(m_alignment);
        view->setFontName(m_fontName);
        view->setFontSize(m_fontSize);
        view->setFontBold(m_fontBold != 0);
        view->setTextColor(m_textColor.isValid() ? m_textColor : QColor(Qt::black));
        view->setBackgroundColor(m_backgroundColor);
    }
    iOSView::refresh();
}
