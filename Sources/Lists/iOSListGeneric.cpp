#include "Lists/iOSListGeneric.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Extensions/ColorExtensions.h"
#include "Feeds/DataManagerKeys.h"
#include "Lists/iOSTableCell.h"
#include "Lists/iOSTableViewView.h"
#include "Platform/Log.h"

#include <algorithm>

void iOSListGeneric::initWithDictionary(const QVariantMap& dictionary)
{
    initList(dictionary, QStringLiteral("ListGeneric"));
    readStoredKeys(dictionary);
    m_translucent = WidgetKeys::boolValue(dictionary, QStringLiteral("Translucent"));
    m_cellSeparator = WidgetKeys::intValue(dictionary, QStringLiteral("CellSeparator"), -1);
    m_autoRefresh = WidgetKeys::intValue(dictionary, QStringLiteral("AutoRefresh"));
    readAppearance(dictionary);
}

void iOSListGeneric::readAppearance(const QVariantMap& dictionary)
{
    setCellStyleClass(styleFrom(dictionary, QStringLiteral("TableCellNews_1")));
    m_modeBackground = WidgetKeys::intValue(dictionary, QStringLiteral("CellModeBackground"));
    m_unreadCellColor.clear();
    if (dictionary.contains(QStringLiteral("CellColor"))) {
        m_backgroundColor = WidgetKeys::colorValue(dictionary, QStringLiteral("CellColor"));
        if (!m_backgroundColor.isValid())
            m_unreadCellColor = WidgetKeys::stringValue(dictionary, QStringLiteral("CellColor"));
    } else {
        m_backgroundColor = Qt::white;
    }
    m_backgroundImageName = WidgetKeys::stringValue(dictionary, QStringLiteral("CellBackgroundImage"));
    m_backgroundImage = m_backgroundImageName.isNull() ? Image() : CanvasProject::imageWithName(m_backgroundImageName);
}

void iOSListGeneric::writeAppearance(QVariantMap& dictionary) const
{
    if (!cellStyleClass().isNull())
        dictionary.insert(QStringLiteral("CellStyleClass"), cellStyleClass());
    dictionary.insert(QStringLiteral("CellModeBackground"), WidgetKeys::integer(m_modeBackground));
    // A colour that could not be read has no six digits: its text goes back unchanged.
    dictionary.insert(QStringLiteral("CellColor"),
        m_backgroundColor.isValid() ? ColorExtensions::hexStringFromColor(m_backgroundColor) : m_unreadCellColor);
    if (!m_backgroundImageName.isNull())
        dictionary.insert(QStringLiteral("CellBackgroundImage"), m_backgroundImageName);
}

QVariantMap iOSListGeneric::dictionary() const
{
    QVariantMap dictionary = dictionaryHead();
    dictionary.insert(QStringLiteral("AutoresizingMask"), WidgetKeys::integer(autoresizingMask()));
    writeStoredKeys(dictionary);
    dictionary.insert(QStringLiteral("Translucent"), m_translucent);
    dictionary.insert(QStringLiteral("CellSeparator"), WidgetKeys::integer(m_cellSeparator));
    dictionary.insert(QStringLiteral("AutoRefresh"), WidgetKeys::integer(m_autoRefresh));
    writeAppearance(dictionary);
    return dictionary;
}

QVariantMap iOSListGeneric::settings() const
{
    QVariantMap settings;
    settings.insert(QStringLiteral("AutoresizingMask"), WidgetKeys::integer(autoresizingMask()));
    settings.insert(QStringLiteral("Translucent"), m_translucent);
    settings.insert(QStringLiteral("AutoRefresh"), WidgetKeys::integer(m_autoRefresh));
    writeAppearance(settings);
    return settings;
}

void iOSListGeneric::setSettings(const QVariantMap& settings)
{
    readAppearance(settings);
    refresh();
}

void iOSListGeneric::buildRows()
{
    iOSTableViewView* view = tableView();
    if (!view)
        return;
    view->setTranslucent(m_translucent);
    clearRows();

    const auto [count, source] = sourceItems();
    const bool placeholders = count < 1;
    const qint32 rows = placeholders ? 7 : std::min(count, 7);
    for (qint32 i = 0; i < rows; ++i) {
        QVariantMap item;
        if (placeholders)
            item = {{DataManagerItemTitle, placeholderText()}, {DataManagerItemDescription, placeholderText()}};
        else
            item = source->itemSourceAtIndex(i);
        std::unique_ptr<iOSTableCell> row = makeRow(cellStyleClass(), item, classRowWidth());
        if (!placeholders && cachePath().isNull())
            logLine(QStringLiteral("cache null"));
        if (!row)
            continue;
        row->setContentItem(item);
        row->setTranslucent(!placeholders);
        row->setModeBackground(m_modeBackground);
        row->setBackgroundColor(m_backgroundColor);
        row->setBackgroundImage(m_backgroundImage);
        if (m_cellTextColor.isValid())
            row->setTextColor(m_cellTextColor);
        row->setCachePath(cachePath());
        row->setImagePath(m_imagePath);
        row->refresh();
        addItem(std::move(row));
    }
    showRows(false);
}
