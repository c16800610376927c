#pragma once

#include "Canvas/FlippedView.h"
#include "Store/StoreCategory.h"
#include "Store/StoreProduct.h"

#include <variant>

// One row of the shop lists: the record's name in bold over its subtitle,
// from x = 130, and its picture fitted into 100 x 80 at the left, centred
// vertically. White texts on a selected row, grey ones otherwise; the row
// view behind it paints the background.
class StoreCollectionCellView : public FlippedView {
    Q_OBJECT
public:
    using Record = std::variant<std::monostate, StoreCategoryPtr, StoreProductPtr>;

    explicit StoreCollectionCellView(const QRectF& frame = QRectF(0, 0, 400, 100), QWidget* parent = nullptr);

    const Record& record() const { return m_record; }
    void setRecord(Record record) { m_record = std::move(record); }
    const Image& itemImage() const { return m_itemImage; }
    // The picture is fitted once here, not at every paint.
    void setItemImage(const Image& image);
    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

    std::optional<QString> recordName() const;
    std::optional<QString> recordSubTitle() const;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    Record m_record;
    Image m_itemImage;
    Image m_fitted;
    bool m_selected = false;
};
