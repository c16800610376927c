#pragma once

#include "Platform/View.h"

#include <QColor>
#include <QList>
#include <QString>
#include <memory>

class PageTemplateCell;
class PageTemplateContentView;

// The grey wireframe thumbnail of one page layout or cell style: a page of
// one colour with a 100 x 150 content area at (2, 2), whatever the
// thumbnail's own frame, carrying the identifier (or the tag) of the layout
// it stands for. Thumbnails are built once, by the layout catalogue, and only
// drawn afterwards; the pickers around them draw the highlight.
class PageTemplateView : public View {
    Q_OBJECT
public:
    explicit PageTemplateView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QString pageIdentifier() const { return m_pageIdentifier; }
    void setPageIdentifier(const QString& identifier) { m_pageIdentifier = identifier; }
    qint64 pageTag() const { return m_pageTag; }
    void setPageTag(qint64 tag) { m_pageTag = tag; }
    PageTemplateContentView* contentView() const { return m_contentView; }

    // Stacks a copy of the cell below the copies added before.
    void addTemplateCell(const PageTemplateCell* cell);

    // The thumbnail's drawing, made on first use and kept until the
    // thumbnail changes, so that a picker repaints without drawing it again.
    const Image& picture();

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void paintPage(QPainter& painter) const;

    QColor m_color;
    QString m_pageIdentifier;
    qint64 m_pageTag = 0;
    PageTemplateContentView* m_contentView = nullptr;
    Image m_picture;
    int m_pictureRevision = -1;
    QSizeF m_pictureSize;
};

// Thumbnails are handed from the catalogue to the inspectors and their
// pickers, which all keep the same ones for as long as they show them.
using PageTemplateList = QList<std::shared_ptr<PageTemplateView>>;

// The position of the last thumbnail standing for the identifier (a list may
// offer one layout twice), -1 when none does.
qint64 lastIndexOfPageIdentifier(const PageTemplateList& templates, const QString& identifier);
