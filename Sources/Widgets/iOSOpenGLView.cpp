#include "Widgets/iOSOpenGLView.h"

#include "Canvas/WidgetKeys.h"
#include "Widgets/iOSOpenGLViewView.h"

void iOSOpenGLView::initWithDictionary(const QVariantMap& dictionary)
{
    init();
    const QRectF frame = WidgetKeys::frame(dictionary);
    setType(QStringLiteral("OpenGLView"));
    auto* view = new iOSOpenGLViewView(frame);
    view->setAutoresizingMask(View::MinXMargin | View::MaxYMargin);
    setView(view);
}
