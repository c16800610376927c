#include "Platform/ScrollView.h"

#include "Platform/ClipView.h"
#include "Platform/KeptPictureScrollBar.h"

#include <QScrollBar>
#include <QtMath>

ScrollView::ScrollView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
    , m_vertical(new KeptPictureScrollBar(Qt::Vertical, this))
    , m_horizontal(new KeptPictureScrollBar(Qt::Horizontal, this))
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
    // A document that grows or shrinks without scrolling still changes what the bars show.
    connect(clip, &ClipView::documentFrameChanged, this, [this, clip] { reflectScrolledClipView(clip); });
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

void ScrollView::setHasVerticalScroller(bool on)
{
    m_hasVerticalScroller = on;
    reflectScrolledClipView(m_contentView);
}

void ScrollView::setHasHorizontalScroller(bool on)
{
    m_hasHorizontalScroller = on;
    reflectScrolledClipView(m_contentView);
}

void ScrollView::tile()
{
    if (!m_contentView)
        return;
    // The bars lie over the clip view's edges and take no room from it, so
    // the visible area does not change as they come and go.
    const qreal w = frame().width();
    const qreal h = frame().height();
    const int barWidth = m_vertical->sizeHint().width();
    const int barHeight = m_horizontal->sizeHint().height();
    m_contentView->setFrame(QRectF(0, 0, w, h));
    m_vertical->setGeometry(qRound(w) - barWidth, 0, barWidth, qMax(0, qRound(h) - barHeight));
    m_horizontal->setGeometry(0, qRound(h) - barHeight, qMax(0, qRound(w) - barWidth), barHeight);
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
    m_horizontal->setVisible(m_hasHorizontalScroller && document.width() > visible.width());
    m_vertical->setVisible(m_hasVerticalScroller && document.height() > visible.height());
    m_horizontal->raise();
    m_vertical->raise();
    m_reflecting = false;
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
