#pragma once

#include "Extensions/GeometryFunctions.h"
#include "Platform/View.h"

#include <QColor>

// A flat, rounded button face in one tint colour, drawn for snapshots and
// bar items; it has no title, no mouse handling and no states. Unflipped: its
// geometry has y growing upwards, so gradients start at the bottom.
// Setting a property does not redraw; callers draw or snapshot afterwards.
class UIFlatButton : public View {
    Q_OBJECT
public:
    explicit UIFlatButton(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    bool isFlipped() const override { return false; }

    // Gives every property its default.
    void setupSelf();

    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color) { m_tintColor = color; }
    QColor disabledColor() const { return m_disabledColor; }
    void setDisabledColor(const QColor& color) { m_disabledColor = color; }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color) { m_borderColor = color; }
    QColor disabledBorderColor() const { return m_disabledBorderColor; }
    void setDisabledBorderColor(const QColor& color) { m_disabledBorderColor = color; }
    double buttonCornerRadius() const { return m_buttonCornerRadius; }
    void setButtonCornerRadius(double radius) { m_buttonCornerRadius = radius; }
    EdgeInsets buttonInsets() const { return m_buttonInsets; }
    void setButtonInsets(const EdgeInsets& insets) { m_buttonInsets = insets; }
    double buttonBorderWidth() const { return m_buttonBorderWidth; }
    void setButtonBorderWidth(double width) { m_buttonBorderWidth = width; }
    double innerBorderWidth() const { return m_innerBorderWidth; }
    void setInnerBorderWidth(double width) { m_innerBorderWidth = width; }
    int strokeType() const { return m_strokeType; }
    void setStrokeType(int type) { m_strokeType = type; }
    bool invertGraidentOnSelected() const { return m_invertGraidentOnSelected; }
    void setInvertGraidentOnSelected(bool invert) { m_invertGraidentOnSelected = invert; }
    double backgroundOpacity() const { return m_backgroundOpacity; }
    void setBackgroundOpacity(double opacity) { m_backgroundOpacity = opacity; }

    // The outline moved in by inset, in the button's y-up coordinates:
    // radius max(0, corner radius - inset) on the bounds moved by the insets.
    QPainterPath pathForButton(double inset) const;
    // The face: clipped to the outline when innerBorderWidth > 0, filled with
    // the colour in overlay mode. The clip stays on the painter.
    void drawTintColorButton(QPainter& painter, const QColor& tintColor, bool selected);
    // The border style of strokeType (0 to 4; any other draws nothing).
    void strokeButton(QPainter& painter, const QColor& color, bool selected);

    // Stroke type 2's downward offset: buttonBorderWidth / 4 kept within 0.5 and 2.
    double strokeOffset() const;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QColor m_tintColor;
    QColor m_disabledColor;
    QColor m_borderColor;
    QColor m_disabledBorderColor;
    double m_buttonCornerRadius = 4.0;
    EdgeInsets m_buttonInsets;
    double m_buttonBorderWidth = 1.0;
    double m_innerBorderWidth = 1.0;
    int m_strokeType = 0;
    bool m_invertGraidentOnSelected = false;
    double m_backgroundOpacity = 1.0;
};
