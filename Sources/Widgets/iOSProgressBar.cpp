#include "Widgets/iOSProgressBar.h"

#include "Canvas/WidgetKeys.h"
#include "Widgets/iOSProgressBarView.h"

void iOSProgressBar::initWithDictionary(const QVariantMap& dictionary)
{
    init();
    QRectF frame = WidgetKeys::frame(dictionary);
    if (frame.width() == 0)
        frame.setWidth(150);
    frame.setHeight(6);
    auto* view = new iOSProgressBarView(frame);
    view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    setView(view);
    setType(QStringLiteral("ProgressBar"));
}
