#include "Widgets/iOSTweetBar.h"

#include "Canvas/WidgetKeys.h"
#include "Widgets/iOSTweetBarView.h"

void iOSTweetBar::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    setType(QStringLiteral("TweetBar"));
    auto* view = new iOSTweetBarView(WidgetKeys::frame(dictionary));
    setView(view);
    view->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin);
    refresh();
}

void iOSTweetBar::refresh()
{
    if (view())
        view()->setNeedsDisplay();
}
