#pragma once

#include "Publish/OVSetupWindow.h"
#include "Publish/OVSetupWindowStageViewController.h"

#include "Platform/Error.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

class QLabel;

// One stage of a publishing wizard: a 600 × 480 view that answers the
// wizard's questions. The wizard watches canContinueChanged() and
// canGoBackChanged(); a stage that changes its answers emits them, or asks
// the wizard to recalculate its buttons itself.
class PublishStage : public QWidget, public OVSetupWindowStageViewController {
    Q_OBJECT
public:
    explicit PublishStage(const QString& resourceName, QWidget* parent = nullptr);

    QString resourceName() const { return m_resourceName; }

    OVSetupWindow* setupWindow() const { return m_setupWindow; }
    void setSetupWindow(OVSetupWindow* window) override { m_setupWindow = window; }

    // The general-purpose object that a wizard may hand from stage to stage.
    QVariant representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant& object) { m_representedObject = object; }

    // Whether the wizard shows this stage now: a late answer moves nothing otherwise.
    bool isCurrentStage() const;

Q_SIGNALS:
    void canContinueChanged();
    void canGoBackChanged();

protected:
    // A closing stage: the title of its resource over the text of the key.
    void showLastStageText(const QString& textKey);
    // The stage's large title, and an empty red line for failures.
    QLabel* stageHeading(const QString& text);
    QLabel* errorLine();
    // What a failed request shows: the server's text when the answer carries
    // one, else the error's sentence, which names the setting of the maker's
    // address when the service could not be reached (the error goes to the log).
    static QString failureText(const QVariant& answer, const std::optional<Error>& error);

private:
    QString m_resourceName;
    QPointer<OVSetupWindow> m_setupWindow;
    QVariant m_representedObject;
};
