#pragma once

#include "Design/PageTemplateView.h"
#include "Platform/View.h"

#include <QVariantList>

class CustomPageTemplateSelectorViewDelegate;

// The drawing inside a page-template picker: the thumbnails in one row, 120
// points apart from x = 10, their bottoms 4 points above the bottom edge, and
// a dark grey frame around the highlighted one. The rectangles drawn are kept
// as "X", "Y", "W", "H" dictionaries for the clicks, so a click before the
// first drawing selects nothing.
class CustomPageTemplateSelectorView : public View {
    Q_OBJECT
public:
    explicit CustomPageTemplateSelectorView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    CustomPageTemplateSelectorViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(CustomPageTemplateSelectorViewDelegate* delegate) { m_delegate = delegate; }
    qint64 selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(qint64 index) { m_selectedIndex = index; }
    const PageTemplateList& pageTemplates() const { return m_pageTemplates; }
    void setPageTemplates(const PageTemplateList& templates) { m_pageTemplates = templates; }
    const QVariantList& pageCoords() const { return m_pageCoords; }

    // Widens the view to 120 points a thumbnail so that the scroll view can reach them all.
    void refresh();
    void didSelectIndex(qint64 index);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CustomPageTemplateSelectorViewDelegate* m_delegate = nullptr;
    qint64 m_selectedIndex = 0;
    PageTemplateList m_pageTemplates;
    QVariantList m_pageCoords;
};
