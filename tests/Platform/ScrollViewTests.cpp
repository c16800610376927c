#include "Platform/KeptPictureScrollBar.h"
#include "Platform/ScrollView.h"
#include "support/Snapshot.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// A plain wheel turn (vertical only) over documents of several shapes in a 200 x 160 area.
TEST(ScrollView, WheelScrollsSidewaysOnlyWhereTheDocumentCannotScrollDown)
{
    const struct {
        QSizeF document;
        QPointF scrolled;
    } rows[] = {
        {{360, 160}, {40, 0}}, // a row of pictures: sideways
        {{360, 400}, {0, 40}}, // can scroll down: down
        {{200, 400}, {0, 40}},
        {{150, 100}, {0, 0}}, // fits: nowhere
    };
    for (const auto& row : rows) {
        ScrollView scroll(QRectF(0, 0, 200, 160));
        scroll.setDocumentView(new View(QRectF(QPointF(0, 0), row.document)));
        QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll.contentView(), &wheel);
        EXPECT_EQ(scroll.contentView()->boundsOrigin(), row.scrolled) << row.document.width() << "x" << row.document.height();
    }
}

// The bars follow the document as it grows after it was set; a scroller switched off never shows.
TEST(ScrollView, BarsFollowTheDocumentAndTheirSwitches)
{
    ScrollView scroll(QRectF(0, 0, 200, 100));
    scroll.setHasVerticalScroller(false);
    auto* document = new View(QRectF(0, 0, 200, 100));
    scroll.setDocumentView(document);
    const QList<QScrollBar*> bars = scroll.findChildren<QScrollBar*>();
    ASSERT_EQ(bars.size(), 2);
    for (QScrollBar* bar : bars)
        EXPECT_FALSE(bar->isVisibleTo(&scroll));
    document->setFrame(QRectF(0, 0, 400, 300));
    for (QScrollBar* bar : bars)
        EXPECT_EQ(bar->isVisibleTo(&scroll), bar->orientation() == Qt::Horizontal);
}

// At rest a scroll bar of ours draws a kept picture: it must look as the
// style's own scroll bar in every state, and follow each change.
TEST(KeptPictureScrollBar, LooksAsTheStylesScrollBarAndFollowsEachChange)
{
    KeptPictureScrollBar kept(Qt::Vertical);
    QScrollBar plain(Qt::Vertical);
    struct State {
        const char* what;
        QSize size;
        int maximum, pageStep, value;
        bool enabled;
    };
    const State states[] = {
        {"top", {14, 600}, 1200, 600, 0, true},
        {"scrolled", {14, 600}, 1200, 600, 700, true},
        {"longer list", {14, 600}, 3000, 600, 700, true},
        {"taller", {14, 900}, 3000, 900, 700, true},
        {"disabled", {14, 900}, 3000, 900, 700, false},
        {"at the end", {14, 900}, 3000, 900, 3000, true},
    };
    const auto put = [&](const State& state) {
        for (QScrollBar* bar : {static_cast<QScrollBar*>(&kept), &plain}) {
            bar->resize(state.size);
            bar->setRange(0, state.maximum);
            bar->setPageStep(state.pageStep);
            bar->setValue(state.value);
            bar->setEnabled(state.enabled);
        }
    };
    for (const State& state : states) {
        put(state);
        const QImage expected = plain.grab().toImage();
        EXPECT_EQ(kept.grab().toImage(), expected) << state.what;
        EXPECT_FALSE(kept.drewKeptPicture()) << state.what << ": a change draws anew";
        EXPECT_EQ(kept.grab().toImage(), expected) << state.what;
        EXPECT_TRUE(kept.drewKeptPicture()) << state.what << ": nothing changed, the picture is kept";
    }
    // A look met before comes back from what was kept, as the style draws it.
    put(states[0]);
    EXPECT_EQ(kept.grab().toImage(), plain.grab().toImage());
    EXPECT_TRUE(kept.drewKeptPicture());
    saveSnapshot(kept.grab().toImage(), "kept-picture-scroll-bar.png");
}

} // namespace
