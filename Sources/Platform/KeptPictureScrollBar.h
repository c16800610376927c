#pragma once

#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>

// A scroll bar that keeps its picture. The style draws a tall scroll bar in
// many full-height fills, which the raster engine splits over worker threads:
// a cost paid at every drawing of the view around it (a module list rebuilt,
// an inspector column refilled) although the bar rarely changes.
// At rest (no hover, no press) its picture is kept and drawn again as long as
// the style would draw the same thing; under the mouse the style draws it
// live, as usual.
class KeptPictureScrollBar : public QScrollBar {
public:
    explicit KeptPictureScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Whether the last drawing reused the kept picture.
    bool drewKeptPicture() const { return m_drewKept; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The style's input for the bar at rest.
    QStyleOptionSlider restingOption() const;
    bool looksAsKept(const QStyleOptionSlider& option, qreal ratio) const;

    QImage m_picture;
    QStyleOptionSlider m_pictureOption;
    bool m_drewKept = false;
};
