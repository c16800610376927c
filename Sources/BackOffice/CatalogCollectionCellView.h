#pragma once

#include "BackOffice/CatalogItem.h"
#include "Platform/View.h"

// One row of the record list: the record's picture, 100 × 64 points, 8 points
// from the left and centred vertically, and its title in bold grey, cut
// (without an ellipsis) to the row's width less 104 points, from x = 130.
// No background, border or selection mark.
class CatalogCollectionCellView : public View {
    Q_OBJECT
public:
    explicit CatalogCollectionCellView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    CatalogItemPtr record() const { return m_record; }
    void setRecord(const CatalogItemPtr& record) { m_record = record; }
    Image itemImage() const { return m_itemImage; }
    void setItemImage(const Image& image) { m_itemImage = image; }
    void refresh() { setNeedsDisplay(); }

    // The drawing of one row into rect, which the list's rows share.
    static void drawCell(QPainter& painter, const QRectF& rect, const QString& title, const Image& image);
    static QFont titleFont();

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    CatalogItemPtr m_record;
    Image m_itemImage;
};
