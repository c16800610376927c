#include "Design/CustomTabIconView.h"

#include "Design/CustomTabIconViewDelegate.h"
#include "Extensions/ImageExtensions.h"
#include "Platform/ResourceLocator.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>

namespace {
namespace customtabiconview {

constexpr double kIconSide = 30;
constexpr double kIconBottom = 24;
constexpr double kTitleBottom = 6;

// Every redraw asks for the same few pictures; the resources never change.
Image applicationImage(const QString& name)
{
    static QHash<QString, Image> loaded;
    auto it = loaded.constFind(name);
    if (it == loaded.cend())
        it = loaded.insert(name, Image::fromFile(ResourceLocator::shared().imagePath(name, true)));
    return it.value();
}

} // namespace customtabiconview
}

CustomTabIconView::CustomTabIconView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

QColor CustomTabIconView::selectedColor()
{
    return QColor::fromRgbF(33 / 255.0, 131 / 255.0, 247 / 255.0, 1);
}

QColor CustomTabIconView::unselectedColor()
{
    return QColor::fromRgbF(0.3, 0.3, 0.3, 1);
}

void CustomTabIconView::setSelectedTab(qint32 index)
{
    m_selectedTab = index;
    if (m_delegate)
        m_delegate->tabViewDidSelectTab(this, index);
    setNeedsDisplay();
}

void CustomTabIconView::updateSlots()
{
    m_numberOfTabs = m_dataSource ? qint32(m_dataSource->numberOfTabsInTabView(this)) : 0;
    m_tabItemWidth = m_numberOfTabs > 0 ? qint32(bounds().width() / m_numberOfTabs) : 0;
}

void CustomTabIconView::drawRect(QPainter& painter, const QRectF&)
{
    updateSlots();
    QFont font = this->font();
    font.setPixelSize(13);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    double x = 0;
    for (qint32 i = 0; i < m_numberOfTabs; ++i, x += m_tabItemWidth) {
        const QColor colour = i == m_selectedTab ? selectedColor() : unselectedColor();
        const QVariantMap entry = m_dataSource->tabViewObjectValueAtIndex(this, i);
        if (entry.isEmpty())
            continue;
        const QString title = entry.value(QStringLiteral("Title")).toString();
        if (!title.isEmpty()) {
            // The title's baseline box sits 6 points above the bar's bottom edge.
            const double width = metrics.horizontalAdvance(title);
            const QRectF box(x + (m_tabItemWidth - width) / 2, customtabiconview::kTitleBottom, width, metrics.height());
            painter.setPen(colour);
            painter.drawText(flippedRect(box), Qt::AlignLeft | Qt::AlignBottom, title);
        }
        const Image icon = customtabiconview::applicationImage(entry.value(QStringLiteral("Icon")).toString());
        if (!icon.isNull()) {
            const Image tinted = ImageExtensions::resizedImage(ImageExtensions::blendImageWithColor(icon, colour), QSizeF(customtabiconview::kIconSide, customtabiconview::kIconSide));
            const double left = x + (m_tabItemWidth - qint32(customtabiconview::kIconSide)) / 2;
            tinted.draw(painter, flippedRect(QRectF(left, customtabiconview::kIconBottom, customtabiconview::kIconSide, customtabiconview::kIconSide)),
                        QRectF(0, 0, customtabiconview::kIconSide, customtabiconview::kIconSide));
        }
    }
}

bool CustomTabIconView::clickAtX(double x)
{
    if (x < 0)
        return true;
    updateSlots();
    if (x > double(m_numberOfTabs) * m_tabItemWidth)
        return false;
    if (m_numberOfTabs > 1 && m_tabItemWidth > 0) {
        const qint32 slot = qint32(x / m_tabItemWidth);
        if (slot < m_numberOfTabs)
            setSelectedTab(slot);
    }
    return true;
}

void CustomTabIconView::mousePressEvent(QMouseEvent* event)
{
    if (clickAtX(event->position().x()))
        View::mousePressEvent(event);
    else
        event->accept();
}
