/*
 * Builds the Twitter inspector panel, with an account field above two colour wells, and records
 * itself in InspectorLayout's shared slot for its type. setItem must run first: until it keeps a
 * Twitter module, every edit does nothing to a module. A typed account is stored without its
 * leading "@" and the module's data manager is restarted. Each well opens the shared colour
 * popover, whose choice comes back through textColorChanged or accountTextColorChanged; these
 * store the colour and refresh the module while a PageAlertsKept for the open project exists.
 */
#include "Inspectors/InspectorTwitterController.h"

#include "App/OneModule.h"
#include "Canvas/PageAlertsKept.h"
#include "Extensions/ColorButton.h"
#include "Inspectors/InspectorLayout.h"
#include "Modules/ModuleTwitter.h"
#include "Platform/ColorPopover.h"
#include "Platform/Localized.h"
#include "Platform/View.h"

#include <QLineEdit>

namespace {

// Makes a colour well as a child of body, named so it can be found, at x 172 with a fixed 52 by 28
// size; y is its top edge.
ColorButton* well(View* body, const QString& name, int y)
{
    auto* button = new ColorButton(body);
    button->setObjectName(name);
    button->setGeometry(172, y, 52, 28);
    return button;
}

}

InspectorTwitterController::InspectorTwitterController()
{
    // The layout "InspectorTwitter": the account field, then the two colour wells.
    m_view = InspectorLayout::body(144);
    m_view->setObjectName(QStringLiteral("InspectorTwitter"));
    m_oAccountName = InspectorLayout::field(Localized("INSPECTOR_ACCOUNT_NAME"), 10, m_view);
    m_oAccountName->setObjectName(QStringLiteral("AccountName"));
    InspectorLayout::label(Localized("INSPECTOR_TWITTER_TEXT_COLOR"), QRect(16, 74, 150, 20), m_view);
    m_oTextColorButton = well(m_view, QStringLiteral("TextColorWell"), 70);
    InspectorLayout::label(Localized("INSPECTOR_TWITTER_ACCOUNT_COLOR"), QRect(16, 110, 150, 20), m_view);
    m_oAccountTextColorButton = well(m_view, QStringLiteral("AccountTextColorWell"), 106);
    InspectorLayout::onTextAction(m_oAccountName, [this] { changeAccountName(); });
    connect(m_oTextColorButton, &QPushButton::clicked, this, [this] { changeTextColor(); });
    connect(m_oAccountTextColorButton, &QPushButton::clicked, this, [this] { changeAccountTextColor(); });
    InspectorLayout::shared<InspectorTwitterController>() = this;
}

InspectorTwitterController::~InspectorTwitterController()
{
    delete m_view;
}

InspectorTwitterController* InspectorTwitterController::sharedController()
{
    return InspectorLayout::sharedController<InspectorTwitterController>();
}

QWidget* InspectorTwitterController::view() const
{
    return m_view;
}

ModuleTwitter* InspectorTwitterController::module() const
{
    return m_module;
}

void InspectorTwitterController::setItem(OneModule* module)
{
    // A module of another kind, or null, returns here, so the previous module and the values shown
    // stay as they were.
    auto* twitter = dynamic_cast<ModuleTwitter*>(module);
    if (!twitter)
        return;
    m_module = twitter;
    m_oAccountName->setText(twitter->twitterAccount());
    m_oTextColorButton->setColor(twitter->headerTextColor());
    m_oAccountTextColorButton->setColor(twitter->headerAccountTextColor());
}

// Only one "@" is dropped: "@name" gives "name", "@@name" gives "@name", "name" stays "name" and
// an empty text stays empty.
QString InspectorTwitterController::accountFromText(const QString& text)
{
    return text.startsWith(QLatin1Char('@')) ? text.mid(1) : text;
}

void InspectorTwitterController::changeAccountName()
{
    if (!m_module)
        return;
    m_module->setTwitterAccount(accountFromText(InspectorLayout::typedText(m_oAccountName)));
    // The restart makes the module fetch data for the new account.
    m_module->restartDataManager();
}

void InspectorTwitterController::changeTextColor()
{
    // With no module kept, the popover opens with an invalid QColor.
    const QColor current = m_module ? m_module->headerTextColor() : QColor();
    ColorPopover::shared()->showRelativeToWidget(m_oTextColorButton, current, this,
                                                 [this](const QColor& color) { textColorChanged(color); });
}

void InspectorTwitterController::changeAccountTextColor()
{
    const QColor current = m_module ? m_module->headerAccountTextColor() : QColor();
    ColorPopover::shared()->showRelativeToWidget(m_oAccountTextColorButton, current, this,
                                                 [this](const QColor& color) { accountTextColorChanged(color); });
}

void InspectorTwitterController::textColorChanged(const QColor& color)
{
    // The well takes the colour even without a module, so it shows what was picked.
    m_oTextColorButton->setColor(color);
    if (!m_module)
        return;
    m_module->setHeaderTextColor(color);
    // kept lives until the function returns, so it spans the refresh below.
    const PageAlertsKept kept(OneModule::openProject());
    m_module->refresh();
}

void InspectorTwitterController::accountTextColorChanged(const QColor& color)
{
    m_oAccountTextColorButton->setColor(color);
    if (!m_module)
        return;
    m_module->setHeaderAccountTextColor(color);
    const PageAlertsKept kept(OneModule::openProject());
    m_module->refresh();
}
