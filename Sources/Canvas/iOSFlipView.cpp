/*
 * Keeps a flip view's pages and swaps which page's view sits inside the flip view's own view.
 * Pages come one at a time through addSubFlipView or all at once through setSubViews.
 * flipToViewAtIndex detaches the shown page's view and attaches the chosen one, recording it by
 * raw pointer and index. That pointer points into m_subViews, which is why setSubViews drops it
 * before replacing the list.
 */
#include "Canvas/iOSFlipView.h"

#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSFlipViewView.h"

void iOSFlipView::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    setType(QStringLiteral("FlipView"));
    const QRectF frame = WidgetKeys::frame(dictionary);
    auto* view = new iOSFlipViewView(QRectF(QPointF(0, 0), frame.size()));
    view->setAutoresizingMask(55);
    setView(view);
    // Initialising again forgets any earlier pages and the page shown.
    m_subViews.clear();
    m_currentIndex = -1;
    m_currentView = nullptr;
    // Only the base refresh runs, since this view draws nothing of its own beyond white.
    iOSView::refresh();
}

QVariantMap iOSFlipView::dictionary() const
{
    QVariantMap dictionary;
    if (!identifier().isNull())
        dictionary.insert(QStringLiteral("Identifier"), identifier());
    dictionary.insert(QStringLiteral("Type"), type());
    WidgetKeys::writeFrame(dictionary, frame());
    return dictionary;
}

void iOSFlipView::addSubFlipView(std::unique_ptr<iOSView> page)
{
    // A null page is dropped, so every stored entry can be dereferenced.
    if (page)
        m_subViews.push_back(std::move(page));
}

void iOSFlipView::flipToViewAtIndex(qint32 index)
{
    if (index == m_currentIndex || index < 0 || size_t(index) >= m_subViews.size() || !view())
        return;
    iOSView* page = m_subViews[size_t(index)].get();
    // Sized to the flip view's current size before it is attached.
    page->setFrame(QRectF(QPointF(0, 0), frame().size()));
    if (m_currentView && m_currentView->view())
        m_currentView->view()->removeFromSuperview();
    view()->addSubview(page->view());
    m_currentView = page;
    m_currentIndex = index;
}

void iOSFlipView::setSubViews(std::vector<std::unique_ptr<iOSView>> pages)
{
    // The page shown may go with the old list.
    if (m_currentView && m_currentView->view())
        m_currentView->view()->removeFromSuperview();
    m_currentView = nullptr;
    m_currentIndex = -1;
    m_subViews = std::move(pages);
}
