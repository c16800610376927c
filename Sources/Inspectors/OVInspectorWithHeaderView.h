#pragma once

#include "Inspectors/OVInspectorView.h"

class OVInspectorViewHeader;

// The usual section: a title bar over the inspector's view. A click on the
// title bar folds the body away (the section is then only the bar, 40 high)
// or unfolds it again (bar plus body), and the column stacks its sections
// again. Sections start expanded.
//
// The body is kept in bodyView; the inherited body stays empty.
class OVInspectorWithHeaderView : public OVInspectorView {
    Q_OBJECT
public:
    explicit OVInspectorWithHeaderView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);
    ~OVInspectorWithHeaderView() override;

    // The title shown in the header.
    QString name() const override;
    void setName(const QString& name) override;

    // The previous body leaves; the section takes the body's frame made
    // taller by the header, and the body moves just under the header.
    void setBody(QWidget* body) override;
    // collapsed: the new state. Folding keeps the origin and leaves the
    // header's height; unfolding gives back the header's and the body's
    // heights. The same state again changes nothing.
    void setExpanded(bool collapsed) override;
    // The header flipped its flag: the section takes it over, then tells the column.
    void headerClicked(OVInspectorViewHeader* header) override;

    OVInspectorViewHeader* header() const { return m_header; }
    QWidget* bodyView() const { return m_bodyView.data(); }
    // Stores the view only: neither placed nor added.
    void setBodyView(QWidget* view) { m_bodyView = view; }

protected:
    QWidget* shownBody() const override { return m_bodyView.data(); }
    double headerHeight() const override;

private:
    OVInspectorViewHeader* m_header = nullptr;
    QPointer<QWidget> m_bodyView;
};
