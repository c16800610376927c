#include "Platform/ScrollView.h"

#include "Platform/ClipView.h"

#include <QScrollBar>
#include <QtMath>

ScrollView::ScrollView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
    , m_vertical(new QScrollBar(Qt::Vertical, this))
    , m_horizontal(new QScrollBar(Qt::Horizontal, this))
{
    setAutoresizesSubviews(false);
    for (QScrollBar* bar : {m_vertical, m_horizontal}) {
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this, bar] { scrollBarMoved(bar->orientation()); });
    }
    setContentView(new ClipView(bounds()));
}

void ScrollView::setContentView(ClipView* clip)
{
    if (!clip || clip == m_contentView)
        return;
    View* document = documentView();
    if (m_contentView) {
        m_contentView->setDocumentView(nullptr);
        delete m_contentView.data();
    }
    m_contentView = clip;
    addSubview(clip);
    clip->lower();
    connect(clip, &ClipView::boundsChanged, this, [this, clip] { reflectScrolledClipView(clip); });
    connect(clip, &View::frameChanged, this, [this, clip] { reflectScrolledClipView(clip); });
    tile();
    if (document)
        clip->setDocumentView(document);
}

View* ScrollView::documentView() const
{
    return m_contentView ? m_contentView->documentView() : nullptr;
}

void ScrollView::setDocumentView(View* view)
{
    if (m_contentView)
        m_contentView->setDocumentView(view);
    tile();
}

QRectF ScrollView::documentVisibleRect() const
{
    return m_contentView ? m_contentView->documentVisibleRect() : QRectF();
}

void ScrollView::setFrame(const QRectF& frame)
{
    View::setFrame(frame);
    tile();
}

void ScrollView::tile()
{
    if (!m_contentView)
        return;
    const QSizeF document = documentView() ? documentView()->frame().size() : QSizeF();
    const qreal barWidth = m_vertical->sizeHint().width();
    const qreal barHeight = m_horizontal->sizeHint().height();
    const qreal w = frame().width();
    const qreal h = frame().height();
    // Each bar takes room from the other's direction, so decide both together.
    bool vertical = document.height() > h;
    bool horizontal = document.width() > w - (vertical ? barWidth : 0);
    vertical = document.height() > h - (horizontal ? barHeight : 0);
    const qreal clipWidth = qMax<qreal>(0, w - (vertical ? barWidth : 0));
    const qreal clipHeight = qMax<qreal>(0, h - (horizontal ? barHeight : 0));
    m_vertical->setVisible(vertical);
    m_horizontal->setVisible(horizontal);
    m_vertical->setGeometry(qRound(clipWidth), 0, qRound(barWidth), qRound(clipHeight));
    m_horizontal->setGeometry(0, qRound(clipHeight), qRound(clipWidth), qRound(barHeight));
    m_contentView->setFrame(QRectF(0, 0, clipWidth, clipHeight));
    reflectScrolledClipView(m_contentView);
}

void ScrollView::reflectScrolledClipView(ClipView* clip)
{
    if (clip != m_contentView || m_reflecting)
        return;
    m_reflecting = true;
    const QRectF document = documentView() ? documentView()->frame() : QRectF();
    const QPointF origin = clip->boundsOrigin() - document.topLeft();
    const QSizeF visible = clip->frame().size();
    auto set = [](QScrollBar* bar, qreal position, qreal documentLength, qreal visibleLength) {
        bar->setRange(0, qMax(0, qCeil(documentLength - visibleLength)));
        bar->setPageStep(qMax(1, qRound(visibleLength)));
        bar->setSingleStep(10);
        bar->setValue(qRound(position));
    };
    set(m_horizontal, origin.x(), document.width(), visible.width());
    set(m_vertical, origin.y(), document.height(), visible.height());
    m_reflecting = false;
    if (m_vertical->isVisible() != (document.height() > visible.height() + 0.5)
        || m_horizontal->isVisible() != (document.width() > visible.width() + 0.5)) {
        // The document outgrew the visible area, or the reverse.
        if (!m_tiling) {
            m_tiling = true;
            tile();
            m_tiling = false;
        }
    }
}

void ScrollView::scrollBarMoved(Qt::Orientation orientation)
{
    if (m_reflecting || !m_contentView)
        return;
    // Only the moved bar's direction changes: the other may sit at a point
    // its bar cannot show (a centred document has a negative offset).
    const QPointF documentOrigin = documentView() ? documentView()->frame().topLeft() : QPointF();
    QPointF proposed = m_contentView->boundsOrigin();
    if (orientation == Qt::Horizontal)
        proposed.setX(documentOrigin.x() + m_horizontal->value());
    else
        proposed.setY(documentOrigin.y() + m_vertical->value());
    m_contentView->scrollToPoint(m_contentView->constrainScrollPoint(proposed));
}
