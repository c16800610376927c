#include "Lists/iOSTableCellStd.h"

#include "Canvas/WidgetKeys.h"
#include "Extensions/NSLabel.h"
#include "Lists/iOSTableCellStdView.h"

const std::pair<const char*, QString iOSTableCellStd::*> iOSTableCellStd::textKeys[6] = {
    {"text", &iOSTableCellStd::m_text},
    {"detailedText", &iOSTableCellStd::m_detailText},
    {"ImageViewImageName", &iOSTableCellStd::m_imageViewImageName},
    {"BGImageName", &iOSTableCellStd::m_bgImageName},
    {"SelectedBGImageName", &iOSTableCellStd::m_selectedBgImageName},
    {"AccessoryViewImageName", &iOSTableCellStd::m_accessoryViewImageName},
};

void iOSTableCellStd::initWithDictionary(const QVariantMap& item, qint32 cellWidth, qint32 rowHeight)
{
    initRow<iOSTableCellStdView>(QStringLiteral("ListCellStd"), rowHeight, cellWidth);
    setStyle(WidgetKeys::intValue(item, QStringLiteral("style")));
    for (const auto& [key, field] : textKeys)
        this->*field = WidgetKeys::stringValue(item, QLatin1String(key));
    setAccessory(WidgetKeys::intValue(item, QStringLiteral("accessory")));
    refresh();
}

QVariantMap iOSTableCellStd::dictionary() const
{
    QVariantMap dictionary = iOSTableCell::dictionary();
    dictionary.insert(QStringLiteral("style"), WidgetKeys::integer(style()));
    for (const auto& [key, field] : textKeys) {
        if (!(this->*field).isNull())
            dictionary.insert(QLatin1String(key), this->*field);
    }
    dictionary.insert(QStringLiteral("accessory"), WidgetKeys::integer(accessory()));
    return dictionary;
}

iOSTableCellStdView* iOSTableCellStd::stdView() const
{
    return qobject_cast<iOSTableCellStdView*>(view());
}

void iOSTableCellStd::refresh()
{
    iOSTableCellStdView* view = stdView();
    if (!view)
        return;
    view->setAccessoryType(accessory());
    view->setStyle(style());
    view->layoutSubviews();
    // An absent text clears what the label showed.
    view->textLabel()->setText(m_text.isNull() ? QString(QLatin1String("")) : m_text);
    view->detailTextLabel()->setText(m_detailText.isNull() ? QString(QLatin1String("")) : m_detailText);
}
