#include "Lists/iOSTableCellGenericView.h"

#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Lists/CellBandsView.h"

iOSTableCellGenericView::iOSTableCellGenericView(const QRectF& frame)
    : iOSTableCellView(frame)
{
    // The bands lie above the row's background (the list's cell colour) and
    // below every view of the template.
    m_bands = new CellBandsView(bounds());
    m_bands->setAutoresizingMask(WidthSizable | HeightSizable);
    addSubview(m_bands);
}

void iOSTableCellGenericView::setModel(const QVariantMap& model)
{
    m_views.build(this, model.value(QStringLiteral("Items")).toList());
    m_bands->setBands(m_views.backgroundItems());
    layoutSubviews();
}

OVImageView* iOSTableCellGenericView::imageViewWithKey(const QString& key) const
{
    return qobject_cast<OVImageView*>(m_views.controlWithKey(key));
}

NSLabel* iOSTableCellGenericView::labelWithKey(const QString& key) const
{
    return qobject_cast<NSLabel*>(m_views.controlWithKey(key));
}
