#include "Widgets/iOSButtonFullWidth.h"

#include "Widgets/ButtonKeys.h"
#include "Widgets/iOSButtonFullWidthView.h"

void iOSButtonFullWidth::initWithDictionary(const QVariantMap& dictionary)
{
    initFlatButton(dictionary, new iOSButtonFullWidthView(ButtonKeys::frameWithDefaultSize(dictionary, 320, 45)),
                   QStringLiteral("ButtonFullWidth"));
    refresh();
}

iOSButtonFullWidthView* iOSButtonFullWidth::buttonView() const
{
    return qobject_cast<iOSButtonFullWidthView*>(view());
}

void iOSButtonFullWidth::refresh()
{
    iOSButtonFullWidthView* view = buttonView();
    if (!view)
        return;
    view->setTitle(title());
    view->setBorderColor(borderColor());
    view->setBgColor(bgColor());
    view->setTextColor(textColor());
    view->setMarginH(m_marginH);
    view->setMarginV(m_marginV);
    view->setCorner(m_corner);
    view->setBorder(m_border);
    view->setNeedsDisplay();
}
