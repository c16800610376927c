#pragma once

#include "Canvas/iOSViewView.h"
#include "Lists/CellTemplateViews.h"

#include <QColor>
#include <QVariantMap>

class NSLabel;
class OVImageView;

// A grid tile laid out by a cell template: one view that builds the
// template's views once and fills them from its content item at every
// refresh. It reads templates as tiles do (no background bands, a fixed
// 500-point veil, "KeyContentLocalCatalog" pictures, no enclosure address);
// the grid sets its size, so "CellHeight" is not read.
class iOSGridCellGeneric : public iOSViewView {
    Q_OBJECT
public:
    iOSGridCellGeneric(const QVariantMap& model, const QRectF& frame);

    // Builds the template's views; called once, by the constructor.
    void setModel(const QVariantMap& model);
    const QVariantMap& currentModel() const { return m_currentModel; }

    // Clears and refills every label and resolves every picture anew.
    void refresh();

    // The view registered under a "DataKey"; null when the key is unknown,
    // its item has no view, or the view is not of that kind.
    OVImageView* imageViewWithKey(const QString& key) const;
    NSLabel* labelWithKey(const QString& key) const;

    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& path) { m_cachePath = path; }
    const QVariantMap& contentItem() const { return m_contentItem; }
    void setContentItem(const QVariantMap& item) { m_contentItem = item; }
    // Replaces the labels' colours when valid; the grid never sets it, so
    // the template's "TextColor" holds there.
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }

protected:
    // White under the template's views.
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    CellTemplateViews m_views{CellTemplate::Cell::Grid};
    QVariantMap m_currentModel;
    QString m_cachePath;
    QVariantMap m_contentItem;
    QColor m_textColor;
};
