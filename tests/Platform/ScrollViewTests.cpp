#include "Platform/ScrollView.h"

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

} // namespace
