#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <memory>

// The base of the project-wide modules that serve several content modules
// (the WordPress site settings). They have no pages and are not shown in the
// app's navigation; the template manager keeps them in a list of their own and
// creates them by the kind name under "identifier" (ModuleClasses.h).
class GlobalModule : public QObject {
public:
    GlobalModule();
    ~GlobalModule() override;

    // Runs the kind's own setSettings() once the object is complete.
    void initWithSettings(const QVariantMap& settings);

    // The kind's name; the base answers "DefaultModule".
    virtual QString identifier() const;
    // "identifier", then "UUID" and "Title" when set. "Active" is read, never written.
    virtual QVariantMap settings() const;
    virtual void setSettings(const QVariantMap& settings);
    // Pushes the global settings to the modules that use them.
    virtual void refreshModules() {}

    // Read from "Active"; nothing uses it.
    bool active() const { return m_active; }
    void setActive(bool value) { m_active = value; }
    QString UUID() const { return m_UUID; }
    void setUUID(const QString& value) { m_UUID = value; }
    QString title() const { return m_title; }
    void setTitle(const QString& value) { m_title = value; }

private:
    bool m_active = false;
    QString m_UUID;
    QString m_title;
};

using GlobalModulePtr = std::shared_ptr<GlobalModule>;
using GlobalModuleList = QList<GlobalModulePtr>;
