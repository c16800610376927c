#include "App/GlobalModule.h"

#include "Canvas/WidgetKeys.h"

GlobalModule::GlobalModule() = default;
GlobalModule::~GlobalModule() = default;

void GlobalModule::initWithSettings(const QVariantMap& settings)
{
    setSettings(settings);
}

QString GlobalModule::identifier() const
{
    return QStringLiteral("DefaultModule");
}

QVariantMap GlobalModule::settings() const
{
    QVariantMap dictionary{{QStringLiteral("identifier"), identifier()}};
    if (!m_UUID.isNull())
        dictionary.insert(QStringLiteral("UUID"), m_UUID);
    if (!m_title.isNull())
        dictionary.insert(QStringLiteral("Title"), m_title);
    return dictionary;
}

void GlobalModule::setSettings(const QVariantMap& settings)
{
    m_UUID = WidgetKeys::stringValue(settings, QStringLiteral("UUID"));
    m_title = WidgetKeys::stringValue(settings, QStringLiteral("Title"));
    m_active = WidgetKeys::boolValue(settings, QStringLiteral("Active"));
}
