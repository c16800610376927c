#pragma once

#include "Lists/CellTemplateViews.h"
#include "Lists/iOSTableCellView.h"

#include <QPointer>

class CellBandsView;
class NSLabel;
class OVImageView;

// The drawing of a template row: the template's background bands over the
// row's background, then one view per template item, built once by setModel
// and filled by the model's refresh.
class iOSTableCellGenericView : public iOSTableCellView {
    Q_OBJECT
public:
    explicit iOSTableCellGenericView(const QRectF& frame = QRectF());

    // Builds the views of the template; called once, by the row's initialiser.
    void setModel(const QVariantMap& model);

    // The view registered under a "DataKey"; null when the key is unknown,
    // its item has no view, or the view is not of that kind.
    OVImageView* imageViewWithKey(const QString& key) const;
    NSLabel* labelWithKey(const QString& key) const;

    const CellTemplateViews& templateViews() const { return m_views; }
    CellTemplateViews& templateViews() { return m_views; }
    const QVariantList& backgroundItems() const { return m_views.backgroundItems(); }

private:
    CellTemplateViews m_views{CellTemplate::Cell::List};
    QPointer<CellBandsView> m_bands;
};
