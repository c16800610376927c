#include "Lists/iOSTableCellGeneric.h"

#include "Canvas/WidgetKeys.h"

void iOSTableCellGeneric::initWithModel(const QVariantMap& model, qint32 cellWidth)
{
    m_model = model;
    auto* rowView = initRow<iOSTableCellGenericView>(QStringLiteral("ListCellGeneric"),
        WidgetKeys::intValue(model, QStringLiteral("CellHeight")), cellWidth);
    rowView->setModel(model);
}

void iOSTableCellGeneric::refresh()
{
    if (auto* rowView = genericView())
        rowView->templateViews().fill(m_model.value(QStringLiteral("Items")).toList(), contentItem(), cachePath(), textColor());
    iOSTableCell::refresh();
}
