#include "Canvas/iOSView.h"

#include "Canvas/WidgetKeys.h"

iOSView::~iOSView()
{
    // Children first: their views leave this view before it goes.
    qDeleteAll(m_items);
    m_items.clear();
    delete m_view.data();
}

QRectF iOSView::defaultFrameWithLocation(const QPointF& location)
{
    return QRectF(location, QSizeF(100, 100));
}

void iOSView::init()
{
    auto* view = new iOSViewView(QRectF());
    view->setAutoresizingMask(View::MinXMargin | View::MinYMargin);
    setView(view);
    m_iOSMask = -1;
    qDeleteAll(m_items);
    m_items.clear();
}

void iOSView::initWithDictionary(const QVariantMap& dictionary)
{
    init();
    if (dictionary.contains(QStringLiteral("Identifier")))
        m_identifier = WidgetKeys::stringValue(dictionary, QStringLiteral("Identifier"));
    if (dictionary.contains(QStringLiteral("iOSMask")))
        m_iOSMask = WidgetKeys::intValue(dictionary, QStringLiteral("iOSMask"));
    m_hidden = WidgetKeys::boolValue(dictionary, QStringLiteral("Hidden"));
    // Only this first view learns the flag here; a control that replaces the
    // view applies it again through refresh(), or not at all.
    if (m_view)
        m_view->setHiddenFlag(m_hidden);
}

QVariantMap iOSView::dictionary() const
{
    QVariantMap dictionary;
    dictionary.insert(QStringLiteral("Type"), m_type);
    if (!m_identifier.isNull())
        dictionary.insert(QStringLiteral("Identifier"), m_identifier);
    if (!m_UUID.isNull())
        dictionary.insert(QStringLiteral("UUID"), m_UUID);
    dictionary.insert(QStringLiteral("Hidden"), m_hidden);
    if (m_iOSMask != -1)
        dictionary.insert(QStringLiteral("iOSMask"), WidgetKeys::integer(m_iOSMask));
    WidgetKeys::writeFrame(dictionary, originalFrame());
    dictionary.insert(QStringLiteral("AutoresizingMask"), WidgetKeys::integer(autoresizingMask()));
    QVariantList items;
    items.reserve(m_items.size());
    for (const iOSView* item : m_items)
        items.append(item->dictionary());
    dictionary.insert(QStringLiteral("Items"), items);
    return dictionary;
}

void iOSView::refresh()
{
    if (!m_view)
        return;
    m_view->setHiddenFlag(m_hidden);
    m_view->setNeedsDisplay();
}

void iOSView::addItem(std::unique_ptr<iOSView> item)
{
    if (item)
        m_items.append(item.release());
}

void iOSView::insertItem(qsizetype index, std::unique_ptr<iOSView> item)
{
    if (item)
        m_items.insert(qBound(qsizetype(0), index, m_items.size()), item.release());
}

std::unique_ptr<iOSView> iOSView::removeItem(iOSView* item)
{
    const qsizetype index = m_items.indexOf(item);
    if (index < 0)
        return nullptr;
    m_items.removeAt(index);
    return std::unique_ptr<iOSView>(item);
}

iOSView* iOSView::viewWithIdentifier(const QString& identifier) const
{
    for (iOSView* item : m_items) {
        if (item->identifier() == identifier && !item->identifier().isNull())
            return item;
    }
    return nullptr;
}

void iOSView::setHidden(bool hidden)
{
    m_hidden = hidden;
    if (m_view)
        m_view->setHiddenFlag(hidden);
}

void iOSView::setSelected(bool selected)
{
    m_selected = selected;
    if (m_view)
        m_view->setSelected(selected);
}

QRectF iOSView::frame() const
{
    return m_view ? m_view->frame() : QRectF();
}

void iOSView::setFrame(const QRectF& frame)
{
    if (m_view)
        m_view->setFrame(frame);
}

void iOSView::setFrameOrigin(const QPointF& origin)
{
    if (m_view)
        m_view->setFrameOrigin(origin);
}

int iOSView::autoresizingMask() const
{
    return m_view ? m_view->autoresizingMask() : 0;
}

void iOSView::setAutoresizingMask(int mask)
{
    if (m_view)
        m_view->setAutoresizingMask(mask);
}

QRectF iOSView::originalFrame() const
{
    return m_view ? m_view->originalFrame() : QRectF();
}

void iOSView::setOriginalFrame(const QRectF& frame)
{
    if (m_view)
        m_view->setOriginalFrame(frame);
}

void iOSView::setSize(double width, double height)
{
    if (!m_view)
        return;
    m_view->setFrame(QRectF(m_view->frame().topLeft(), QSizeF(width, height)));
    m_view->setOriginalFrame(QRectF(m_view->originalFrame().topLeft(), QSizeF(width, height)));
}

void iOSView::moveLeft()
{
    setFrame(frame().translated(-1, 0));
}

void iOSView::moveRight()
{
    setFrame(frame().translated(1, 0));
}

void iOSView::moveUp()
{
    setFrame(frame().translated(0, -1));
}

void iOSView::moveDown()
{
    setFrame(frame().translated(0, 1));
}

void iOSView::setView(iOSViewView* view)
{
    if (m_view == view)
        return;
    delete m_view.data();
    m_view = view;
}
