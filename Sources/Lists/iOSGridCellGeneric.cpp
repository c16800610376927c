#include "Lists/iOSGridCellGeneric.h"

#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"

#include <QPainter>

iOSGridCellGeneric::iOSGridCellGeneric(const QVariantMap& model, const QRectF& frame)
    : iOSViewView(frame)
{
    setModel(model);
}

void iOSGridCellGeneric::setModel(const QVariantMap& model)
{
    m_currentModel = model;
    m_views.build(this, model.value(QStringLiteral("Items")).toList());
}

void iOSGridCellGeneric::refresh()
{
    m_views.fill(m_currentModel.value(QStringLiteral("Items")).toList(), m_contentItem, m_cachePath, m_textColor);
}

OVImageView* iOSGridCellGeneric::imageViewWithKey(const QString& key) const
{
    return qobject_cast<OVImageView*>(m_views.controlWithKey(key));
}

NSLabel* iOSGridCellGeneric::labelWithKey(const QString& key) const
{
    return qobject_cast<NSLabel*>(m_views.controlWithKey(key));
}

void iOSGridCellGeneric::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), Qt::white);
}
