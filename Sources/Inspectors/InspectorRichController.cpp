/*
 * Builds the rich-text section around a TextUtilitiesController: the bar's view is laid into a
 * body of its own height, and this controller becomes the bar's delegate. setItem points the bar
 * at the chosen control's text view; the attributes the bar then sends come back through setValue
 * to that same control.
 */
#include "Inspectors/InspectorRichController.h"

#include "Inspectors/InspectorLayout.h"
#include "Inspectors/TextUtilitiesController.h"
#include "Platform/View.h"
#include "Widgets/iOSRichText.h"
#include "Widgets/iOSRichTextView.h"

InspectorRichController::InspectorRichController()
    : m_bar(std::make_unique<TextUtilitiesController>())
{
    // The layout "InspectorRichText": the formatting bar, as wide as the column.
    QWidget* bar = m_bar->view();
    // The body is exactly the bar's height, so nothing shows below the bar.
    m_view = InspectorLayout::body(bar->height());
    m_view->setObjectName(QStringLiteral("InspectorRichText"));
    bar->setParent(m_view);
    bar->move(0, 0);
    bar->resize(m_view->width(), bar->height());
    // From here on the bar's attribute changes arrive in setValue.
    m_bar->setDelegate(this);
    InspectorLayout::shared<InspectorRichController>() = this;
}

InspectorRichController::~InspectorRichController()
{
    // The bar's own view goes with the body.
    delete m_view;
}

InspectorRichController* InspectorRichController::sharedController()
{
    return InspectorLayout::sharedController<InspectorRichController>();
}

QWidget* InspectorRichController::view() const
{
    return m_view;
}

void InspectorRichController::setItem(iOSView* item)
{
    // Any other kind of view keeps no control, and the bar then gets no text view.
    m_currentItem = dynamic_cast<iOSRichText*>(item);
    const iOSRichText* control = m_currentItem.get();
    const iOSRichTextView* drawing = control ? control->richTextView() : nullptr;
    m_bar->setTextView(drawing ? drawing->textView() : nullptr);
}

void InspectorRichController::setValue(const QVariant& value, const QString& attribute)
{
    // With no control kept the attribute is dropped.
    if (iOSRichText* control = m_currentItem.get())
        control->setValue(value, attribute);
}
