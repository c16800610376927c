#include "Widgets/iOSLabel.h"

#include "Canvas/WidgetKeys.h"
#include "Extensions/ColorExtensions.h"
#include "Widgets/iOSLabelView.h"

namespace {
namespace label {

const QString kTitle = QStringLiteral("Title");
const QString kFontName = QStringLiteral("FontName");
const QString kFontSize = QStringLiteral("FontSize");
const QString kFontBold = QStringLiteral("FontBold");
const QString kAlignment = QStringLiteral("Alignment");
const QString kNbLines = QStringLiteral("NbLines");
const QString kTextColor = QStringLiteral("TextColor");
const QString kBackgroundColor = QStringLiteral("BackgroundColor");

} // namespace label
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
    if (dictionary.contains(label::kTitle))
        m_title = WidgetKeys::stringValue(dictionary, label::kTitle);
    if (dictionary.contains(label::kFontName))
        m_fontName = WidgetKeys::stringValue(dictionary, label::kFontName);
    if (dictionary.contains(label::kFontSize))
        m_fontSize = WidgetKeys::intValue(dictionary, label::kFontSize);
    if (!onlyPresent || dictionary.contains(label::kFontBold))
        m_fontBold = qint8(WidgetKeys::intValue(dictionary, label::kFontBold) & 0xFF);
    if (!onlyPresent || dictionary.contains(label::kAlignment))
        m_alignment = WidgetKeys::intValue(dictionary, label::kAlignment);
    if (!onlyPresent || dictionary.contains(label::kNbLines))
        m_nbLines = WidgetKeys::intValue(dictionary, label::kNbLines);
    if (m_nbLines == 0)
        m_nbLines = 1;
    if (dictionary.contains(label::kTextColor))
        m_textColor = WidgetKeys::colorValue(dictionary, label::kTextColor);
    if (dictionary.contains(label::kBackgroundColor))
        m_backgroundColor = WidgetKeys::colorValue(dictionary, label::kBackgroundColor);
}

void iOSLabel::writeKeys(QVariantMap& dictionary) const
{
    if (!m_title.isNull())
        dictionary.insert(label::kTitle, m_title);
    if (!m_fontName.isNull())
        dictionary.insert(label::kFontName, m_fontName);
    dictionary.insert(label::kFontSize, WidgetKeys::integer(m_fontSize));
    dictionary.insert(label::kFontBold, WidgetKeys::integer(m_fontBold));
    dictionary.insert(label::kAlignment, WidgetKeys::integer(m_alignment));
    dictionary.insert(label::kNbLines, WidgetKeys::integer(m_nbLines));
    if (m_textColor.isValid())
        dictionary.insert(label::kTextColor, ColorExtensions::hexStringFromColor(m_textColor));
    if (m_backgroundColor.isValid())
        dictionary.insert(label::kBackgroundColor, ColorExtensions::hexStringFromColor(m_backgroundColor));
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
