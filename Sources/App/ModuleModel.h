#pragma once

#include "Platform/Image.h"

#include <QColor>
#include <QString>

// One row of the catalogue of module kinds the user may add: what the
// add-module sheet shows, and what it builds the new module from
// ("identifier", "Title", "MetroColorButton").
class ModuleModel {
public:
    ModuleModel() = default;
    // A row without description and colour.
    ModuleModel(const QString& title, const Image& image, const QString& pageTemplate, const QString& identifier);

    QString title() const { return m_title; }
    void setTitle(const QString& value) { m_title = value; }
    QString descModule() const { return m_descModule; }
    void setDescModule(const QString& value) { m_descModule = value; }
    Image image() const { return m_image; }
    void setImage(const Image& value) { m_image = value; }
    // "template" in the model: the page-template file of the kind's main page.
    QString pageTemplate() const { return m_template; }
    void setPageTemplate(const QString& value) { m_template = value; }
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& value) { m_identifier = value; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& value) { m_backgroundColor = value; }

private:
    QString m_title;
    QString m_descModule;
    Image m_image;
    QString m_template;
    QString m_identifier;
    QColor m_backgroundColor;
};
