#include "Widgets/iOSSwitch.h"

#include "Canvas/WidgetKeys.h"
#include "Widgets/iOSSwitchView.h"

void iOSSwitch::initWithDictionary(const QVariantMap& dictionary)
{
    init();
    auto* view = new iOSSwitchView(WidgetKeys::frame(dictionary));
    setView(view);
    view->setAutoresizingMask(View::MinXMargin | View::MaxYMargin);
    setType(QStringLiteral("Switch"));
}
