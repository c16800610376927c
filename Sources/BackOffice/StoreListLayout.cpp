/*
 * Builds and manages the widgets that each shop list is made of. make puts the row table beside a
 * fixed-width scrolling column, and hostForm later moves the shared form into that column's
 * document. The two overlay helpers keep at most one "Updating" overlay per list through the
 * QPointer in Parts, and formLabel makes the captions the forms place by hand.
 */
#include "BackOffice/StoreListLayout.h"

#include "BackOffice/StoreCollectionTableView.h"
#include "Canvas/FlippedView.h"
#include "Extensions/ColorExtensions.h"
#include "Platform/Localized.h"
#include "Platform/ProgressOverlay.h"
#include "Platform/ScrollView.h"

#include <QHBoxLayout>
#include <QLabel>

namespace StoreListLayout {

Parts make(const QString& name)
{
    Parts parts;
    parts.mainView = new QWidget;
    parts.mainView->setObjectName(name);
    // No margins and no spacing, so the table meets the form column edge to edge.
    auto* layout = new QHBoxLayout(parts.mainView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    parts.table = new StoreCollectionTableView(parts.mainView);
    QPalette palette = parts.table->palette();
    // The same light gray goes to the table and to its rows view, and autofill makes the rows view
    // paint it, so the area below the last row looks like the rows.
    palette.setColor(QPalette::Window, ColorExtensions::grayColorWithComponent(240.0 / 255));
    parts.table->setPalette(palette);
    parts.table->setBackgroundRole(QPalette::Window);
    parts.table->rowsView()->setAutoFillBackground(true);
    parts.table->rowsView()->setPalette(palette);
    parts.table->setMinimumWidth(320);
    // Stretch factor 1 gives the table all width beyond the 480-pixel column; at 1000 pixels the
    // table gets 520, and it never goes below 320.
    layout->addWidget(parts.table, 1);
    parts.scrollView = new ScrollView(QRectF(0, 0, 480, 600), parts.mainView);
    parts.scrollView->setHasHorizontalScroller(false);
    parts.scrollView->setFixedWidth(480);
    layout->addWidget(parts.scrollView);
    // The document starts at 460 by 600; hostForm resizes it to the hosted form, so the scroll
    // view scrolls exactly the form's height.
    parts.document = new FlippedView(QRectF(0, 0, 460, 600));
    parts.scrollView->setDocumentView(parts.document);
    return parts;
}

void hostForm(const Parts& parts, QWidget* form)
{
    // Returns early when the form already sits in this document, so repeated view() calls neither
    // reparent nor move it; a form held by another list's document is taken from it here.
    if (!form || form->parentWidget() == parts.document)
        return;
    form->setParent(parts.document);
    form->move(0, 0);
    // show() is needed because QWidget::setParent hides a widget it reparents.
    form->show();
    parts.document->setFrame(QRectF(0, 0, form->width(), form->height()));
}

void showOverlay(Parts& parts)
{
    // Because overlay is a QPointer, it reads null once the overlay object is destroyed, and the
    // next call shows a new one.
    if (!parts.overlay)
        parts.overlay = ProgressOverlay::showOverlay(parts.mainView, Localized(QStringLiteral("Updating")));
}

void dismissOverlay(Parts& parts)
{
    if (parts.overlay)
        parts.overlay->dismiss();
    // Cleared even when nothing was shown, so the next showOverlay creates a fresh overlay instead
    // of keeping a dismissed one.
    parts.overlay = nullptr;
}

QLabel* formLabel(QWidget* parent, const QString& key, const QRect& frame)
{
    auto* label = new QLabel(Localized(key), parent);
    label->setGeometry(frame);
    label->setStyleSheet(QStringLiteral("color: #55595f;"));
    return label;
}

}
