#include "Lists/iOSListGeneric.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Extensions/ColorExtensions.h"
#include "Feeds/DataManagerKeys.h"
#include "Lists/CellTemplate.h"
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

bool iOSListGeneric::RowRecipe::operator==(const RowRecipe& other) const
{
    return row == other.row && style == other.style && model == other.model && item == other.item && width == other.width
        && placeholder == other.placeholder && modeBackground == other.modeBackground
        && backgroundColor == other.backgroundColor && backgroundImage == other.backgroundImage
        && textColor == other.textColor && cachePath == other.cachePath && imagePath == other.imagePath;
}

void iOSListGeneric::buildRows()
{
    iOSTableViewView* view = tableView();
    if (!view)
        return;
    view->setTranslucent(m_translucent);

    const auto [count, source] = sourceItems();
    const bool placeholders = count < 1;
    const qint32 rows = placeholders ? 7 : std::min(count, 7);
    // A row made from the same recipe as the one on view is kept: a page
    // refreshes at every selection, and remaking its widgets took most of it.
    // A kept row is still refreshed: a picture it names may have been
    // written again under the same name.
    QList<RowRecipe> recipes;
    recipes.reserve(rows);
    RowRecipe recipe;
    recipe.style = cellStyleClass();
    recipe.model = CellTemplate::templateForStyle(recipe.style);
    recipe.width = classRowWidth();
    recipe.placeholder = placeholders;
    recipe.modeBackground = m_modeBackground;
    recipe.backgroundColor = m_backgroundColor;
    recipe.backgroundImage = m_backgroundImage.pixels().cacheKey();
    recipe.textColor = m_cellTextColor;
    recipe.cachePath = cachePath();
    recipe.imagePath = m_imagePath;
    for (qint32 i = 0; i < rows; ++i) {
        if (placeholders)
            recipe.item = {{DataManagerItemTitle, placeholderText()}, {DataManagerItemDescription, placeholderText()}};
        else
            recipe.item = source->itemSourceAtIndex(i);
        if (!placeholders && recipe.cachePath.isNull())
            logLine(QStringLiteral("cache null"));
        recipes.append(recipe);
    }
    // The rows are the recipes' in order only when every row on view has one.
    if (m_rowRecipes.size() != items().size())
        m_rowRecipes.clear();
    for (qsizetype i = 0; i < m_rowRecipes.size(); ++i) {
        if (m_rowRecipes[i].row != items().at(i)) {
            m_rowRecipes.clear();
            break;
        }
    }
    qsizetype kept = 0;
    while (kept < recipes.size() && kept < m_rowRecipes.size()) {
        recipes[kept].row = m_rowRecipes[kept].row;
        if (!(recipes[kept] == m_rowRecipes[kept]))
            break;
        ++kept;
    }
    for (qsizetype i = 0; i < kept; ++i)
        items().at(i)->refresh();
    if (kept == recipes.size() && kept == items().size()) {
        showRows(false);
        return;
    }
    if (kept == 0) {
        clearRows();
    } else {
        while (items().size() > kept)
            removeItem(items().last());
        view->setCells(nullptr);
    }
    m_rowRecipes = recipes.first(kept);

    for (qint32 i = qint32(kept); i < rows; ++i) {
        RowRecipe& made = recipes[i];
        std::unique_ptr<iOSTableCell> row = makeRow(made.style, made.item, made.width);
        if (!row)
            continue;
        row->setContentItem(made.item);
        row->setTranslucent(!placeholders);
        row->setModeBackground(m_modeBackground);
        row->setBackgroundColor(m_backgroundColor);
        row->setBackgroundImage(m_backgroundImage);
        if (m_cellTextColor.isValid())
            row->setTextColor(m_cellTextColor);
        row->setCachePath(made.cachePath);
        row->setImagePath(m_imagePath);
        row->refresh();
        made.row = row.get();
        addItem(std::move(row));
        m_rowRecipes.append(made);
    }
    showRows(false);
}
