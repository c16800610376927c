#pragma once

#include <QString>

// The shared publishing session. For now it holds what the main window gives
// the wizards: the app's name and whether this is a publication to the app
// stores (true) or a test on a device (false).
class PublishManager {
public:
    static PublishManager& sharedManager();

    QString appName() const { return m_appName; }
    void setAppName(const QString& name) { m_appName = name; }
    bool publish() const { return m_publish; }
    void setPublish(bool publish) { m_publish = publish; }

private:
    PublishManager() = default;
    QString m_appName;
    bool m_publish = false;
};
