#include "Widgets/iOSButtonFlat.h"

#include "Widgets/ButtonKeys.h"
#include "Widgets/iOSButtonFlatView.h"

void iOSButtonFlat::initWithDictionary(const QVariantMap& dictionary)
{
    initFlatButton(dictionary, new iOSButtonFlatView(ButtonKeys::frameWithDefaultSize(dictionary, 320, 32)),
                   QStringLiteral("ButtonFlat"));
    refresh();
}

iOSButtonFlatView* iOSButtonFlat::buttonView() const
{
    return qobject_cast<iOSButtonFlatView*>(view());
}

void iOSButtonFlat::refresh()
{
    iOSButtonFlatView* view = buttonView();
    if (!view)
        return;
    view->setTitle(title());
    // The border is the frame's alone: the view's border colour stays unset.
    view->setFrameBorderColor(borderColor());
    view->setBgColor(bgColor());
    view->setTextColor(textColor());
    view->setNeedsDisplay();
}
