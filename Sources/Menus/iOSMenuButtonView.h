#pragma once

#include "Canvas/iOSViewView.h"
#include "Platform/Image.h"

#include <QColor>
#include <QString>

// One square of the buttons menu: an optional colour fill, a background
// picture stretched over the square, the module's icon at 48 x 48 points and
// the module's title in a 30-point band at the foot. Positions keep their
// fractions: a 101-point button centres its icon at x 26.5.
class iOSMenuButtonView : public iOSViewView {
    Q_OBJECT
public:
    static constexpr double iconSide = 48;
    // Height of the band at the foot that holds the title.
    static constexpr double titleBand = 30;

    using iOSViewView::iOSViewView;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    qint32 fontSize() const { return m_fontSize; }
    void setFontSize(qint32 size) { m_fontSize = size; }
    qint32 enableButtonColor() const { return m_enableButtonColor; }
    void setEnableButtonColor(qint32 flag) { m_enableButtonColor = flag; }
    QColor buttonColor() const { return m_buttonColor; }
    void setButtonColor(const QColor& color) { m_buttonColor = color; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    const Image& image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }
    const Image& iconeImage() const { return m_iconeImage; }
    void setIconeImage(const Image& image) { m_iconeImage = image; }

    // Where the icon goes in the current bounds: centred across, and centred
    // down in the space above the title band when there is a title.
    QRectF iconRect() const;
    // The top edge of the title line.
    double titleTop() const { return bounds().height() - titleBand; }
    // The system font at the size; 0 is the font's own default size.
    QFont titleFont() const;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    bool hasTitle() const { return !m_title.isEmpty(); }

    QString m_title;
    qint32 m_fontSize = 0;
    qint32 m_enableButtonColor = 0;
    QColor m_buttonColor;
    QColor m_textColor;
    Image m_image;
    Image m_iconeImage;
};
