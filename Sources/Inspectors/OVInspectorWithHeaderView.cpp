/*
 * Makes a section with a header at its top and the body below it. The header reports clicks
 * through headerClicked. setExpanded then sizes the section to the header alone or to header plus
 * body, and hides or shows the body before the column delegate restacks. The body is held through
 * a QPointer, so a body destroyed elsewhere reads as null here.
 */
#include "Inspectors/OVInspectorWithHeaderView.h"

#include "Inspectors/OVInspectorViewDelegate.h"
#include "Inspectors/OVInspectorViewHeader.h"

OVInspectorWithHeaderView::OVInspectorWithHeaderView(const QRectF& frame, QWidget* parent)
    : OVInspectorView(frame, parent)
{
    // The header ignores this frame and starts at 500 x 40; the sizable width then makes it follow
    // the section's width.
    m_header = new OVInspectorViewHeader(QRectF());
    m_header->setAutoresizingMask(View::WidthSizable);
    m_header->setDelegate(this);
    addSubview(m_header);
}

OVInspectorWithHeaderView::~OVInspectorWithHeaderView()
{
    giveBack(m_bodyView);
}

QString OVInspectorWithHeaderView::name() const
{
    return m_header->title();
}

void OVInspectorWithHeaderView::setName(const QString& name)
{
    m_header->setTitle(name);
}

void OVInspectorWithHeaderView::setBody(QWidget* body)
{
    // Setting the same body again does nothing, while null still goes through to clear the old
    // one.
    if (body && body == m_bodyView)
        return;
    giveBack(m_bodyView);
    m_bodyView = body;
    // No body: the header alone, 40 high and as wide as nothing until the column stacks it.
    const double headerHeight = m_header->frame().height();
    const QRectF bodyFrame = frameOf(body);
    // Example: a 260 x 120 body at (0, 0) under a 40 high header gives a 260 x 160 section, with
    // the body moved to y 40.
    setFrame(QRectF(bodyFrame.x(), bodyFrame.y(), bodyFrame.width(), bodyFrame.height() + headerHeight));
    if (!body)
        return;
    setFrameOf(body, QRectF(bodyFrame.x(), headerHeight, bodyFrame.width(), bodyFrame.height()));
    addSubview(body);
    // A section that is folded when it gets a new body keeps that body hidden.
    body->setVisible(!collapsed());
    watchBody(body);
}

double OVInspectorWithHeaderView::headerHeight() const
{
    return m_header->frame().height();
}

void OVInspectorWithHeaderView::setExpanded(bool collapsed)
{
    if (this->collapsed() == collapsed)
        return;
    setCollapsed(collapsed);
    const QRectF current = frame();
    const double headerHeight = m_header->frame().height();
    if (collapsed) {
        // The width stays the section's: the column gives it its own anyway.
        setFrame(QRectF(current.topLeft(), QSizeF(current.width(), headerHeight)));
        if (m_bodyView)
            m_bodyView->hide();
        return;
    }
    // The hidden body kept its frame, so unfolding gives the section back the body's full height.
    const double bodyHeight = m_bodyView ? frameOf(m_bodyView).height() : 0;
    setFrame(QRectF(current.topLeft(), QSizeF(current.width(), headerHeight + bodyHeight)));
    if (m_bodyView)
        m_bodyView->show();
}

void OVInspectorWithHeaderView::headerClicked(OVInspectorViewHeader* header)
{
    // The header has already flipped its flag, so its value is the new state.
    setExpanded(header->collapsed());
    if (delegate())
        delegate()->headerClicked(this);
}
