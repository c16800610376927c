#pragma once

#include "Design/CustomPageTemplateSelectorViewDelegate.h"
#include "Design/PageTemplateView.h"
#include "Platform/View.h"

class CustomPageTemplateSelectorDelegate;
class CustomPageTemplateSelectorView;
class ScrollView;

// The page-template picker: a horizontally scrolling row of layout
// thumbnails. It only shows and reports: the owner sets the thumbnails and
// the highlighted index, calls refresh, and on a click decides what the
// choice means and moves the highlight itself. The delegate is not owned.
class CustomPageTemplateSelector : public View, public CustomPageTemplateSelectorViewDelegate {
    Q_OBJECT
public:
    // The scroll view fills the given size; the row inside it is 160 points high.
    explicit CustomPageTemplateSelector(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    bool isFlipped() const override { return false; }

    ScrollView* scrollView() const { return m_scrollView; }
    CustomPageTemplateSelectorView* selectorView() const { return m_selectorView; }
    CustomPageTemplateSelectorDelegate* delegate() const { return m_delegate; }
    void setDelegate(CustomPageTemplateSelectorDelegate* delegate) { m_delegate = delegate; }
    // -1, or any index outside the list, highlights nothing.
    qint64 selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(qint64 index) { m_selectedIndex = index; }
    const PageTemplateList& pageTemplates() const { return m_pageTemplates; }
    void setPageTemplates(const PageTemplateList& templates) { m_pageTemplates = templates; }

    // Shows the list and the index last set.
    void refresh();

    void templateSelectorView(CustomPageTemplateSelectorView* view, qint64 index) override;

private:
    ScrollView* m_scrollView = nullptr;
    CustomPageTemplateSelectorView* m_selectorView = nullptr;
    CustomPageTemplateSelectorDelegate* m_delegate = nullptr;
    qint64 m_selectedIndex = 0;
    PageTemplateList m_pageTemplates;
};
