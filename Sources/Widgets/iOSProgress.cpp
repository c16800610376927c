#include "Widgets/iOSProgress.h"

#include "Canvas/WidgetKeys.h"
#include "Widgets/iOSProgressView.h"

void iOSProgress::initWithDictionary(const QVariantMap& dictionary)
{
    init();
    QRectF frame = WidgetKeys::frame(dictionary);
    if (frame.width() == 0)
        frame.setWidth(150);
    if (frame.height() == 0)
        frame.setHeight(30);
    setView(new iOSProgressView(frame));
    setType(QStringLiteral("Progress"));
}
