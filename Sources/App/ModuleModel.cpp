/*
 * Constructs a catalogue row whose description and colour stay empty.
 */
#include "App/ModuleModel.h"

ModuleModel::ModuleModel(const QString& title, const Image& image, const QString& pageTemplate, const QString& identifier)
    : m_title(title)
    , m_image(image)
    , m_template(pageTemplate)
    , m_identifier(identifier)
{
}
