/*
 * Draws the scroll bar at rest from a short list of images, each kept with the style option it was
 * drawn from. While the mouse is over the bar, the slider is held or the bar has grabbed the
 * mouse, it falls back to the base class's live drawing. Otherwise paintEvent builds the resting
 * option and asks keptFor for an image of the same look and pixel ratio; when there is none, it
 * renders one off-screen and puts it at the front, dropping the oldest beyond kKeptLooks.
 * changeEvent empties the list when the style changes.
 */
#include "Platform/KeptPictureScrollBar.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

KeptPictureScrollBar::KeptPictureScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

QStyleOptionSlider KeptPictureScrollBar::restingOption() const
{
    // As the base class draws it with nothing hovered or pressed.
    QStyleOptionSlider option;
    initStyleOption(&option);
    // With every part drawn and none active, two resting options differ only where the picture
    // would, such as in geometry, value or palette.
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    return option;
}

namespace {
namespace keptpicture {

// Compares each option field the style reads for a resting bar, so any change makes a new picture,
// even a slider moved by one step.
bool sameLook(const QStyleOptionSlider& option, const QStyleOptionSlider& kept)
{
    return option.rect == kept.rect
        && option.state == kept.state && option.direction == kept.direction
        && option.palette == kept.palette
        && option.orientation == kept.orientation && option.minimum == kept.minimum && option.maximum == kept.maximum
        && option.sliderPosition == kept.sliderPosition && option.sliderValue == kept.sliderValue
        && option.pageStep == kept.pageStep && option.singleStep == kept.singleStep
        && option.upsideDown == kept.upsideDown && option.subControls == kept.subControls
        && option.activeSubControls == kept.activeSubControls;
}

} // namespace keptpicture
}

const KeptPictureScrollBar::Kept* KeptPictureScrollBar::keptFor(const QStyleOptionSlider& option, qreal ratio) const
{
    for (const Kept& kept : m_kept) {
        // The same option on a screen of another pixel ratio needs an image of another pixel size,
        // so the ratio must match too.
        if (kept.picture.devicePixelRatio() == ratio && keptpicture::sameLook(option, kept.option))
            return &kept;
    }
    return nullptr;
}

void KeptPictureScrollBar::changeEvent(QEvent* event)
{
    // Another style draws otherwise, whatever the bar's state.
    if (event->type() == QEvent::StyleChange)
        m_kept.clear();
    QScrollBar::changeEvent(event);
}

void KeptPictureScrollBar::paintEvent(QPaintEvent* event)
{
    // Hovered or pressed parts are drawn by the base class, which alone
    // knows which part is under the mouse.
    if (underMouse() || isSliderDown() || QWidget::mouseGrabber() == this) {
        m_drewKept = false;
        QScrollBar::paintEvent(event);
        return;
    }
    const QStyleOptionSlider option = restingOption();
    const qreal ratio = devicePixelRatioF();
    const Kept* kept = keptFor(option, ratio);
    m_drewKept = kept != nullptr;
    if (!kept) {
        // For a 14 by 400 bar at ratio 2 this is a 28 by 800 image; the transparent fill lets
        // whatever the style leaves unpainted show the parent.
        QImage picture((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        painter.end();
        // Dropping the last entry before prepending keeps the list at kKeptLooks entries at most,
        // and the new image is the first entry drawn below.
        if (m_kept.size() == kKeptLooks)
            m_kept.removeLast();
        m_kept.prepend(Kept{picture, option});
        kept = &m_kept.first();
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), kept->picture);
}
