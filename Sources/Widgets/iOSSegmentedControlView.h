#pragma once

#include "Canvas/iOSViewView.h"
#include "Platform/Image.h"

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QVariantList>

// Draws the segments from a button strip (caps of 11 points around one
// stretched column) with a divider before each but the first, the titles
// centred in the segments, and a rounded blue border around the whole view.
// It keeps its own list, of texts and pictures only.
class iOSSegmentedControlView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSSegmentedControlView(const QRectF& frame = QRectF());

    // Empties the list, then appends each text and picture of the given one.
    void setItems(const QVariantList& items);
    const QVariantList& segments() const { return m_segments; }
    quint64 numberOfSegments() const { return quint64(m_segments.size()); }
    void setTitle(const QString& title, quint64 index);
    void setImage(const Image& image, quint64 index);
    QString titleForSegmentAtIndex(quint64 index) const;
    Image imageForSegmentAtIndex(quint64 index) const;
    void setEnabled(bool, quint64) {}
    bool isEnabledForSegmentAtIndex(quint64) const { return false; }

    qint64 selectedSegmentIndex() const { return m_selectedSegmentIndex; }
    void setSelectedSegmentIndex(qint64 index) { m_selectedSegmentIndex = index; }
    bool isMomentary() const { return m_momentary; }
    void setMomentary(bool momentary) { m_momentary = momentary; }
    Image buttonImage() const { return m_buttonImage; }
    void setButtonImage(const Image& image) { m_buttonImage = image; }
    Image highlightedButtonImage() const { return m_highlightedButtonImage; }
    void setHighlightedButtonImage(const Image& image) { m_highlightedButtonImage = image; }
    Image dividerImage() const { return m_dividerImage; }
    void setDividerImage(const Image& image) { m_dividerImage = image; }
    Image highlightedDividerImage() const { return m_highlightedDividerImage; }
    void setHighlightedDividerImage(const Image& image) { m_highlightedDividerImage = image; }
    QFont font() const { return m_font; }
    void setFont(const QFont& font) { m_font = font; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    QColor disabledTextColor() const { return m_disabledTextColor; }
    void setDisabledTextColor(const QColor& color) { m_disabledTextColor = color; }
    QColor textShadowColor() const { return m_textShadowColor; }
    void setTextShadowColor(const QColor& color) { m_textShadowColor = color; }
    QSizeF textShadowOffset() const { return m_textShadowOffset; }
    void setTextShadowOffset(const QSizeF& offset) { m_textShadowOffset = offset; }
    // Top, left, bottom, right as QMarginsF's top, left, bottom, right.
    QMarginsF textEdgeInsets() const { return m_textEdgeInsets; }
    void setTextEdgeInsets(const QMarginsF& insets) { m_textEdgeInsets = insets; }
    qint32 segmentedControlStyle() const { return m_segmentedControlStyle; }
    void setSegmentedControlStyle(qint32 style) { m_segmentedControlStyle = style; }
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color) { m_tintColor = color; }
    qint32 buttonHeight() const { return m_buttonHeight; }

    // The width of each of n segments in a view W wide: one point before each
    // and one after the last, the rest shared and rounded half away from
    // zero in single precision. 0 when there are no segments.
    static qint32 segmentWidth(double W, quint64 n);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void store(const QVariant& item, quint64 index);

    QVariantList m_segments;
    qint64 m_selectedSegmentIndex = -1;
    bool m_momentary = false;
    Image m_buttonImage;
    Image m_highlightedButtonImage;
    Image m_dividerImage;
    Image m_highlightedDividerImage;
    QFont m_font;
    QColor m_textColor;
    QColor m_disabledTextColor;
    QColor m_textShadowColor;
    QSizeF m_textShadowOffset {0, -1};
    QMarginsF m_textEdgeInsets {0, -1, 0, 0};
    qint32 m_segmentedControlStyle = 0;
    QColor m_tintColor;
    qint32 m_buttonHeight = 0;
};
