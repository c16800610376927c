#pragma once

#include "Canvas/iOSViewView.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include "Lists/iOSTableViewHeader.h"
class iOSView;

// The view that stacks rows: an optional header at the top, then each row's
// view at (0, y, width, the row's height), y growing by each height. It does
// not scroll: rows below its bottom edge are not seen. It paints white, its
// background colour, or nothing when translucent.
//
// It shows its owner's own list of rows, not a copy: the plain table hands in
// its item list, the lists and menus theirs. Neither the list nor its rows
// are owned: an owner hands in none (setCells(nullptr)) before it destroys
// the rows shown or the list, as a rebuild does first anyway. Entries that
// are not rows (iOSTableCell) are skipped.
class iOSTableViewView : public iOSViewView {
    Q_OBJECT
public:
    using iOSViewView::iOSViewView;

    const QList<iOSView*>* displayedCells() const { return m_cells; }
    // Takes the views of the rows shown so far out, then shows the given list
    // (none: the header alone). The same list again restacks it.
    void setCells(const QList<iOSView*>* cells);
    // The new header replaces (and destroys) the previous one; the table owns it.
    void setHeader(iOSTableViewHeader* header);
    iOSTableViewHeader* headerView() const { return m_header; }
    // Places the header, then the rows under it; the table's own frame stays.
    void _layoutTableView();

    bool translucent() const { return m_translucent; }
    void setTranslucent(bool translucent) { m_translucent = translucent; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    QString headerTitle() const { return m_headerTitle; }
    void setHeaderTitle(const QString& title) { m_headerTitle = title; }
    QString footerTitle() const { return m_footerTitle; }
    void setFooterTitle(const QString& title) { m_footerTitle = title; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    const QList<iOSView*>* m_cells = nullptr;
    QPointer<iOSTableViewHeader> m_header;
    bool m_translucent = false;
    QColor m_backgroundColor;
    QString m_headerTitle;
    QString m_footerTitle;
};
