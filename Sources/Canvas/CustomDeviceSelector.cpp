#include "Canvas/CustomDeviceSelector.h"

#include "Canvas/CustomDeviceSelectorDataSource.h"
#include "Canvas/CustomDeviceSelectorDelegate.h"
#include "Extensions/ImageExtensions.h"
#include "Platform/Image.h"
#include "Platform/ResourceLocator.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

CustomDeviceSelector::CustomDeviceSelector(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

void CustomDeviceSelector::countTabs()
{
    m_numberOfTabs = m_dataSource ? m_dataSource->numberOfTabsInDeviceView(this) : 0;
}

void CustomDeviceSelector::setSelectedTag(int tag)
{
    m_selectedTag = tag;
    if (m_delegate)
        m_delegate->deviceViewDidSelectTag(this, tag);
    update();
}

void CustomDeviceSelector::showSelectedTag(int tag)
{
    m_selectedTag = tag;
    update();
}

void CustomDeviceSelector::setSelectedTab(int index)
{
    if (!m_dataSource)
        return;
    setSelectedTag(m_dataSource->deviceView(this, index).value(QStringLiteral("Tag")).toInt());
}

void CustomDeviceSelector::mousePressEvent(QMouseEvent* event)
{
    countTabs();
    const double x = event->position().x();
    if (x < 0) {
        View::mousePressEvent(event);
        return;
    }
    if (x > double(m_numberOfTabs) * m_tabItemWidth) {
        event->accept(); // beyond the last tab: swallowed
        return;
    }
    if (m_numberOfTabs > 1) {
        const int index = int(x / (m_tabItemWidth + 2));
        if (index < m_numberOfTabs)
            setSelectedTab(index);
    }
    View::mousePressEvent(event);
}

void CustomDeviceSelector::drawRect(QPainter& painter, const QRectF&)
{
    countTabs();
    const double height = bounds().height();
    QFont font;
    font.setPointSizeF(11);
    const QFontMetricsF metrics(font);
    double x = 0;
    for (int index = 0; index < m_numberOfTabs; ++index) {
        const QVariantMap device = m_dataSource->deviceView(this, index);
        Image picture;
        const QString icon = device.value(QStringLiteral("Icon")).toString();
        if (device.contains(QStringLiteral("Icon")))
            picture = Image::fromFile(ResourceLocator::shared().imagePath(icon));
        else
            picture = device.value(QStringLiteral("Image")).value<Image>();
        const int tag = device.value(QStringLiteral("Tag")).toInt();
        const QColor color = tag == m_selectedTag ? QColor(33, 131, 247) : QColor::fromRgbF(0.3, 0.3, 0.3);
        if (!picture.isNull()) {
            const Image tinted = ImageExtensions::blendImageWithColor(picture, color);
            const QSizeF size = tinted.size();
            tinted.draw(painter, QRectF(x + (m_tabItemWidth - size.width()) / 2, (height - 16) - size.height(),
                                        size.width(), size.height()));
        }
        const QString name = device.value(QStringLiteral("Name")).toString();
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QPointF(x + (m_tabItemWidth - metrics.horizontalAdvance(name)) / 2, height - 14 + metrics.ascent()),
                         name);
        x += m_tabItemWidth;
    }
}
