#pragma once

#include <QString>

// One cell of the new-project chooser: a template's picture and title.
class TemplateModelObject {
public:
    TemplateModelObject(const QString& path, const QString& pageName)
        : m_path(path)
        , m_pageName(pageName)
    {
    }

    // The template's "ImagePath".
    QString path() const { return m_path; }
    // The template's "Name".
    QString pageName() const { return m_pageName; }

    QString imageRepresentation() const { return m_path; }
    QString imageUID() const { return m_path; }
    QString imageTitle() const { return m_pageName; }

private:
    QString m_path;
    QString m_pageName;
};
