/*
 * Draws and measures a bar button. A back button is painted here from three slices of the back
 * picture, with the text Back centred on it, while any other button leaves its look to a
 * flat-button subview that fills the bounds. updateFlatButton keeps that subview in step with the
 * back-button flag, from the constructor and from setIsBackButton. calcButtonWidth and drawRect
 * use the same 12-point theme font, so a measured width matches the drawn text.
 */
#include "Canvas/iOSBarButtonItemView.h"

#include "App/OneCustomTheme.h"
#include "Canvas/CanvasProject.h"
#include "Extensions/UIFlatButton.h"

#include <QFontMetricsF>

namespace {

const QString kBack = QStringLiteral("Back");

QFont itemFont()
{
    return OneCustomTheme::defaultFontWithSize(12);
}

} // namespace

iOSBarButtonItemView::iOSBarButtonItemView(const QRectF& frame)
    : iOSViewView(frame)
    , m_buttonImage(CanvasProject::resourceImageWithName(QStringLiteral("UIBarButton.png")))
    , m_backButtonImage(CanvasProject::resourceImageWithName(QStringLiteral("UIBarBackButton.png")))
    , m_title(QStringLiteral("Title"))
{
    // The flag starts false, so every new view gets its flat face at once.
    updateFlatButton();
}

void iOSBarButtonItemView::setIsBackButton(bool backButton)
{
    m_isBackButton = backButton;
    updateFlatButton();
}

void iOSBarButtonItemView::updateFlatButton()
{
    if (m_isBackButton) {
        // QPointer becomes null when the face is destroyed, so switching back later makes a new
        // one; deleting when there is no face does nothing.
        delete m_flatButton.data();
        return;
    }
    // A face that already exists is kept, never duplicated.
    if (m_flatButton)
        return;
    // Filling the bounds, it follows the item as the bar sizes it.
    m_flatButton = new UIFlatButton(bounds());
    m_flatButton->setAutoresizingMask(View::WidthSizable | View::HeightSizable);
    addSubview(m_flatButton);
}

int iOSBarButtonItemView::calcButtonWidth() const
{
    const QFontMetricsF metrics(itemFont());
    double width = 0;
    if (m_isBackButton)
        width = metrics.horizontalAdvance(kBack);
    else if (m_buttonType == 99)
        width = metrics.horizontalAdvance(m_title);
    else if (!m_icone.isNull())
        width = m_icone.size().width();
    else
        width = metrics.horizontalAdvance(m_title);
    // Truncated, not rounded: a width of 41.8 gives 41.
    return int(width);
}

void iOSBarButtonItemView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF b = bounds();
    const double x = b.x(), y = b.y(), w = b.width(), h = b.height();
    // Any other button is its flat face, a subview that draws itself.
    if (!m_isBackButton)
        return;

    // Left cap, one stretched middle column, right cap.
    m_backButtonImage.draw(painter, QRectF(x, y, 14, h), QRectF(0, 0, 14, h));
    // The middle is one source column at x 15, stretched over what the 14-wide left cap and 6-wide
    // right cap leave. Example: w 60 gives a middle 40 wide from 14 to 54, where the right cap
    // starts.
    m_backButtonImage.draw(painter, QRectF(x + 14, y, w - 20, h), QRectF(15, 0, 1, h));
    m_backButtonImage.draw(painter, QRectF(x + w - 6, y, 6, h), QRectF(21, 0, 6, h));

    const QFont font = itemFont();
    const QFontMetricsF metrics(font);
    const QSizeF text = metrics.size(Qt::TextSingleLine, kBack);
    const int available = int(w - 20);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Centred in the middle slice, with the text's top fixed at 6. Example: w 60 and text 30 wide
    // give x 14 + (40 - 30) / 2 = 19.
    painter.drawText(QRectF(QPointF((x + 14) + (available - text.width()) / 2, 6), text),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, kBack);
}
