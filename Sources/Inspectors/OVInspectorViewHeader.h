#pragma once

#include "Platform/Image.h"
#include "Platform/View.h"

#include <QColor>

class ImageView;
class NSLabel;
class OVInspectorViewHeaderDelegate;

// The clickable title bar of a section: a chevron and the section's title on
// a grey band with a line along its top and bottom edges. It is 500 x 40 when
// made, whatever frame it is given, and then follows its section's width.
// A click flips its collapsed flag, swaps the chevron (up while collapsed)
// and tells its delegate, the section.
//
// Not flipped: its chevron and title are placed from its bottom-left corner.
class OVInspectorViewHeader : public View {
    Q_OBJECT
public:
    // The frame is ignored.
    explicit OVInspectorViewHeader(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    bool isFlipped() const override { return false; }

    QString title() const;
    void setTitle(const QString& title);
    QColor dashColor() const { return m_dashColor; }
    void setDashColor(const QColor& color) { m_dashColor = color; }
    // Stores the flag only: no redraw, no chevron change.
    bool collapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed) { m_collapsed = collapsed; }
    // The section that owns the header; not owned.
    OVInspectorViewHeaderDelegate* delegate() const { return m_delegate; }
    void setDelegate(OVInspectorViewHeaderDelegate* delegate) { m_delegate = delegate; }

    const Image& chevronDownImage() const { return m_chevronDownImage; }
    const Image& chevronUpImage() const { return m_chevronUpImage; }
    ImageView* button() const { return m_button; }
    NSLabel* nameField() const { return m_nameField; }

    // The grey of the title and of both chevrons.
    static QColor textColor();

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setupView();

    QColor m_dashColor;
    Image m_chevronDownImage;
    Image m_chevronUpImage;
    ImageView* m_button = nullptr;
    NSLabel* m_nameField = nullptr;
    bool m_collapsed = false;
    OVInspectorViewHeaderDelegate* m_delegate = nullptr;
};
