/*
 * Builds the body shared by the one-field inspectors and routes the field's action to the
 * subclass's fieldAction.
 */
#include "Inspectors/InspectorSimpleTextController.h"

#include "Inspectors/InspectorLayout.h"
#include "Platform/Localized.h"
#include "Platform/View.h"

#include <QLineEdit>

InspectorSimpleTextController::InspectorSimpleTextController(const QString& layoutName, const char* captionKey,
                                                             const QString& fieldName)
{
    m_view = InspectorLayout::body(72);
    m_view->setObjectName(layoutName);
    m_field = InspectorLayout::field(Localized(captionKey), 10, m_view);
    m_field->setObjectName(fieldName);
    // The call waits inside the lambda, so when it runs construction is over and the subclass's
    // override is the one reached.
    InspectorLayout::onTextAction(m_field, [this] { fieldAction(); });
}

InspectorSimpleTextController::~InspectorSimpleTextController()
{
    delete m_view;
}

QWidget* InspectorSimpleTextController::view() const
{
    return m_view;
}
