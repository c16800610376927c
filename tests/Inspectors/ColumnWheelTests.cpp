/*
 * Checks, for a slider, a spin box and a combo box inside an inspector section of a scrolled
 * column, how a wheel event is handled with and without focus. Sent to an unfocused control, the
 * wheel event moves the column's clip view and leaves the control's value alone. Once the control
 * has focus, the same event changes the value and the column stays where it was. Each row builds
 * its own column and control, so nothing carries over between rows.
 */
#include "Inspectors/InspectorLayout.h"
#include "Inspectors/OVInspectorViewContainer.h"
#include "Inspectors/OVInspectorWithHeaderView.h"
#include "Platform/ClipView.h"
#include "Platform/ScrollView.h"

#include <QApplication>
#include <QComboBox>
#include <QSlider>
#include <QSpinBox>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A wheel turn over the inspector column scrolls the column: a slider, spin
// box or pop-up that passes under the pointer keeps its value unless it has
// the keyboard focus, as desktop forms behave.
TEST(ColumnWheel, ScrollsTheColumnAndLeavesUnfocusedControlsAlone)
{
    // Each row pairs a factory with a reader. The factory creates the control as a child of the
    // section body and sets it mid-range, so it can move either way. The reader returns the value
    // as an int, so all three kinds compare alike.
    struct Row {
        const char* kind;
        std::function<QWidget*(QWidget*)> make;
        std::function<int(QWidget*)> value;
    };
    const Row rows[] = {
        {"slider",
         [](QWidget* body) {
             auto* slider = new QSlider(Qt::Horizontal, body);
             slider->setRange(0, 100);
             slider->setValue(50);
             return slider;
         },
         [](QWidget* w) { return static_cast<QSlider*>(w)->value(); }},
        {"spin box",
         [](QWidget* body) {
             auto* spin = new QSpinBox(body);
             spin->setRange(0, 100);
             spin->setValue(50);
             return spin;
         },
         [](QWidget* w) { return static_cast<QSpinBox*>(w)->value(); }},
        {"pop-up",
         [](QWidget* body) {
             auto* popup = new QComboBox(body);
             popup->addItems({"one", "two", "three"});
             popup->setCurrentIndex(1);
             return popup;
         },
         [](QWidget* w) { return static_cast<QComboBox*>(w)->currentIndex(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        OVInspectorViewContainer* column = nullptr;
        // scrolledColumn returns the column through the out parameter. The test owns only the
        // scroll view; the column and the section added to it are reached through that view.
        std::unique_ptr<ScrollView> view(InspectorLayout::scrolledColumn("Column", &column));
        auto* body = new QWidget;
        // The body is made 1200 high so the column has content below the visible area. This gives
        // the first wheel turn somewhere to scroll to.
        body->resize(260, 1200);
        QWidget* control = row.make(body);
        control->setGeometry(16, 100, 228, 26);
        auto* section = new OVInspectorWithHeaderView();
        section->setName("Section");
        section->setBody(body);
        column->addInspectorView(section, true);
        view->show();
        const int before = row.value(control);
        ClipView* clip = view->contentView();
        // The origin has to start at 0, so the greater-than check after the first turn proves the
        // wheel moved it.
        ASSERT_EQ(clip->boundsOrigin().y(), 0);

        const auto turn = [&] {
            // (100, 13) lies inside the 228 by 26 control, at half its height. An angle delta of
            // -120 is one notch toward the user.
            const QPointF at(100, 13);
            QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(control, &wheel);
        };
        turn();
        EXPECT_EQ(row.value(control), before) << "the value under the pointer stays";
        EXPECT_GT(clip->boundsOrigin().y(), 0) << "the column scrolled";
        // StrongFocus accepts focus from tab and click but not from the wheel, so the turn above
        // leaves the control unfocused.
        EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus) << "a wheel turn gives no focus";

        // Clicked into, the control takes the wheel.
        QApplication::setActiveWindow(view.get());
        // The window is made active first, because a widget in an inactive window does not report
        // focus and the assertion below would stop the row.
        control->setFocus();
        ASSERT_TRUE(control->hasFocus());
        // The origin is kept so the second turn can be shown to leave the column exactly where the
        // first one put it.
        const QPointF scrolled = clip->boundsOrigin();
        turn();
        EXPECT_NE(row.value(control), before);
        EXPECT_EQ(clip->boundsOrigin(), scrolled);
    }
}

}
