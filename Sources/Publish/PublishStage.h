#pragma once

#include <QString>
#include <QWidget>

// One stage of a publishing wizard, made from the resource of its name. The
// stages show their title until their own screens are built.
class PublishStage : public QWidget {
    Q_OBJECT
public:
    explicit PublishStage(const QString& resourceName, QWidget* parent = nullptr);

    QString resourceName() const { return m_resourceName; }

private:
    QString m_resourceName;
};
