#pragma once

#include "BackOffice/StoreCollectionCellView.h"

// The background of one row of the shop lists: blue while selected, light
// grey otherwise. It holds the row's cell view.
class StoreCollectionRowView : public View {
    Q_OBJECT
public:
    static constexpr const char* identifier = "StoreCollectionRowView";

    explicit StoreCollectionRowView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    const StoreCollectionCellView::Record& record() const { return m_record; }
    void setRecord(StoreCollectionCellView::Record record) { m_record = std::move(record); }
    const Image& itemImage() const { return m_itemImage; }
    void setItemImage(const Image& image) { m_itemImage = image; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    bool m_selected = false;
    StoreCollectionCellView::Record m_record;
    Image m_itemImage;
};
