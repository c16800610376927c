#pragma once

#include <QImage>
#include <QScrollBar>
#include <QList>
#include <QStyleOptionSlider>

// A scroll bar that keeps its picture. The style draws a tall scroll bar in
// many full-height fills, which the raster engine splits over worker threads:
// a cost paid at every drawing of the view around it (a module list rebuilt,
// an inspector column refilled) although the bar rarely changes.
// At rest (no hover, no press) its picture is kept and drawn again as long as
// the style would draw the same thing; under the mouse the style draws it
// live, as usual. A few resting looks are kept: a column refilled for one
// module after another comes back to the same few lengths of document.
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
    struct Kept {
        QImage picture;
        QStyleOptionSlider option;
    };
    // The kept look drawn for that input, or null.
    const Kept* keptFor(const QStyleOptionSlider& option, qreal ratio) const;

    static constexpr qsizetype kKeptLooks = 8;
    QList<Kept> m_kept; // the most recently drawn first
    bool m_drewKept = false;
};
