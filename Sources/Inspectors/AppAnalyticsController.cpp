#include "Inspectors/AppAnalyticsController.h"

#include "Inspectors/InspectorAlert.h"
#include "Inspectors/InspectorLayout.h"
#include "Modules/ModuleSplashscreen.h"
#include "Platform/Localized.h"
#include "Platform/View.h"

#include <QLineEdit>

namespace {
namespace appanalytics {

QPointer<AppAnalyticsController>& shared()
{
    static QPointer<AppAnalyticsController> instance;
    return instance;
}

} // namespace appanalytics
}

AppAnalyticsController::AppAnalyticsController()
{
    // The layout "AppAnalytics": the tracking id's caption and field.
    m_oView = InspectorLayout::body(72);
    m_oView->setObjectName(QStringLiteral("AppAnalytics"));
    m_oGoogleAnalyticsTrackingID = InspectorLayout::field(Localized(QStringLiteral("APP_INFOS_TRACKING_ID")), 12, m_oView);
    m_oGoogleAnalyticsTrackingID->setObjectName(QStringLiteral("GoogleAnalyticsTrackingID"));
    m_oGoogleAnalyticsTrackingID->setPlaceholderText(QStringLiteral("UA-00000000-0"));
    connect(m_oGoogleAnalyticsTrackingID, &QLineEdit::textEdited, this, [this] { changeGoogleAnalyticsTrackingID(); });
    connect(m_oGoogleAnalyticsTrackingID, &QLineEdit::editingFinished, this, [this] { announceInspectorChange(this); });
    appanalytics::shared() = this;
}

AppAnalyticsController::~AppAnalyticsController()
{
    delete m_oView;
}

AppAnalyticsController* AppAnalyticsController::sharedController()
{
    return appanalytics::shared();
}

QWidget* AppAnalyticsController::view() const
{
    return m_oView;
}

void AppAnalyticsController::setGlobalModule(ModuleSplashscreen* module)
{
    m_oGoogleAnalyticsTrackingID->setText(module ? module->googleAnalyticsTrackingID() : QString());
    m_module = module;
}

void AppAnalyticsController::changeGoogleAnalyticsTrackingID()
{
    if (m_module)
        m_module->setGoogleAnalyticsTrackingID(InspectorLayout::typedText(m_oGoogleAnalyticsTrackingID));
}
