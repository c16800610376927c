#pragma once

#include <QtGlobal>
#include <functional>

class QCheckBox;
class QLabel;
class QSlider;
class View;

// The check box, slider and count label of a list's header, as the header
// section and the news inspector both show them. Loading never sends the
// actions; the user's changes do, the slider's once a drag ends (or at each
// key step), so that the page is not rebuilt at every pixel of a drag, while
// the label follows the knob all along.
class HeaderItemsControls {
public:
    // The most items a header offers.
    static constexpr int kMaximumItems = 10;

    // Lays the controls out in the body from y down (64 high in all).
    HeaderItemsControls(View* body, int y, std::function<void()> headerChanged, std::function<void()> countChanged);

    QCheckBox* checkBox() const { return m_checkBox; }
    QSlider* slider() const { return m_slider; }
    QLabel* label() const { return m_label; }

    // A header type other than 0 ticks the box; a count of 0 (never chosen) shows 1.
    void show(qint32 headerType, qint32 numberOfItems);
    bool headerOn() const;
    // The slider's whole-number value, also written into the label.
    qint32 takeCount();

private:
    QCheckBox* m_checkBox = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_label = nullptr;
};
