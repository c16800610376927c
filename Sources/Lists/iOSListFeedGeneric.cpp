#include "Lists/iOSListFeedGeneric.h"

#include "Canvas/WidgetKeys.h"
#include "Feeds/DataManagerKeys.h"
#include "Lists/iOSTableCell.h"
#include "Lists/iOSTableViewView.h"

namespace {

const QString defaultStyle = QStringLiteral("iOSTableCellTwitter");

}

void iOSListFeedGeneric::initWithDictionary(const QVariantMap& dictionary)
{
    initList(dictionary, QStringLiteral("ListFeedGeneric"));
    readStoredKeys(dictionary);
    setCellStyleClass(styleFrom(dictionary, defaultStyle));
}

QVariantMap iOSListFeedGeneric::dictionary() const
{
    QVariantMap dictionary = dictionaryHead();
    writeStoredKeys(dictionary);
    dictionary.insert(settings());
    return dictionary;
}

QVariantMap iOSListFeedGeneric::settings() const
{
    QVariantMap settings;
    if (!cellStyleClass().isNull())
        settings.insert(QStringLiteral("CellStyleClass"), cellStyleClass());
    return settings;
}

void iOSListFeedGeneric::setSettings(const QVariantMap& settings)
{
    setCellStyleClass(styleFrom(settings, defaultStyle));
    refresh();
}

void iOSListFeedGeneric::buildRows()
{
    if (!tableView())
        return;
    clearRows();
    const auto [count, source] = sourceItems();
    const bool placeholders = count < 1;
    const qint32 rows = placeholders ? 10 : count;
    for (qint32 i = 0; i < rows; ++i) {
        QVariantMap item;
        if (placeholders)
            item = {{DataManagerItemTitle, QStringLiteral("This is the title in your cell")}, {DataManagerItemDescription, placeholderText()}};
        else
            item = source->itemSourceAtIndex(i);
        std::unique_ptr<iOSTableCell> row = makeRow(cellStyleClass(), item, classRowWidth());
        if (!row)
            continue;
        row->setCachePath(cachePath());
        row->setContentItem(item);
        row->refresh();
        addItem(std::move(row));
    }
    showRows(true);
}
